/*
 * Checks the row 25 prompt and message, the Y/N question and the exit confirmation on scripted
 * consoles. These dialogues wipe their text before they return, so the tests that look at it use
 * consoles whose ReadKey copies the screen at the moment the program waits. The other checks
 * compare cells, window, cursor and shape before and after a call. Tests that install a console of
 * their own put the fixture's back at the end, since theirs is a local object.
 */
#include "ui/prompt_line.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "core/program_exit.h"
#include "core/test_case_names.h"
#include "platform/current_directory.h"
#include "ui/start_state.h"
#include "ui/screen_state.h"
#include "ui/screen_test_fixture.h"
#include "ui/text_window.h"
#include "ui/window_layout.h"

namespace lcnet {
namespace {

using PromptLineTest = ScreenTest;

// The 'z' at column 60 stands for an older, longer prompt that must be cleared. Colour 1 ends with
// the seventh letter: column 8 is already 0x07.
TEST_F(PromptLineTest, ShowPromptKeepsWindowAndCursorAndColoursOnlyTheText) {
  OpenWindow(ListArea);
  GotoXY(7, 3);
  console.Cells()[Console::CellOffset(60, 25)] = 'z';
  ShowPrompt("F1-Help");
  EXPECT_EQ(console.TextAt(1, 25, 8), "F1-Help ");
  EXPECT_EQ(console.AttrAt(7, 25), 0x1F);
  EXPECT_EQ(console.AttrAt(8, 25), 0x07);
  EXPECT_EQ(console.CharAt(60, 25), ' ');
  EXPECT_EQ(CurrentWindow, ListArea);
  EXPECT_EQ(WhereX(), 7);
  EXPECT_EQ(WhereY(), 3);
  // Reopening the kept window must also bring back its attribute, or later output there would come
  // out in the prompt's 0x1F.
  EXPECT_EQ(TextAttribute(), 0x0B);
}

// Keeps row 25 as it is when the program first waits for a key.
class WaitWatchingConsole : public ScriptedConsole {
 public:
  bool ReadKey(KeyPress& key, int timeoutMs) override {
    // A row is 80 characters, so the text is empty only before the first wait. Later reads, such
    // as the test's own after the message has gone, leave the copy alone.
    if (rowWhileWaiting.empty()) {
      rowWhileWaiting = RowText(25);
      attributeWhileWaiting = AttrAt(80, 25);
    }
    return ScriptedConsole::ReadKey(key, timeoutMs);
  }
  std::string rowWhileWaiting;
  std::uint8_t attributeWhileWaiting = 0;
};

struct MessageCase {
  std::string text;
  std::string written;  // the 79 cells of the line
};

// Has its own set-up instead of ScreenTest's because it needs both a parameter and the watching
// console, which must be in use before ResetProgramState runs.
class ShowMessageTest : public ::testing::TestWithParam<MessageCase> {
 protected:
  ShowMessageTest() {
    SetConsole(&console);
    ResetProgramState();
  }
  ~ShowMessageTest() override { SetConsole(nullptr); }
  WaitWatchingConsole console;
};

// Only Esc ends the message: 'x' and Enter before it are dropped without a beep, and the 'q' after
// it must still be there for the next reader.
TEST_P(ShowMessageTest, CentresOrCutsTheLineAndWaitsForEsc) {
  console.Type("x").Type(Key::Enter).Type(Key::Esc).Type('q');
  OpenWindow(HelpBox);
  GotoXY(5, 5);
  ShowMessage(GetParam().text);
  // The line fills 79 cells; column 80 is only cleared, though in the same colour, which the
  // attribute check at column 80 confirms.
  EXPECT_EQ(console.rowWhileWaiting, GetParam().written + " ");
  EXPECT_EQ(console.attributeWhileWaiting, 0x4F);  // the whole row white on red
  KeyPress rest;
  ASSERT_TRUE(console.ReadKey(rest, -1));
  EXPECT_EQ(rest.code, 'q');  // keys after Esc stay
  EXPECT_EQ(console.Beeps(), 0);
  EXPECT_EQ(console.RowText(25), std::string(80, ' '));
  EXPECT_EQ(console.AttrAt(80, 25), 0x07);
  EXPECT_EQ(CurrentWindow, HelpBox);
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 1);
}

const std::string Hint = ".  Press ESC to continue.";

// The hint has 25 characters. With "Disk full" the line has 34, so 23 blanks go before it and 22
// after to fill 79 cells. 55 letters make exactly 80, which loses the final full stop, and 90
// letters push the hint out entirely.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShowMessageTest,
    ::testing::Values(MessageCase{"", std::string(27, ' ') + Hint + std::string(27, ' ')},
                      MessageCase{"Disk full", std::string(23, ' ') + "Disk full" + Hint +
                                                   std::string(22, ' ')},
                      MessageCase{std::string(55, 'm'), std::string(55, 'm') + Hint.substr(0, 24)},
                      MessageCase{std::string(90, 'm'), std::string(79, 'm')}),
    [](const auto& info) {
      // Test names must be unique and made of letters, digits or underscores, so the long texts
      // are named by their length, as in Of55Letters.
      const std::string& text = info.param.text;
      return text.size() > 20 ? "Of" + std::to_string(text.size()) + "Letters" : testing_support::CaseName(text);
    });

// Each letter gets a fresh console, so ScriptUsedUp proves that the 'a' and Esc were read and
// dropped and that the answer itself was taken.
TEST_F(PromptLineTest, AskYesNoAcceptsLowerCaseAndRestoresEverything) {
  for (const char typed : {'y', 'n', 'Y', 'N'}) {
    ScriptedConsole keys;
    keys.Type("a").Type(Key::Esc).Type(static_cast<KeyCode>(typed));
    keys.Cells() = console.Cells();
    SetConsole(&keys);
    ShowWindow(HelpBox);
    WriteAt("help text", 4, 3, 3);
    GotoXY(4, 6);
    SetCursorShape(0x0B0C);
    const ScreenImage before = keys.Cells();
    EXPECT_EQ(AskYesNo("Save file"), std::toupper(typed));
    EXPECT_EQ(keys.Cells(), before);
    EXPECT_EQ(CurrentWindow, HelpBox);
    EXPECT_EQ(WhereX(), 4);
    EXPECT_EQ(WhereY(), 6);
    EXPECT_EQ(GetCursorShape(), 0x0B0C);
    EXPECT_EQ(keys.Beeps(), 0);
    EXPECT_TRUE(keys.ScriptUsedUp());
  }
  SetConsole(&console);
}

// Keeps the whole screen as it is each time the program waits for a key.
class ScreenKeepingConsole : public ScriptedConsole {
 public:
  // Each wait overwrites the copy, so it ends up holding the screen at the last key read.
  bool ReadKey(KeyPress& key, int timeoutMs) override {
    whileWaiting = Cells();
    return ScriptedConsole::ReadKey(key, timeoutMs);
  }
  ScreenImage whileWaiting{};
};

TEST_F(PromptLineTest, AskYesNoShowsTheQuestionInColour0InTheCurrentWindow) {
  ScreenKeepingConsole keeping;
  keeping.Type('n');
  SetConsole(&keeping);
  OpenWindow(HelpBox);
  AskYesNo("Overwrite");
  const std::string question = "Overwrite (Y/N)? ";
  for (std::size_t i = 0; i < question.size(); ++i) {
    // Column 10, row 5 of the help box is screen column 19, row 7, as its text area begins at
    // column 10, row 3. Each cell is two bytes, the character and then its attribute.
    const int offset = Console::CellOffset(19 + static_cast<int>(i), 7);
    EXPECT_EQ(keeping.whileWaiting[offset], static_cast<std::uint8_t>(question[i]));
    EXPECT_EQ(keeping.whileWaiting[offset + 1], 0x4F);
  }
  SetConsole(&console);
}

// The title line has a single row, so even the case without a message must ask on the full screen.
// On N the cells, the window and the cursor after the written file name must all come back.
TEST_F(PromptLineTest, ConfirmExitFromAOneRowWindowShowsTheQuestionWholeAndTheMessageBeforeIt) {
  const std::string longName = "/tmp/" + std::string(80, 'n') + ".lad";
  const std::string longNotice = " " + longName + " File corrupted";  // 105 characters
  struct Case {
    std::string message;
    std::string notice;  // row 4 from column `column`
    int column;
  };
  const Case cases[] = {
      {"", "", 10},
      {"FILTER.lad File corrupted", " FILTER.lad File corrupted", 10},
      {longName + " File corrupted", longNotice.substr(longNotice.size() - 80), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    ScreenKeepingConsole keeping;
    keeping.Type('n');
    SetConsole(&keeping);
    ShowWindow(FullScreen);
    WriteAt("under the question", 7, 8, 5);
    OpenWindow(TitleLine);
    WriteText("FILENAME abcdefghijklmnopqrstuvwxyz");
    const ScreenImage before = keeping.Cells();
    const int column = WhereX();
    ConfirmExit(c.message);
    const std::string question = "   Exit to shell    (Y/N)? ";
    for (std::size_t i = 0; i < question.size(); ++i) {
      const int offset = Console::CellOffset(10 + static_cast<int>(i), 5);
      EXPECT_EQ(keeping.whileWaiting[offset], static_cast<std::uint8_t>(question[i])) << i;
      EXPECT_EQ(keeping.whileWaiting[offset + 1], 0x4F) << i;
    }
    for (std::size_t i = 0; i < c.notice.size(); ++i) {
      const int offset = Console::CellOffset(c.column + static_cast<int>(i), 4);
      EXPECT_EQ(keeping.whileWaiting[offset], static_cast<std::uint8_t>(c.notice[i])) << i;
    }
    if (c.notice.empty()) {
      EXPECT_EQ(keeping.whileWaiting[Console::CellOffset(10, 4)], before[Console::CellOffset(10, 4)]);
    }
    EXPECT_EQ(keeping.Cells(), before);
    EXPECT_EQ(CurrentWindow, TitleLine);
    EXPECT_EQ(WhereX(), column);
    EXPECT_EQ(WhereY(), 1);
  }
  SetConsole(&console);
}

// Gives each test a temporary start directory with a subdirectory to leave from. The working
// directory belongs to the whole process, so the destructor goes back to the original one before
// it removes the tree.
class WorkingDirectoryTest : public ScreenTest {
 protected:
  WorkingDirectoryTest() {
    original_ = CurrentDirectory();
    std::string pattern = (std::filesystem::temp_directory_path() / "lcnet_exit_XXXXXX").string();
    // mkdtemp replaces the X's in place, hence the writable string.
    start_ = mkdtemp(pattern.data());
    std::filesystem::create_directory(start_ + "/elsewhere");
  }
  ~WorkingDirectoryTest() override {
    EXPECT_EQ(chdir(original_.c_str()), 0);
    std::filesystem::remove_all(start_);
  }
  std::string original_;
  std::string start_;
};

// The first call gets 'n' and must return with the hidden cursor and list area back; the second
// gets 'y' and must end by throwing.
TEST_F(WorkingDirectoryTest, ConfirmExitReturnsOnNAndEndsOnYInTheStartDirectory) {
  console.Type('n').Type('y');
  StartDirectory = start_;
  ASSERT_EQ(chdir((start_ + "/elsewhere").c_str()), 0);
  OpenWindow(ListArea);
  SetCursorShape(HiddenCursor);
  ConfirmExit("File corrupted");
  EXPECT_EQ(GetCursorShape(), HiddenCursor);
  EXPECT_EQ(CurrentWindow, ListArea);
  // Makes ShowEditCursor choose ReplaceCursor, which is checked after the exit.
  InsertMode = false;
  try {
    ConfirmExit("File corrupted");
    FAIL() << "the program did not end";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
  // canonical resolves links in the temporary path, so that both sides name the directory alike.
  EXPECT_EQ(std::filesystem::path(CurrentDirectory()), std::filesystem::canonical(start_));
  EXPECT_EQ(GetCursorShape(), ReplaceCursor);
  EXPECT_EQ(console.RowText(1), "File corrupted" + std::string(66, ' '));
  EXPECT_EQ(console.RowText(5), std::string(80, ' '));
  EXPECT_EQ(WhereY(), 2);
  EXPECT_EQ(ClosingMessage, "File corrupted");
}

// The two UTF-8 bytes C3 A9 become the single cp437 byte 82 on the screen, while ClosingMessage
// keeps the UTF-8 form for the terminal.
TEST_F(WorkingDirectoryTest, TheClosingMessageShowsANameInTheScreensCharacters) {
  console.Type('y');
  StartDirectory = start_;
  EXPECT_THROW(ConfirmExit("filtr\xC3\xA9.lad File corrupted"), ProgramExit);
  EXPECT_EQ(console.TextAt(1, 1, 25), "filtr\x82.lad File corrupted");
  EXPECT_EQ(ClosingMessage, "filtr\xC3\xA9.lad File corrupted");
}

}  // namespace
}  // namespace lcnet
