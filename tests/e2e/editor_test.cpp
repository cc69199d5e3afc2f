// The parts window of the real program on an 80 x 25 terminal: a ladder typed from the keyboard
// and saved, a ladder loaded from its file, and F8 back to the file dialog.
#include <gtest/gtest.h>

#include <fstream>

#include "model/ladder_file_test_support.h"
#include "program_screens_test_support.h"

namespace lcnet::e2e {
namespace {

constexpr const char* ResistancePrompt = " Use Ohms, KOhms, mOhms etc, not exponents";

using testing_support::TwoBranchFile;

constexpr const char* ThreeBranchFile =
    "3 5.00000000000000E+0001 7.50000000000000E+0001 1.00000000000000E+0007\r\n"
    "SHUNT A\r\n"
    " 1.50000000000000E-0009\r\n"
    "SERIES D\r\n"
    " 2.20000000000000E-0006 1.00000000000000E+0002\r\n"
    "SHUNT S\r\n"
    " 4.70000000000000E+0003\r\n";

int Glyphs(const std::string& utf8) {
  int count = 0;
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// The text followed by blanks up to `width` characters.
std::string Pad(const std::string& text, int width) {
  return text + std::string(std::max(0, width - Glyphs(text)), ' ');
}

// A row of the list area: number, arm and structure columns, then the values from column 14.
std::string ListRow(const std::string& number, const std::string& arm, const std::string& letter,
                    const std::string& values) {
  return "║" + Pad(number, 3) + "│" + Pad(arm, 3) + "│ " + Pad(letter, 2) + "│" + Pad(values, 66) + "║";
}

std::string HeadingRow(const std::string& rin, const std::string& rout, const std::string& qFreq) {
  return "║ # │S/S│Str│" + Pad("Rin=" + rin + "Ω", 14) + Pad("Rout=" + rout + "Ω", 14) +
         Pad("Q freq=" + qFreq + "Hz", 22) + std::string(7, ' ') + "INSERT   ║";
}

class Editor : public ::testing::Test {
 protected:
  // Starts the program in the temporary directory, skips the title screen with a key the file
  // dialog does not take, and waits for the file dialog.
  void Start(const std::string& argument = "") {
    session_ = std::make_unique<TmuxSession>(
        80, 25,
        InDirectory(dir_.Path(), Program("TERM=tmux-256color", argument.empty() ? "" : ShellQuote(argument))));
    ASSERT_NO_FATAL_FAILURE(OpenTheFileDialog(*session_));
  }

  // The command column reads its key after emptying the keyboard buffer, so a key for it is
  // sent only once the screen shows that it waits.
  void WaitForCommandColumn(const std::string& text, int column, int row) {
    ASSERT_TRUE(session_->WaitUntil([&] {
      return session_->Row(25).rfind(CommandPrompt, 0) == 0 &&
             session_->Row(row).compare(column - 1, text.size(), text) == 0;
    })) << session_->Screen();
  }

  void Type(const std::string& text) { session_->SendText(text); }
  void Keys(const std::vector<std::string>& keys) { session_->SendKeys(keys); }

  TemporaryDirectory dir_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(Editor, NewLadderTypedAndSavedWithF2GivesTheTwoBranchFile) {
  Start();
  Type("filter");
  Keys({"Enter"});
  ASSERT_TRUE(session_->WaitForTextAt(ResistancePrompt, 1, 25)) << session_->Screen();
  Type("50");
  Keys({"Enter"});
  Type("50");
  Keys({"Enter"});
  Type("1m");
  Keys({"Enter"});
  WaitForCommandColumn("║ 1", 1, 5);
  EXPECT_EQ(session_->Row(3), HeadingRow("50", "50", "1M"));

  Keys({"Enter", "Space", "Enter"});  // shunt
  Type("a1n");
  Keys({"Enter"});
  WaitForCommandColumn("║ 2", 1, 6);
  Keys({"Enter", "Enter"});  // series
  Type("d1u");
  Keys({"Enter"});
  Type("100");
  Keys({"Enter"});
  WaitForCommandColumn("║ 3", 1, 7);
  EXPECT_EQ(session_->Row(5), ListRow(" 1", "Sh", "A", "C=1nF"));
  EXPECT_EQ(session_->Row(6), ListRow(" 2", "Ser", "D", Pad("L=1uH", 46) + "Ql=100"));

  const std::filesystem::path file = dir_.Path() / "filter.lad";
  EXPECT_FALSE(std::filesystem::exists(file));
  Keys({"F2"});
  ASSERT_TRUE(session_->WaitUntil([&] { return ReadFile(file) == TwoBranchFile; }))
      << ReadFile(file);
}

TEST_F(Editor, LoadedLadderShowsItsHeadingAndLinesInPlace) {
  std::ofstream(dir_.Path() / "three.lad", std::ios::binary) << ThreeBranchFile;
  Start("three");
  EXPECT_TRUE(session_->WaitForTextAt("FILENAME three", 2, 1)) << session_->Screen();
  Keys({"Enter"});
  WaitForCommandColumn("║ 4", 1, 8);
  EXPECT_EQ(session_->Row(3), HeadingRow("50", "75", "10M"));
  EXPECT_EQ(session_->Row(5), ListRow(" 1", "Sh", "A", "C=1.5nF"));
  EXPECT_EQ(session_->Row(6), ListRow(" 2", "Ser", "D", Pad("L=2.2uH", 46) + "Ql=100"));
  EXPECT_EQ(session_->Row(7), ListRow(" 3", "Sh", "S", "R=4.7kΩ"));
  EXPECT_EQ(session_->Row(8), ListRow(" 4", "", "", ""));
  EXPECT_EQ(session_->Row(9), ListRow("", "", "", ""));
}

TEST_F(Editor, TheKeypadsEnterIsEnter) {
  std::ofstream(dir_.Path() / "three.lad", std::ios::binary) << ThreeBranchFile;
  Start("three");
  EXPECT_TRUE(session_->WaitForTextAt("FILENAME three", 2, 1)) << session_->Screen();
  Keys({"KPEnter"});
  WaitForCommandColumn("║ 4", 1, 8);
  EXPECT_EQ(session_->Row(5), ListRow(" 1", "Sh", "A", "C=1.5nF"));
}

TEST_F(Editor, ACorruptedFileIsNamedBeforeTheWholeExitQuestion) {
  // The value of Rout is no number.
  std::ofstream(dir_.Path() / "bad.lad", std::ios::binary)
      << "1 5.00000000000000E+0001 5O 1.00000000000000E+0006\r\nSHUNT A\r\n 1.0E-0009\r\n";
  Start("bad");
  Keys({"Enter"});
  // Rows 4 and 5 from column 10, on the frame and the list of the parts window.
  ASSERT_TRUE(session_->WaitUntil([&] {
    return session_->Row(4).find("┼ bad.lad File corrupted─") != std::string::npos;
  })) << session_->Screen();
  EXPECT_NE(session_->Row(5).find("│   Exit to shell    (Y/N)?  "), std::string::npos) << session_->Screen();
  Type("n");
  // What was read: Rin, then zeros; line 1 without structure, the entry line 2.
  WaitForCommandColumn("║ 2", 1, 6);
  EXPECT_EQ(session_->Row(3), HeadingRow("50", "0", "0"));
  EXPECT_EQ(session_->Screen().find("File corrupted"), std::string::npos);

  // Asked from the file dialog, the question stands whole as well.
  Keys({"F8"});
  ASSERT_TRUE(session_->WaitForTextAt(FilePrompt, 1, 25)) << session_->Screen();
  Type("abc");
  Keys({"Escape"});
  ASSERT_TRUE(session_->WaitUntil([&] {
    return session_->Row(5).find("│   Exit to shell    (Y/N)?  ") != std::string::npos;
  })) << session_->Screen();
  EXPECT_EQ(session_->Row(1).substr(0, 13), " FILENAME abc");
  Type("y");
  ASSERT_TRUE(session_->WaitUntil([&] { return session_->Screen().find("Exit to shell") == std::string::npos; }))
      << session_->Screen();
}

TEST_F(Editor, F8AsksToSaveTheChangedLadderAndLeadsBackToTheFileDialog) {
  std::ofstream(dir_.Path() / "three.lad", std::ios::binary) << ThreeBranchFile;
  Start("three.lad");
  Keys({"Enter"});
  WaitForCommandColumn("║ 4", 1, 8);
  Keys({"PageUp"});
  WaitForCommandColumn("║ 4", 1, 8);
  Keys({"C-y"});  // line 1 deleted: the ladder is changed
  WaitForCommandColumn("║ 3", 1, 7);
  EXPECT_EQ(session_->Row(5), ListRow(" 1", "Ser", "D", Pad("L=2.2uH", 46) + "Ql=100"));

  Keys({"F8"});
  ASSERT_TRUE(session_->WaitForText("    File not saved, Save?     (Y/N)?")) << session_->Screen();
  Type("n");
  ASSERT_TRUE(session_->WaitForTextAt(FilePrompt, 1, 25)) << session_->Screen();
  EXPECT_TRUE(session_->WaitForTextAt("FILENAME three", 2, 1)) << session_->Screen();
  EXPECT_EQ(session_->Row(5), ListRow("", "", "", ""));
  EXPECT_EQ(ReadFile(dir_.Path() / "three.lad"), ThreeBranchFile);

  // The name chosen there is loaded anew.
  Keys({"Enter"});
  WaitForCommandColumn("║ 4", 1, 8);
  EXPECT_EQ(session_->Row(5), ListRow(" 1", "Sh", "A", "C=1.5nF"));
}

}  // namespace
}  // namespace lcnet::e2e
