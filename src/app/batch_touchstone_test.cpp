/*
 * Checks the Touchstone command at three levels: its text and refusals through RunCaptured,
 * WriteTouchstone called directly with different thread counts, and the built program read back by
 * a Python RF library. The fixture gives each test its own directory, where the ladders are saved
 * before a command loads them. The random ladders come from fixed seeds, so a failure can be
 * repeated.
 */
#include "app/batch_touchstone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "app/batch_test_support.h"
#include "model/analysis_test_support.h"

namespace lcnet {
namespace {

using namespace testing_support;

// Random ladders that hold every structure, nine or ten branches each.
std::vector<Ladder> RandomLadders(std::mt19937_64& random, bool equalTerminations) {
  std::vector<Ladder> ladders;
  // Two rounds: first = 0 takes letters 0 to 9, first = 10 takes 10 to 18, which gives ten
  // branches and then nine.
  for (int first = 0; first < 19; first += 10) {
    std::vector<BranchSpec> branches;
    // Since 7 and 19 have no common factor, letter * 7 % 19 reaches each of 'A' to 'S' once over
    // the two ladders, in mixed order: 0 gives A, 1 gives H, 2 gives O, 3 gives C. Even letters
    // are shunt arms and odd ones series arms, so the arms alternate.
    for (int letter = first; letter < std::min(19, first + 10); ++letter)
      branches.push_back(RandomBranch(random, letter % 2 ? ArmType::Series : ArmType::Shunt,
                                      static_cast<char>('A' + (letter * 7) % 19)));
    const long double rin = LogUniform(random, 10, 300);
    // Equal terminations reuse the very same value, because the writer picks the version by exact
    // comparison. A second value is drawn only for unequal ones, so the flag also changes the
    // random numbers that follow.
    ladders.push_back(MakeLadder(rin, equalTerminations ? rin : LogUniform(random, 10, 300), 2e5L, branches));
  }
  return ladders;
}

using BatchTouchstoneTest = BatchTest;

// Compares the whole output, so it also fixes the header lines, the separator and the digits
// printed. The values follow from Z / (Z + 2R) = 50 / 150 for S11 and 2R / (Z + 2R) = 100 / 150
// for S21, at any frequency, as a resistor does not depend on it.
TEST_F(BatchTouchstoneTest, EqualTerminationsGiveVersionOne) {
  Ladder ladder = MakeLadder(50, 50, 1e6L, {{ArmType::Series, 'S', {50}}});
  const std::string file = Save(ladder, "r.lad");
  const CommandRun run =
      RunCaptured(RunTouchstoneCommand, {"--touchstone", file, "--start", "1k", "--stop", "3k", "--points", "3"});
  ASSERT_EQ(run.code, 0) << run.err;
  // A series 50 ohm between 50 ohm ports: S11 = S22 = 1/3, S21 = S12 = 2/3.
  EXPECT_EQ(run.out,
            "! lcnet " LCNET_VERSION ": S-parameters of the ladder " + file +
                ", port 1 referred to Rin, port 2 to Rout\n"
                "! freq_hz S11 S21 S12 S22, each as real and imaginary part\n"
                "# HZ S RI R 50\n"
                "1000 0.33333333333333333 0 0.66666666666666667 0 0.66666666666666667 0 0.33333333333333333 0\n"
                "2000 0.33333333333333333 0 0.66666666666666667 0 0.66666666666666667 0 0.33333333333333333 0\n"
                "3000 0.33333333333333333 0 0.66666666666666667 0 0.66666666666666667 0 0.33333333333333333 0\n");
}

TEST_F(BatchTouchstoneTest, UnequalTerminationsGiveVersionTwoWithTheirReference) {
  Ladder ladder = MakeLadder(50, 200, 1e6L, {{ArmType::Shunt, 'A', {1e-9L}}, {ArmType::Series, 'B', {1e-6L}}});
  const std::string file = Save(ladder, "two.lad");
  const CommandRun run = RunCaptured(RunTouchstoneCommand,
                                     {"--touchstone", file, "--start", "1M", "--stop", "10M", "--points", "2", "--log"});
  ASSERT_EQ(run.code, 0) << run.err;
  // Searched for rather than compared from the start, because two comment lines come first and one
  // of them holds the temporary path. The text runs on into the first row, so it fixes the order
  // of the keyword lines and that nothing stands between them and the data.
  const std::string head =
      "[Version] 2.0\n# HZ S RI R 50\n[Number of Ports] 2\n[Two-Port Data Order] 21_12\n"
      "[Number of Frequencies] 2\n[Reference] 50 200\n[Network Data]\n1000000 ";
  ASSERT_NE(run.out.find(head), std::string::npos) << run.out;
  // Seven characters: the line break that ends the last row, the five of [End] and its own line
  // break.
  EXPECT_EQ(run.out.substr(run.out.size() - 7), "\n[End]\n");
  EXPECT_NE(run.out.find("\n10000000 "), std::string::npos);
}

TEST_F(BatchTouchstoneTest, FrequenciesMustRise) {
  const std::string file = Save(MakeLadder(50, 50, 1e6L, {{ArmType::Series, 'S', {50}}}), "r.lad");
  // A falling range, an empty range with two points, and no --start at all. The third word of each
  // only labels a failure.
  for (const auto& words : std::vector<std::vector<std::string>>{
           {"--touchstone", file, "--start", "2k", "--stop", "1k"},
           {"--touchstone", file, "--start", "1k", "--stop", "1k", "--points", "2"},
           {"--touchstone", file, "--stop", "1k"}}) {
    ExpectRefused(RunCaptured(RunTouchstoneCommand, words), words[2]);
  }
  // The same empty range is accepted once it asks for a single point.
  EXPECT_EQ(RunCaptured(RunTouchstoneCommand, {"--touchstone", file, "--start", "1k", "--stop", "1k", "--points", "1"}).code,
            0);
}

// The analysis reaches 1e400 Hz in extended reals; the readers of the file hold doubles.
TEST_F(BatchTouchstoneTest, FrequenciesBeyondDoublesAreRefused) {
  const std::string file = Save(MakeLadder(50, 50, 1e6L, {{ArmType::Series, 'S', {50}}}), "r.lad");
  const CommandRun run = RunCaptured(RunTouchstoneCommand, {"--touchstone", file, "--start", "1k", "--stop", "1e400"});
  ExpectRefused(run, "1e400");
  EXPECT_EQ(run.err, "lcnet: --stop is too large a frequency for a Touchstone file\n");
  // 1e300 still fits a double, whose largest value is about 1.8e308, so only the limit itself may
  // refuse and not every extreme frequency.
  EXPECT_EQ(RunCaptured(RunTouchstoneCommand, {"--touchstone", file, "--start", "1k", "--stop", "1e300"}).code, 0);
}

TEST_F(BatchTouchstoneTest, TheRowsAreTheSameOnEveryCore) {
  std::mt19937_64 random(8);
  const Ladder ladder = RandomLadders(random, false)[0];
  const int chunk = ParallelPlan{}.chunkRows;
  // Row counts around the chunk borders: one short chunk, a full chunk with one row left over, and
  // two full chunks.
  for (int points : {chunk - 1, chunk + 1, 2 * chunk}) {
    // The ladder is passed in memory, so this name is only printed in the comment line and no such
    // file is opened.
    const SweepOptions options{"x.lad", 1e3L, 1e8L, points, true};
    std::string texts[2];
    for (int threads : {1, 6}) {
      std::FILE* file = std::tmpfile();
      {
        // The writer must be gone before ReadStream rewinds and closes the stream it writes to,
        // hence the inner scope.
        CsvWriter writer(file, ' ');
        WriteTouchstone(ladder, options, writer, {threads});
      }
      texts[threads == 1 ? 0 : 1] = ReadStream(file);
    }
    EXPECT_EQ(texts[0], texts[1]) << points;
  }
}

// The file as an RF toolkit reads it, against --sweep and against the ladder built in the
// toolkit from its parts.
TEST_F(BatchTouchstoneTest, AnRfToolkitReadsWhatTheSweepShows) {
  // The import is tried with the same interpreter that runs the script below, so a machine without
  // the library skips the test instead of failing it.
  if (std::system("/usr/bin/python3 -c 'import skrf' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "python3-scikit-rf is not installed";
  const std::string examples = std::string(LCNET_SOURCE_DIR) + "/examples/";
  const std::string script = std::string(LCNET_SOURCE_DIR) + "/src/app/touchstone_check_test.py";
  std::vector<std::string> files = {examples + "butterworth5.lad", examples + "chebyshev05.lad",
                                    examples + "bandpass_lossy.lad"};
  std::mt19937_64 random(31);
  for (bool equal : {true, false})
    for (const Ladder& ladder : RandomLadders(random, equal))
      files.push_back(Save(ladder, "random" + std::to_string(files.size()) + ".lad"));
  for (const std::string& file : files) {
    // One string for both commands, so that their rows stand at the same 60 frequencies.
    const std::string range = " --start 10k --stop 50M --points 60 --log";
    const CommandRun touchstone = RunBinary("--touchstone " + file + range, dir_);
    const CommandRun sweep = RunBinary("--sweep " + file + range, dir_);
    ASSERT_EQ(touchstone.code, 0) << touchstone.err;
    ASSERT_EQ(sweep.code, 0) << sweep.err;
    // Both names are used again for each ladder, which works because the check of one ladder ends
    // before the next begins.
    WriteText("ladder.s2p", touchstone.out);
    WriteText("sweep.csv", sweep.out);
    const std::string command = "/usr/bin/python3 " + script + " " + file + " " + PathOf("ladder.s2p") + " " +
                                PathOf("sweep.csv") + " > " + PathOf("check.txt") + " 2>&1";
    const int status = std::system(command.c_str());
    // The script's output and errors were both sent to this file, so a failed check can show its
    // reason in the test's message.
    std::FILE* report = std::fopen(PathOf("check.txt").c_str(), "rb");
    const std::string text = report ? ReadStream(report) : "";
    EXPECT_EQ(status, 0) << file << ":\n" << text;
  }
}

}  // namespace
}  // namespace lcnet
