/*
 * These tests check that ladder files are read and written to the letter. They build a Ladder by
 * hand or from text, pass it through LadderFileText, ParseLadderFile, or SaveLadder and LoadLadder
 * on real files, and compare the outcome as bytes or as the one-line summary that Describe makes.
 * Cases about the format feed bytes straight to the parser, while cases about links, modes, pipes
 * and directories work in a temporary directory that the fixture creates and removes around each
 * test. A load expects a ladder whose lines were reset, and the failed-save test alone works on
 * the global ladder, so it resets that state before and after.
 */
#include "model/ladder_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/eng_number.h"
#include "model/ladder_analysis.h"
#include "model/ladder_file_test_support.h"
#include "model/response_rows.h"
#include "model/named_pipe_test_support.h"
#include "screens/stored_files.h"

namespace lcnet {
namespace {

namespace fs = std::filesystem;

using testing_support::TwoBranchFile;

// Keeps the text as typed beside the parsed value, so a slot can hold a spelling the reader would
// never make, such as "1000p" where a reload shows "1n".
void SetValue(ComponentValue& slot, const char* text) { slot = {ParseEngValue(text), text}; }

// The two-branch ladder as the parts window holds it: the branches and the entry line.
Ladder TwoBranchLadder() {
  Ladder ladder;
  SetValue(ladder.rin, "50");
  SetValue(ladder.rout, "50");
  SetValue(ladder.qFreq, "1M");
  ladder.count = 3;
  ladder.Line(1).arm = ArmType::Shunt;
  ladder.Line(1).structure = 'A';
  SetValue(ladder.Line(1).values[0], "1000p");
  ladder.Line(2).structure = 'D';
  SetValue(ladder.Line(2).values[0], "1u");
  SetValue(ladder.Line(2).values[1], "100");
  return ladder;
}

// "Sh A 1n|Ser D 1u 100": arm, structure and slot texts of each line, after the heading texts.
std::string Describe(const Ladder& ladder) {
  // Texts are printed, not values, so a comparison also proves that the reader made the text
  // again. A zero shows as "0" although the stored value is not 0.
  std::ostringstream out;
  out << int(ladder.count) << ' ' << ladder.rin.text << ' ' << ladder.rout.text << ' '
      << ladder.qFreq.text;
  for (int i = 1; i <= ladder.count; ++i) {
    const Branch& line = ladder.Line(i);
    out << '|' << (IsSeries(line) ? "Ser " : "Sh ");
    // Structure 0 prints as "-", a known letter as itself, and any other code as its number in
    // brackets: 'X' gives <88>, a blank <32>, a tab <9>. Without the brackets a control character
    // or a digit could pass unseen among the values.
    if (line.structure == 0) out << '-';
    else if (IsStructureLetter(line.structure)) out << line.structure;
    else out << "<" << int(line.structure) << ">";
    for (int slot = 0; slot < ValueCount(line.structure); ++slot) out << ' ' << line.values[slot].text;
  }
  return out.str();
}

// Gives each test its own empty directory. Some tests count the directory's entries to prove that
// a save left nothing behind, so a helper here must not create files of its own.
class LadderFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the six X characters in place, so it needs a writable
    // string and not the path's own constant text. A failed ASSERT in SetUp keeps the test body
    // from running without a directory.
    std::string pattern = (fs::temp_directory_path() / "lcnet-ladder-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  // Takes away whatever a test left, pipes and folders included. A symbolic link is removed itself
  // and not followed.
  void TearDown() override { fs::remove_all(dir_); }

  // An empty name gives the directory itself with a closing slash, which the test of refused
  // directories uses.
  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  // Binary mode keeps CR LF, CR and Ctrl+Z exactly as given. The temporary stream closes at the
  // end of its statement, so the bytes are in the file before the path is returned.
  std::string WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
    return PathOf(name);
  }

  // A file that cannot be opened yields an empty string, so a missing file shows up as a failed
  // comparison with the expected bytes.
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Loads as the parts window does: on a ladder whose lines were reset.
  LadderLoadResult Load(const std::string& path, Ladder& ladder) const {
    // The order matters: the assignment clears the file name along with the values, so the name
    // has to be set after it. LoadLadder takes the path from the ladder and has no other argument
    // for it.
    ladder = Ladder{};
    ResetLines(ladder);
    ladder.fileName = path;
    return LoadLadder(ladder);
  }

  fs::path dir_;
};

TEST(TwentyThreeColumnText, FixedRealForm) {
  struct Case {
    long double value;
    const char* text;
  };
  // Each case guards one trait of the form. 2/3 must round its 15th digit up to 7, 1e1000 lies
  // beyond the range of a double and needs all four exponent digits, a minus takes the place of
  // the leading blank, and negative zero must come out without a sign.
  const Case cases[] = {
      {50, " 5.00000000000000E+0001"},        {1e-9L, " 1.00000000000000E-0009"},
      {4700, " 4.70000000000000E+0003"},      {0, " 0.00000000000000E+0000"},
      {-2.5, "-2.50000000000000E+0000"},      {ZeroSubstitute, " 1.00000000000000E-0099"},
      {1e6L / 3, " 3.33333333333333E+0005"},  {2.0L / 3, " 6.66666666666667E-0001"},
      {1e1000L, " 1.00000000000000E+1000"},   {-0.0L, " 0.00000000000000E+0000"},
  };
  for (const auto& c : cases) EXPECT_EQ(TwentyThreeColumnText(c.value), c.text);
}

// Covers the whole path from the parts window's ladder to the disk and back, with the entry line
// lost on the way: the count goes from 3 to 2.
TEST_F(LadderFileTest, TwoBranchLadderIsWrittenByteForByteAndReadBack) {
  Ladder ladder = TwoBranchLadder();
  ladder.fileName = PathOf("two.lad");
  ASSERT_TRUE(SaveLadder(ladder).Ok());
  EXPECT_EQ(ReadFile(ladder.fileName), TwoBranchFile);

  Ladder loaded;
  ASSERT_TRUE(Load(ladder.fileName, loaded).Ok());
  // The texts are made again from the values: 1000p comes back as 1n.
  EXPECT_EQ(Describe(loaded), "2 50 50 1M|Sh A 1n|Ser D 1u 100");
  EXPECT_EQ(loaded.Line(2).values[1].value, 100);
  // The bytes match although the first text changed from "1000p" to "1n", which shows that the
  // writer works from the values and not from the texts.
  EXPECT_EQ(LadderFileText(loaded), TwoBranchFile);
}

TEST_F(LadderFileTest, EveryStructureRoundTripsToFifteenDigits) {
  Ladder ladder;
  ladder.rin = {75, "75"};
  ladder.rout = {-2.5L, "-2.5"};  // hand-edited files may hold negative values
  ladder.qFreq = {1e6L / 3, "333.33k"};
  ladder.count = 19;
  for (int i = 1; i <= 19; ++i) {
    Branch& line = ladder.Line(i);
    line.arm = i % 3 ? ArmType::Series : ArmType::Shunt;
    line.structure = static_cast<StructureCode>('A' + i - 1);
    for (int slot = 0; slot < ValueCount(line.structure); ++slot)
      line.values[slot].value = (slot % 2 ? -1.0L : 1.0L) * (i + slot / 7.0L) * 1e-9L;
  }
  ladder.fileName = PathOf("all.lad");
  ASSERT_TRUE(SaveLadder(ladder).Ok());
  const std::string bytes = ReadFile(ladder.fileName);
  // A negative value's sign stands where the blank would be, so Rin 75 and Rout -2.5 touch with
  // nothing between them. The reader has to part them at the sign, as the checks of rout below
  // confirm.
  EXPECT_NE(bytes.find("E+0001-2.50000000000000E+0000"), std::string::npos);

  Ladder loaded;
  ASSERT_TRUE(Load(ladder.fileName, loaded).Ok());
  EXPECT_EQ(loaded.count, 19);
  EXPECT_EQ(loaded.rout.value, -2.5L);
  EXPECT_EQ(loaded.rout.text, "-2.5");
  for (int i = 1; i <= 19; ++i) {
    EXPECT_EQ(loaded.Line(i).arm, ladder.Line(i).arm);
    EXPECT_EQ(loaded.Line(i).structure, ladder.Line(i).structure);
    for (int slot = 0; slot < ValueCount(ladder.Line(i).structure); ++slot) {
      // The values are compared in their written form because the file drops what lies beyond 15
      // digits; comparing the long doubles directly would fail for the sevenths.
      EXPECT_EQ(TwentyThreeColumnText(loaded.Line(i).values[slot].value),
                TwentyThreeColumnText(ladder.Line(i).values[slot].value));
      EXPECT_EQ(loaded.Line(i).values[slot].text, FormatEngValue(loaded.Line(i).values[slot].value));
    }
  }
  // Rounding happens once only: a ladder that came from a file gives the same bytes when saved
  // again.
  EXPECT_EQ(LadderFileText(loaded), bytes);
}

TEST_F(LadderFileTest, TheEntryLineIsNeverWritten) {
  Ladder onlyEntryLine;
  onlyEntryLine.rin = onlyEntryLine.rout = {50, "50"};
  onlyEntryLine.qFreq = {1e6, "1M"};
  onlyEntryLine.count = 1;
  // A ladder with nothing but the entry line still makes a valid file, a head line with count 0
  // and no branches.
  EXPECT_EQ(LadderFileText(onlyEntryLine),
            "0 5.00000000000000E+0001 5.00000000000000E+0001 1.00000000000000E+0006\r\n");
  Ladder loaded;
  ASSERT_TRUE(Load(WriteFile("empty.lad", LadderFileText(onlyEntryLine)), loaded).Ok());
  EXPECT_EQ(Describe(loaded), "0 50 50 1M");

  Ladder full;
  full.count = MaxBranches;
  // Stops one short of MaxBranches so that the last line remains the entry line, the fullest
  // ladder that still has one.
  for (int i = 1; i < MaxBranches; ++i) full.Line(i) = {ArmType::Shunt, 'S', {}};
  const std::string text = LadderFileText(full);
  // Three characters hold a count of two digits and the blank after it, so this check fits only
  // limits from 11 to 100.
  EXPECT_EQ(text.substr(0, 3), std::to_string(MaxBranches - 1) + " ");
  ASSERT_TRUE(Load(WriteFile("full.lad", text), loaded).Ok());
  EXPECT_EQ(loaded.count, MaxBranches - 1);
}

TEST_F(LadderFileTest, LinesWithoutStructureAreNeverWritten) {
  Ladder ladder = TwoBranchLadder();
  ladder.count = 5;
  ladder.Line(4) = ladder.Line(2);
  ladder.Line(2) = EmptyBranch;
  ladder.Line(3) = EmptyBranch;
  const std::string text = LadderFileText(ladder);
  // A line without structure written as it stands would put its code, a 0 byte, after the arm
  // word.
  EXPECT_EQ(text.find('\0'), std::string::npos);
  EXPECT_EQ(text, TwoBranchFile);
}

TEST_F(LadderFileTest, ReaderEdgeCases) {
  // Promises two branches, so a case that adds fewer complete ones to it must end as Inconsistent
  // or BadNumber.
  const std::string head = "2 5.00000000000000E+0001 5.00000000000000E+0001 1.00000000000000E+0006\r\n";
  using E = LadderLoadError;
  struct Case {
    const char* name;
    std::string bytes;
    LadderLoadError error;
    const char* expected;
  };
  // The expected text shows how far the reader came. The structure is the last character among the
  // first twelve of a head line: in "SHUNT 123456SERIES A" that is the '6', code 54, and in
  // "SERIES      B" a blank, code 32. A number that touches the end of the text counts as cut, so
  // "0 50 50 1E6" without a line end leaves Q freq at 0. A bad token also zeroes the values after
  // it, so "1.0X-0006 100" gives "0 0".
  const Case cases[] = {
      {"LF line ends",
       "2 50 50 1E6\nSHUNT A\n1E-9\nSERIES D\n1E-6 100\n", E::None, "2 50 50 1M|Sh A 1n|Ser D 1u 100"},
      {"CR line ends", "2 50 50 1E6\rSHUNT A\r1E-9\rSERIES D\r1E-6 100\r", E::None,
       "2 50 50 1M|Sh A 1n|Ser D 1u 100"},
      {"tabs between values",
       "2\t50\t50\t1E6\t\r\nSHUNT A\r\n\t1E-9\r\nSERIES D\r\n\t1E-6\t\t100\t\r\n", E::None,
       "2 50 50 1M|Sh A 1n|Ser D 1u 100"},
      {"blank lines after the last branch", TwoBranchFile + "\r\n \r\n", E::None,
       "2 50 50 1M|Sh A 1n|Ser D 1u 100"},
      {"Ctrl+Z ends the text", TwoBranchFile + "\x1A" "garbage", E::None, "2 50 50 1M|Sh A 1n|Ser D 1u 100"},
      {"head without the word SERIES", head + "PARALLEL A\r\n 1E-9\r\nSHUNT B\r\n 1E-6\r\n", E::None,
       "2 50 50 1M|Sh A 1n|Sh B 1u"},
      {"heads in lower and mixed case", head + "series b\r\n 1E-6\r\nShunt d\r\n 1E-6 100\r\n", E::None,
       "2 50 50 1M|Ser B 1u|Sh D 1u 100"},
      // A line without a structure letter still takes its head line and its value line.
      {"head without a structure letter", head + "SERIES X\r\n\r\nSERIES B\r\n 1E-6\r\n", E::None,
       "2 50 50 1M|Ser <88>|Ser B 1u"},
      {"long head without a structure letter", head + "SHUNT 123456SERIES A\r\n 1E-9\r\nSERIES B\r\n 1E-6\r\n",
       E::None, "2 50 50 1M|Sh <54>|Ser B 1u"},
      {"head longer than twelve characters", "1 50 50 1E6\r\nSERIES      B\r\n 1E-6\r\n", E::None,
       "1 50 50 1M|Ser <32>"},
      // A file cut short, or whose count is not its branches, is never a smaller ladder.
      {"empty file", "", E::Inconsistent, "0 0 0 0"},
      {"cut inside the head line", "2 50 50 1E", E::Inconsistent, "2 50 50 0|Sh -|Sh -"},
      {"head line without its line end", "0 50 50 1E6", E::Inconsistent, "0 50 50 0"},
      {"tab at the end of a head", head + "SHUNT A\t\r\n", E::Inconsistent, "2 50 50 1M|Sh <9>|Sh -"},
      {"Ctrl+Z before the second branch", head + "SHUNT A\r\n 1.0E-0009\r\n\x1A" "SERIES D\r\n 1E-6 100\r\n",
       E::Inconsistent, "2 50 50 1M|Sh A 1n|Sh -"},
      {"cut short after one branch", head + "SHUNT A\r\n 1.0E-0009\r\n", E::Inconsistent, "2 50 50 1M|Sh A 1n|Sh -"},
      {"cut inside a branch head", head + "SHUNT A\r\n 1.0E-0009\r\nSERI", E::Inconsistent,
       "2 50 50 1M|Sh A 1n|Sh -"},
      {"cut after a branch head", head + "SHUNT A\r\n 1.0E-0009\r\nSERIES D\r\n", E::Inconsistent,
       "2 50 50 1M|Sh A 1n|Ser D 0 0"},
      {"cut inside a value line", head + "SHUNT A\r\n 1.0E-0009\r\nSERIES D\r\n 1.0E-0006 1.0", E::Inconsistent,
       "2 50 50 1M|Sh A 1n|Ser D 1u 0"},
      {"cut inside a value", head + "SHUNT A\r\n 1.0E-0009\r\nSERIES D\r\n 1.0E-0006 1.00000000000000E+00",
       E::Inconsistent, "2 50 50 1M|Sh A 1n|Ser D 1u 0"},
      {"last value line without its line end", head + "SHUNT A\r\n 1.0E-0009\r\nSERIES D\r\n 1E-6 100",
       E::Inconsistent, "2 50 50 1M|Sh A 1n|Ser D 1u 0"},
      {"cut inside the value line of a line without structure", "1 50 50 1E6\r\nSERIES X\r\n 1E", E::Inconsistent,
       "1 50 50 1M|Ser <88>"},
      {"count above the branches present", "40 50 50 1E6\r\nSHUNT A\r\n 1E-9\r\n", E::Inconsistent,
       "40 50 50 1M|Sh A 1n|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -"
       "|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -|Sh -"},
      {"blank lines where the count promises branches", "3 50 50 1E6\r\nSHUNT A\r\n 1E-9\r\n\r\n\r\n\r\n\r\n",
       E::Inconsistent, "3 50 50 1M|Sh A 1n|Sh -|Sh -"},
      {"blanks and 0 bytes where the count promises a branch", "2 50 50 1E6\r\nSHUNT A\r\n 1E-9\r\n \t" +
       std::string(3, '\0') + "\r\n\r\n", E::Inconsistent, "2 50 50 1M|Sh A 1n|Sh -"},
      {"more branches than the count", "1 50 50 1E6\r\nSHUNT A\r\n 1E-9\r\nSERIES D\r\n 1E-6 100\r\n",
       E::Inconsistent, "1 50 50 1M|Sh A 1n"},
      {"bad token", head + "SHUNT D\r\n 1.0X-0006 100\r\nSERIES A\r\n 1E-9\r\n", E::BadNumber,
       "2 50 50 1M|Sh D 0 0|Sh -"},
      {"bad token in the head line", "1 50 5O 1E6\r\nSERIES A\r\n 1E-9\r\n", E::BadNumber, "1 50 0 0|Sh -"},
      {"negative count", "-1 50 50 1E6\r\nSERIES A\r\n 1E-9\r\n", E::BadNumber, "0 0 0 0"},
      {"count that is not an integer", "1.0 50 50 1E6\r\n", E::BadNumber, "0 0 0 0"},
      {"token beyond 64 characters", "1 50 50 1" + std::string(69, '0') + "\r\nSERIES S\r\n 50\r\n", E::BadNumber,
       "1 50 50 0|Sh -"},
      {"value of a million digits", "1 50 50 1E6\r\nSHUNT A\r\n 1" + std::string(1000000, '1') + "\r\n",
       E::BadNumber, "1 50 50 1M|Sh A 0"},
      {"count beyond 32 characters", std::string(33, '0') + "1 50 50 1E6\r\nSHUNT A\r\n 1E-9\r\n", E::BadNumber,
       "0 0 0 0"},
  };
  // The parser is fed the bytes: no file is involved.
  for (const auto& c : cases) {
    Ladder loaded;
    // Lines the reader never reached show as "Sh -" because of this reset; a default Branch would
    // show as series.
    ResetLines(loaded);
    loaded.fileName = "case.lad";
    const LadderLoadResult result = ParseLadderFile(c.bytes, loaded);
    EXPECT_EQ(result.error, c.error) << c.name;
    EXPECT_EQ(Describe(loaded), c.expected) << c.name;
    if (!result.Ok()) {
      // Every error in the table shares this message. The one for too many branches is longer and
      // has its own test.
      EXPECT_EQ(result.Message(), "case.lad File corrupted") << c.name;
    }
  }
}

// Whatever byte a cut falls on, the file is known for one cut short; cut after its last line end
// it is whole.
TEST_F(LadderFileTest, AnExampleCutAnywhereIsCorrupted) {
  for (const auto& entry : fs::directory_iterator(LCNET_SOURCE_DIR "/examples")) {
    if (entry.path().extension() != ".lad") continue;
    const std::string bytes = ReadFile(entry.path().string());
    // The cuts below are counted from this ending, so an example that closes with another line end
    // has to stop the test here.
    ASSERT_TRUE(bytes.ends_with("\r\n")) << entry.path();
    Ladder loaded;
    ASSERT_TRUE(Load(WriteFile("whole.lad", bytes), loaded).Ok()) << entry.path();
    EXPECT_EQ(LadderFileText(loaded), bytes) << entry.path();
    // The last cut drops both CR and LF. The cut that drops only the LF is left out because CR
    // alone also ends a line, so that file is whole: of 10 bytes, the lengths 0 to 8 are tried and
    // 9 is not.
    for (std::size_t length = 0; length + 1 < bytes.size(); ++length) {
      // The same ladder serves all cuts, and the parser expects its caller to have reset the
      // lines.
      ResetLines(loaded);
      const LadderLoadResult result = ParseLadderFile(std::string_view(bytes).substr(0, length), loaded);
      EXPECT_FALSE(result.Ok()) << entry.path() << " cut after " << length << " bytes";
    }
  }
}

TEST_F(LadderFileTest, AHandWrittenLowerCaseLadderIsSavedWithItsArmsAndValues) {
  Ladder loaded;
  ASSERT_TRUE(Load(WriteFile("hand.lad", "2 50 50 1E6\nshunt a\n1E-9\nseries d\n1E-6 100\n"),
                   loaded).Ok());
  EXPECT_EQ(LadderFileText(loaded), TwoBranchFile);
}

TEST_F(LadderFileTest, AZeroReadIsTheEnteredZeroAndTheLadderAnalysesToNumbers) {
  // The zeros stand in turn in Rin and Rout, in a slot of a branch, and in Q freq, so each kind of
  // value is read as zero at least once.
  const std::string files[] = {
      "0 0 0 0\r\n",
      "1 0 0 1E6\r\nSERIES D\r\n 1E-6 0\r\n",
      "2 50 50 0\r\nSHUNT C\r\n 1E-9 100\r\nSERIES S\r\n 0\r\n",
  };
  for (const std::string& bytes : files) {
    Ladder loaded;
    ASSERT_TRUE(Load(WriteFile("zero.lad", bytes), loaded).Ok()) << bytes;
    for (const ComponentValue* value : {&loaded.rin, &loaded.rout, &loaded.qFreq}) {
      EXPECT_NE(value->value, 0) << bytes;
    }
    for (int i = 1; i <= loaded.count; ++i) {
      for (int slot = 0; slot < ValueCount(loaded.Line(i).structure); ++slot) {
        const ComponentValue& value = loaded.Line(i).values[slot];
        // A zero in the file keeps the text "0" but gets the tiny ZeroSubstitute as its value, so
        // the analysis never divides by a true 0.
        if (value.text == "0") {
          EXPECT_EQ(value.value, ZeroSubstitute) << bytes;
        }
      }
    }
    SectionTable table;
    // The table is built once from the loaded values, and both the analysis and the table rows
    // below take it.
    BuildSections(loaded, table);
    // The argument is 2 pi times 1E6, the angular frequency of 1 MHz.
    const ResponsePoint point = AnalyseLadderWithDelay(loaded, table, 2 * 3.14159265L * 1e6L);
    const long double rin = loaded.rin.value, rout = loaded.rout.value;
    for (const long double x : {AttenuationDb(point, rin, rout), PhaseRad(point), point.groupDelay,
                                ReturnLossDb(point, rin), Vswr(point, rin)}) {
      // Only NaN is refused here; an infinite result passes.
      EXPECT_FALSE(std::isnan(x)) << bytes;
    }
    // The response table's row, in both kinds of columns.
    for (const bool immittance : {false, true}) {
      const TableRow row = ComputeTableRow(loaded, table, 2 * 3.14159265L * 1e6L, HertzScale,
                                           {immittance, true});
      for (const EngText& text : {row.attenuation, row.phase, row.delay, row.column5, row.column6}) {
        EXPECT_EQ(text.find("NaN"), std::string::npos) << bytes << " " << text;
      }
    }
  }
}

// The editor shows the branches the ladder holds after the notice that names its limit.
TEST_F(LadderFileTest, CountAboveTheLimitIsRefusedNamingItAfterTheFirstBranchesAreRead) {
  const std::string limitMessage = " File corrupted: more than " + std::to_string(MaxBranches) + " branches";
  // One above the limit checks the boundary, and 1000 checks that a far larger count stops at the
  // same place.
  for (const int n : {MaxBranches + 1, 1000}) {
    std::string bytes = std::to_string(n) + " 50 50 1E6\r\n";
    // Branch i holds the value i, so finding MaxBranches in the last line proves that the first
    // branches were kept, in order and without a gap.
    for (int i = 1; i <= n; ++i) bytes += "SERIES S\r\n " + std::to_string(i) + "\r\n";
    Ladder loaded;
    const LadderLoadResult result = Load(WriteFile("long.lad", bytes), loaded);
    EXPECT_EQ(result.error, LadderLoadError::TooManyBranches) << n;
    EXPECT_EQ(result.Message(), PathOf("long.lad") + limitMessage);
    EXPECT_EQ(loaded.count, MaxBranches);
    EXPECT_EQ(loaded.Line(MaxBranches).values[0].value, MaxBranches);
  }

  Ladder huge;
  // This count has too many digits for a 64-bit integer, yet is short enough to be taken as a
  // number. It must be reported as above the limit, not as a bad number, and that error also wins
  // over the branches that are absent from the file.
  const LadderLoadResult result = Load(WriteFile("huge.lad", "99999999999999999999999 50 50 1E6\r\n"), huge);
  EXPECT_EQ(result.Message(), PathOf("huge.lad") + limitMessage);
  EXPECT_EQ(huge.count, MaxBranches);
  EXPECT_EQ(huge.Line(1).structure, 0);

  // Exactly MaxBranches branches are accepted, although no line is then left for an entry line.
  std::string full = std::to_string(MaxBranches) + " 50 50 1E6\r\n";
  for (int i = 1; i <= MaxBranches; ++i) full += "SERIES S\r\n 1\r\n";
  EXPECT_TRUE(Load(WriteFile("full.lad", full), huge).Ok());
}

TEST_F(LadderFileTest, MissingFileIsReportedAsCorrupted) {
  Ladder loaded;
  const LadderLoadResult result = Load(PathOf("absent.lad"), loaded);
  EXPECT_EQ(result.error, LadderLoadError::CannotOpen);
  EXPECT_EQ(result.Message(), PathOf("absent.lad") + " File corrupted");
  EXPECT_EQ(loaded.count, 0);
}

TEST_F(LadderFileTest, ANamedPipeOrADirectoryIsRefusedWithoutWaitingOnIt) {
  const NamedPipeForTest pipe(PathOf("pipe.lad"));
  ASSERT_TRUE(pipe.Made());
  // The empty name stands for the test's directory, so one loop covers both the pipe and the
  // directory.
  for (const std::string name : {"pipe.lad", ""}) {
    Ladder loaded;
    const LadderLoadResult result = Load(PathOf(name), loaded);
    EXPECT_EQ(result.error, LadderLoadError::NotAFile) << name;
    EXPECT_EQ(result.Message(), PathOf(name) + " File corrupted");
    EXPECT_EQ(loaded.count, 0);
  }
  // Had the load waited on the pipe, the pipe's own thread would have released it after the
  // time-out and set this flag.
  EXPECT_FALSE(pipe.WasOpened());
}

TEST_F(LadderFileTest, SaveReplacesTheFileWholeKeepingItsModeAndLinks) {
  const std::string target = WriteFile("filter.lad", "old contents");
  // The mode is set explicitly because that of a new file depends on the process's umask.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(target, PathOf("link.lad"));
  Ladder ladder = TwoBranchLadder();
  ladder.fileName = PathOf("link.lad");
  ASSERT_TRUE(SaveLadder(ladder).Ok());
  // A save that renamed its new file over the given path would replace the link with a regular
  // file and leave the target with its old contents.
  EXPECT_TRUE(fs::is_symlink(PathOf("link.lad")));
  EXPECT_EQ(ReadFile(target), TwoBranchFile);
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The two entries are the target and the link; a temporary file left by the save would be a
  // third.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(LadderFileTest, FailedSaveReportsAndLeavesEverythingAsItWas) {
  struct Case {
    std::string name;
    LadderSaveError error;
  };
  fs::create_directory(PathOf("folder.lad"));
  ASSERT_EQ(::mkfifo(PathOf("pipe.lad").c_str(), 0600), 0);
  const Case cases[] = {
      {PathOf("missing/filter.lad"), LadderSaveError::CannotCreate},
      {PathOf("folder.lad"), LadderSaveError::CannotCreate},
      {PathOf("pipe.lad"), LadderSaveError::CannotCreate},  // not put out of its place
  };
  for (const auto& c : cases) {
    ResetLadderState();
    // SaveLadder without an argument works on this global ladder, so the case's name has to be put
    // there first.
    TheLadder = TwoBranchLadder();
    TheLadder.fileName = c.name;
    const LadderSaveResult result = SaveLadder();
    EXPECT_EQ(result.error, c.error) << c.name;
    EXPECT_TRUE(LadderSaved);
    EXPECT_EQ(LadderFileText(TheLadder), TwoBranchFile);
  }
  // Only the folder and the pipe made above may exist: no temporary file, and no "missing"
  // directory created on the way.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
  // Renaming a new file onto the pipe would succeed and destroy it, so its type is checked as well
  // as the error.
  EXPECT_TRUE(fs::is_fifo(PathOf("pipe.lad")));
  // Tests in one process share the global ladder, so the last case's ladder and path must not stay
  // in it.
  ResetLadderState();
}

}  // namespace
}  // namespace lcnet
