/*
 * Runs the sweep command on ladders whose answers are known, on bad input and at the limits of the
 * number range. Expected values come from closed forms, from the analysis called directly, or from
 * the known behaviour of the example filters. Most tests capture the command inside the test
 * process; the last one starts the built program. In the CSV rows index 0 is the header, so point
 * i stands in row i + 1.
 */
#include "app/batch_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/complex.h"
#include "model/eng_number.h"
#include "app/batch_input.h"
#include "app/batch_test_support.h"
#include "model/analysis_test_support.h"
#include "model/named_pipe_test_support.h"

namespace lcnet {
namespace {

using testing_support::MakeLadder;

// With 100 ohms between 50 and 75 the response is the same at every frequency, and each column can
// be worked out by hand.
Ladder SeriesResistor() { return MakeLadder(50, 75, 1e6L, {{ArmType::Series, 'S', {100}}}); }

// Unlike the single resistor, this ladder gives values that change with the frequency.
Ladder LossyTwoBranch() {
  return MakeLadder(50, 50, 1e6L, {{ArmType::Shunt, 'A', {1e-9L}}, {ArmType::Series, 'D', {1e-6L, 100}}});
}

using BatchSweepTest = BatchTest;

TEST_F(BatchSweepTest, SeriesResistorGivesTheClosedFormRows) {
  const std::string file = Save(SeriesResistor(), "r.lad");
  const CommandRun run = RunCaptured(RunSweepCommand, {"--sweep", file, "--start", "1k", "--stop", "3k", "--points", "3"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const auto rows = CsvRows(run.out);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), SweepHeader);
  const char* frequencies[] = {"1000", "2000", "3000"};
  for (int i = 1; i <= 3; ++i) {
    const auto& row = rows[i];
    ASSERT_EQ(row.size(), 9u);
    EXPECT_EQ(row[0], frequencies[i - 1]);
    // The points are 1, 2 and 3 kHz, so row i lies at 1000 * i hertz.
    EXPECT_NEAR(std::stold(row[1]), 2 * ExtendedPi * 1000 * i, 1e-9);
    // The loop resistance is 50 + 100 + 75 = 225 with the resistor and 50 + 75 = 125 without it,
    // which makes about 5.1 dB.
    EXPECT_NEAR(std::stold(row[2]), 20 * std::log10(225.0L / 125), 1e-12);
    // A purely resistive ladder turns no phase, so the delay and the imaginary part of the input
    // impedance are 0 too.
    EXPECT_NEAR(std::stold(row[3]), 0, 1e-12);
    EXPECT_NEAR(std::stold(row[4]), 0, 1e-20);
    // The input impedance is 100 + 75 = 175, so the reflection is (175 - 50) / (175 + 50) = 125 /
    // 225. It is only by the choice of values that this loss equals the attenuation above.
    EXPECT_NEAR(std::stold(row[5]), -20 * std::log10(125.0L / 225), 1e-12);
    // The VSWR of a real impedance above the source resistance is their ratio, 175 / 50 = 3.5.
    EXPECT_NEAR(std::stold(row[6]), 3.5, 1e-12);
    EXPECT_NEAR(std::stold(row[7]), 175, 1e-12);
    EXPECT_NEAR(std::stold(row[8]), 0, 1e-12);
  }
}

// Compares the printed text and not just the value, so a row must hold exactly what the analysis
// gives. The command reads the ladder from the file while the expected values use the one in
// memory, so saving and reading must not change a value enough to show. The arguments also mix
// both ways of giving a value, --start=10k among them, and put the flag between the options.
TEST_F(BatchSweepTest, RowsAreTheAnalysisOfEachFrequency) {
  Ladder ladder = LossyTwoBranch();
  const std::string file = Save(ladder, "two.lad");
  const CommandRun run =
      RunCaptured(RunSweepCommand, {"--sweep", file, "--start=10k", "--log", "--stop=100M", "--points=9"});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto rows = CsvRows(run.out);
  ASSERT_EQ(rows.size(), 10u);
  SectionTable table;
  BuildSections(ladder, table);
  for (int i = 1; i <= 9; ++i) {
    const long double f = PointSpacing(1e4L, 1e8L, 9, true).At(i - 1);
    // Four decades in eight steps make half a decade each: i = 3 gives 1e4 * 10^1 = 1e5.
    EXPECT_NEAR(f, 1e4L * std::pow(10.0L, (i - 1) / 2.0L), f * 1e-15);
    const long double w = ExtendedTwoPi * f;
    const ResponsePoint p = AnalyseLadderWithDelay(ladder, table, w);
    const Complex zin = InputImpedance(p);
    // The wrap at 360 degrees in WriteSweepRow is not repeated here, so the texts agree only while
    // no phase of this ladder reaches it.
    const std::string expected[] = {CsvNumberText(f),
                                    CsvNumberText(w),
                                    CsvNumberText(AttenuationDb(p, 50, 50)),
                                    CsvNumberText(PhaseRad(p) / ExtendedPi * 180),
                                    CsvNumberText(p.groupDelay),
                                    CsvNumberText(ReturnLossDb(p, 50)),
                                    CsvNumberText(Vswr(p, 50)),
                                    CsvNumberText(zin.re),
                                    CsvNumberText(zin.im)};
    for (int column = 0; column < 9; ++column) EXPECT_EQ(rows[i][column], expected[column]) << i << ',' << column;
  }
  // The ends are printed as exact whole numbers, although the points are spaced by logarithm.
  EXPECT_EQ(rows[1][0], "10000");
  EXPECT_EQ(rows[9][0], "100000000");
}

// With a single point the stop frequency has no effect on the row. Without --points there are 101
// rows and the header, 102 in all, and the last one lies on the stop frequency.
TEST_F(BatchSweepTest, OnePointIsTheStartAndTheDefaultIs101) {
  const std::string file = Save(SeriesResistor(), "r.lad");
  CommandRun run = RunCaptured(RunSweepCommand, {"--sweep", file, "--start", "2.5M", "--stop", "1G", "--points", "1"});
  ASSERT_EQ(run.code, 0);
  ASSERT_EQ(CsvRows(run.out).size(), 2u);
  EXPECT_EQ(CsvRows(run.out)[1][0], "2500000");
  run = RunCaptured(RunSweepCommand, {"--sweep", file, "--start", "0", "--stop", "1e6"});
  ASSERT_EQ(run.code, 0);
  const auto rows = CsvRows(run.out);
  ASSERT_EQ(rows.size(), 102u);
  EXPECT_EQ(rows[1][0], "0");  // the frequency asked for, though analysed as ZeroSubstitute
  EXPECT_EQ(rows[1][1], "0");
  EXPECT_EQ(rows[101][0], "1000000");
}

TEST_F(BatchSweepTest, BadArgumentsAndFilesAreRefused) {
  const std::string good = Save(SeriesResistor(), "r.lad");
  // The value holds two letters O where zeros belong, so it is no number.
  const std::string corrupted = WriteText("bad.lad", "1 50 50 1E6\r\nSERIES S\r\n 1OO\r\n");
  const std::string empty = WriteText("empty.lad", "");
  // The literal is split after \x1A because a hex escape takes in every hex digit that follows,
  // and the 1 of the next text would become part of it. The ladder behind that character must not
  // be found.
  const std::string blank = WriteText("blank.lad", " \r\n\r\n\x1A" "1 50 50 1E6\r\n");
  // Files that would be read as another, smaller ladder.
  const std::string cut = WriteText("cut.lad", LadderFileText(SeriesResistor()).substr(0, 87));
  // The first line announces 40 branches and only one follows.
  const std::string short40 = WriteText("short.lad", "40 50 50 1E6\r\nSERIES S\r\n 100\r\n");
  // The count on the first line and the branches that follow agree, so the limit of MaxBranches is
  // the one thing that stands against this file.
  std::string many = "1000 50 50 1E6\r\n";
  for (int i = 0; i < 1000; ++i) many += "SERIES S\r\n 100\r\n";
  const std::string tooMany = WriteText("many.lad", many);
  struct Case {
    std::vector<std::string> words;
    std::string message;  // the start of the line on standard error
  };
  // Messages that end in a newline pin down the whole line, since ExpectRefused allows only one;
  // the others pin down its start. Complaints about the contents of a corrupted file begin with
  // its path instead of the program name. The frequency 1e4932 still fits an extended real, whose
  // largest value is about 1.19e4932, but 2 pi times it does not.
  const Case cases[] = {
      {{"--sweep"}, "lcnet: --sweep needs a ladder file"},
      {{"--sweep", "--start", "1k"}, "lcnet: --sweep needs a ladder file"},
      {{"--sweep", good, "--stop", "1M"}, "lcnet: --sweep needs --start"},
      {{"--sweep", good, "--start", "1k"}, "lcnet: --sweep needs --stop"},
      {{"--sweep", good, "--start", "1x", "--stop", "1M"}, "lcnet: --start: not a number: '1x'"},
      {{"--sweep", good, "--start", "1k", "--stop"}, "lcnet: --stop needs a value"},
      {{"--sweep", good, "--start", "1k", "--stop", "1M", "--points", "0"}, "lcnet: --points: not a whole"},
      {{"--sweep", good, "--start", "1k", "--stop", "1M", "--points", "2.5"}, "lcnet: --points: not a whole"},
      {{"--sweep", good, "--start", "1k", "--stop", "1M", "--points", "99999999999"}, "lcnet: --points: not"},
      {{"--sweep", good, "--start", "1k", "--stop", "1M", "--start", "2k"}, "lcnet: --start is given twice"},
      {{"--sweep", good, "--start", "1k", "--stop", "1M", "--width", "3"}, "lcnet: unknown option --width"},
      {{"--sweep", good, "other.lad", "--start", "1k", "--stop", "1M"}, "lcnet: unexpected word other.lad"},
      {{"--sweep", good, "--start", "-1k", "--stop", "1M"}, "lcnet: --start and --stop must not be negative"},
      {{"--sweep", good, "--start", "0", "--stop", "1M", "--log"}, "lcnet: --log needs --start and --stop above 0"},
      {{"--sweep", good, "--start", "1k", "--stop", "1M", "--log=yes"}, "lcnet: unknown option --log=yes"},
      {{"--sweep", PathOf("absent.lad"), "--start", "1k", "--stop", "1M"},
       "lcnet: cannot read " + PathOf("absent.lad") + ": No such file or directory"},
      {{"--sweep", dir_.string(), "--start", "1k", "--stop", "1M"}, "lcnet: cannot read " + dir_.string()},
      {{"--sweep", corrupted, "--start", "1k", "--stop", "1M"}, corrupted + " File corrupted\n"},
      {{"--sweep", empty, "--start", "1k", "--stop", "1M"}, "lcnet: " + empty + " holds no ladder\n"},
      {{"--sweep", blank, "--start", "1k", "--stop", "1M"}, "lcnet: " + blank + " holds no ladder\n"},
      {{"--sweep", cut, "--start", "1k", "--stop", "1M"}, cut + " File corrupted\n"},
      {{"--sweep", short40, "--start", "1k", "--stop", "1M"}, short40 + " File corrupted\n"},
      {{"--sweep", tooMany, "--start", "1k", "--stop", "1M"},
       tooMany + " File corrupted: more than " + std::to_string(MaxBranches) + " branches\n"},
      {{"--sweep", good, "--start", "1e4932", "--stop", "1M"}, "lcnet: --start is too large a frequency\n"},
      {{"--sweep", good, "--start", "1k", "--stop", "1e4932"}, "lcnet: --stop is too large a frequency\n"},
  };
  for (const auto& c : cases) {
    const CommandRun run = RunCaptured(RunSweepCommand, c.words);
    ExpectRefused(run, c.message);
    EXPECT_EQ(run.err.substr(0, c.message.size()), c.message);
  }
}

// Opening a named pipe for reading normally waits until somebody writes to it, which would hang
// the command. The refusal must therefore come from the kind of the file, before any opening, and
// the last check makes sure the pipe was left alone.
TEST_F(BatchSweepTest, ANamedPipeOrADirectoryIsRefusedAtOnce) {
  const NamedPipeForTest pipe(PathOf("pipe.lad"));
  ASSERT_TRUE(pipe.Made());
  const std::string directory = PathOf("folder.lad");
  std::filesystem::create_directory(directory);
  for (const std::string& name : {PathOf("pipe.lad"), directory}) {
    const CommandRun run =
        RunCaptured(RunSweepCommand, {"--sweep", name, "--start", "1k", "--stop", "1M"});
    ExpectRefused(run, name);
    EXPECT_EQ(run.err, "lcnet: cannot read " + name + ": not a plain file\n");
  }
  EXPECT_FALSE(pipe.WasOpened());
}

// Zeros stand in the analysis as ZeroSubstitute; from such values, and at the ends of the
// frequency range, every field is a number.
TEST_F(BatchSweepTest, NoRowHoldsNan) {
  const long double z = ZeroSubstitute;
  Ladder lossless = SeriesResistor();
  // Replaces the resistor by a shunt branch whose second value is an entered zero: the number is
  // the substitute, the text beside it is what was typed.
  lossless.Line(1) = {ArmType::Shunt, 'D', {}};
  lossless.Line(1).values[0] = {1e-6L, "1u"};
  lossless.Line(1).values[1] = {z, "0"};
  Ladder terminations = LossyTwoBranch();
  terminations.rin = terminations.rout = {z, "0"};
  Ladder qFreq = LossyTwoBranch();
  qFreq.qFreq = {z, "0"};
  Ladder shorted = SeriesResistor();
  shorted.Line(1).values[0] = {z, "0"};
  // Beyond the range of the extended reals the analysis may give no number: then the command
  // is refused, before anything is written, since an end of the range goes beyond it.
  int refused = 0;
  // Four ladders with two stop frequencies make eight runs, each starting from an entered 0.
  for (const Ladder& ladder : {lossless, terminations, qFreq, shorted}) {
    const std::string file = Save(ladder, "zero.lad");
    for (const char* stop : {"1G", "1e4900"}) {
      const CommandRun run = RunCaptured(RunSweepCommand, {"--sweep", file, "--start", "0", "--stop", stop, "--points", "7"});
      EXPECT_EQ(run.out.find("nan"), std::string::npos) << run.out;
      // Either outcome is allowed, but a refusal must name 1e+4900 Hz. A run that is refused with
      // the stop at 1G would therefore fail the test.
      if (run.code == 0) continue;
      ++refused;
      ExpectRefused(run, stop);
      EXPECT_EQ(run.err, "lcnet: at 1e+4900 Hz the analysis goes beyond the range of extended reals\n");
    }
  }
  // Makes sure that at least one run took the path of the refusal; otherwise its checks would
  // prove nothing.
  EXPECT_GT(refused, 0);
}

// A total reflection returns nothing: the loss is 0, not -0.
TEST_F(BatchSweepTest, ATotalReflectionHasNoReturnLoss) {
  Ladder ladder = SeriesResistor();
  ladder.rout = ladder.rin;
  // A shunt resistor of practically 0 ohms shorts the input. The magnitude of the reflection then
  // rounds to 1, and the VSWR (1 + 1) / (1 - 1) is infinite.
  ladder.Line(1) = {ArmType::Shunt, 'S', {}};
  ladder.Line(1).values[0] = {ZeroSubstitute, "0"};
  const CommandRun run = RunCaptured(RunSweepCommand, {"--sweep", Save(ladder, "short.lad"), "--start", "1k", "--stop", "1k", "--points", "1"});
  ASSERT_EQ(run.code, 0);
  const auto rows = CsvRows(run.out);
  EXPECT_EQ(rows[1][5], "0");
  // Only NaN refuses a row, so infinity is printed.
  EXPECT_EQ(rows[1][6], "inf");
}

// Goes through the shell to the built program, so the path from the command line to the command is
// covered as well. Each case asks for one frequency by giving it as both start and stop.
TEST_F(BatchSweepTest, TheProgramSweepsTheExamples) {
  const std::string examples = std::string(LCNET_SOURCE_DIR) + "/examples/";
  struct Case {
    const char* file;
    const char* frequency;
    long double attenuationDb;
  };
  const Case cases[] = {
      {"butterworth5.lad", "1M", 10 * std::log10(2.0L)},  // 3.01 dB at the cutoff
      {"butterworth5.lad", "1", 0},
      {"chebyshev05.lad", "1M", 0.5},  // the ripple at the ripple cutoff
      {"chebyshev05.lad", "1", 0},   // odd order: no loss at low frequencies
  };
  for (const auto& c : cases) {
    const CommandRun run = RunBinary(std::string("--sweep ") + examples + c.file + " --start " + c.frequency +
                                         " --stop " + c.frequency + " --points 1",
                                     dir_);
    ASSERT_EQ(run.code, 0) << run.err;
    const auto rows = CsvRows(run.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NEAR(std::stold(rows[1][2]), c.attenuationDb, 1e-9) << c.file << ' ' << c.frequency;
  }
  // The lossy band-pass: about 2 dB of loss at the centre, well matched; steep skirts outside.
  const CommandRun run =
      RunBinary("--sweep " + examples + "bandpass_lossy.lad --start 5M --stop 15M --points 3", dir_);
  ASSERT_EQ(run.code, 0) << run.err;
  const auto rows = CsvRows(run.out);
  ASSERT_EQ(rows.size(), 4u);
  // Three points from 5M to 15M fall on 5, 10 and 15 MHz, so row 2 is the centre and rows 1 and 3
  // are the skirts. Column 2 is the attenuation and column 5 the return loss.
  EXPECT_GT(std::stold(rows[1][2]), 40);
  EXPECT_NEAR(std::stold(rows[2][2]), 2.08, 0.01);
  EXPECT_GT(std::stold(rows[2][5]), 30);
  EXPECT_GT(std::stold(rows[3][2]), 30);

  // The refusal must also survive as the exit code of the process, 2, with nothing on standard
  // output.
  const CommandRun refused = RunBinary("--sweep " + PathOf("absent.lad") + " --start 1k --stop 1M", dir_);
  ExpectRefused(refused, "absent file");
}

}  // namespace
}  // namespace lcnet
