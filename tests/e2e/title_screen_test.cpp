// The title screen of the real program, under the terminal types it is used with.
#include <gtest/gtest.h>

#include <utility>

#include "program_screens_test_support.h"

namespace lcnet::e2e {
namespace {

// Runs the real program in a tmux pane of 80 x 25 and checks its title screen by text, colour and
// blinking. Each test makes a temporary directory, starts a session in it and waits for a known
// text before it reads any cell, since the program draws at its own pace. The parameterised tests
// compare the cells with the colours expected for each terminal type; the others cover a key
// pressed early and the two ways to turn colours off.
std::string StartCommand(const TemporaryDirectory& dir, const std::string& terminalType) {
  return InDirectory(dir.Path(), Program("TERM=" + terminalType));
}

struct TerminalCase {
  const char* terminalType;
  // How light cyan (the heading colour) and yellow show: terminal colour and bold.
  int lightCyan;
  int yellow;
  // True where a bright colour arrives as its dark partner plus bold: under "screen", light cyan
  // 14 becomes 6 (14 - 8) and yellow 11 becomes 3.
  bool brightAsBold;
};

// GoogleTest finds this by overload and prints the terminal type for a parameter instead of its
// raw bytes.
void PrintTo(const TerminalCase& c, std::ostream* out) { *out << c.terminalType; }

class TitleScreen : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(TitleScreen, ShowsTheHeadingAndTheBlinkingNoticeInTheirColours) {
  const TerminalCase& terminal = GetParam();
  // Declared before the session and so destroyed after it: the tmux server is killed before the
  // program's directory is removed.
  TemporaryDirectory dir;
  TmuxSession session(80, 25, StartCommand(dir, terminal.terminalType));
  ASSERT_TRUE(session.WaitForTextAt(PressAnyKey, 27, 24)) << session.Screen();
  EXPECT_EQ(session.Row(10), std::string(14, ' ') + Title);
  EXPECT_EQ(session.Row(24), std::string(26, ' ') + PressAnyKey);

  const ScreenCells cells = session.Cells();
  for (int column = 16; column < 15 + static_cast<int>(std::string(Title).size()); ++column) {
    const ScreenCell cell = TmuxSession::CellAt(cells, column, 10);
    // A blank shows no foreground. CellAt also gives a blank past the end of a row, but the row
    // comparisons above already catch missing text.
    if (cell.glyph == " ") continue;
    EXPECT_EQ(cell.foreground, terminal.lightCyan) << "column " << column;
    EXPECT_EQ(cell.bold, terminal.brightAsBold) << "column " << column;
    EXPECT_FALSE(cell.blink) << "column " << column;
    // Black counts whether it was set explicitly (0) or left as the terminal's default (-1).
    EXPECT_TRUE(cell.background == 0 || cell.background == -1) << "column " << column;
  }
  for (int column = 27; column < 27 + static_cast<int>(std::string(PressAnyKey).size()); ++column) {
    const ScreenCell cell = TmuxSession::CellAt(cells, column, 24);
    if (cell.glyph == " ") continue;
    EXPECT_EQ(cell.foreground, terminal.yellow) << "column " << column;
    EXPECT_EQ(cell.bold, terminal.brightAsBold) << "column " << column;
    EXPECT_TRUE(cell.blink) << "column " << column;
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, TitleScreen,
                         ::testing::Values(TerminalCase{"xterm-256color", 14, 11, false},
                                           TerminalCase{"tmux-256color", 14, 11, false},
                                           TerminalCase{"screen", 6, 3, true}),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores here, so
                           // "xterm-256color" becomes "xterm_256color".
                           std::string name = info.param.terminalType;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

TEST(TitleScreenKeys, KeyPressedDuringTheLogoSkipsThePauses) {
  TemporaryDirectory dir;
  TmuxSession session(80, 25, StartCommand(dir, "xterm-256color"));
  ASSERT_TRUE(session.WaitForTextAt("\u2554", 1, 1)) << session.Screen();  // the logo's frame
  session.SendKeys({"Space"});
  bool noticeSeen = false;
  const bool reachedDialog = session.WaitUntil([&] {
    const std::string screen = session.Screen();
    // Noted before the dialog is tested, so the poll that ends the wait counts too.
    noticeSeen = noticeSeen || screen.find(PressAnyKey) != std::string::npos;
    return session.Row(25).rfind("Enter", 0) == 0;
  });
  EXPECT_TRUE(reachedDialog) << session.Screen();
  // Without the early key the notice stands until a key comes.
  EXPECT_FALSE(noticeSeen);
}

// --mono, or NO_COLOR set and not empty (the convention of terminal programs).
TEST(TitleScreenKeys, MonochromeOptionOrNoColorShowsTheTitleWithoutColours) {
  const std::pair<const char*, const char*> ways[] = {{"TERM=xterm-256color", "--mono"},
                                                      {"TERM=xterm-256color NO_COLOR=1", ""}};
  for (const auto& [settings, arguments] : ways) {
    SCOPED_TRACE(std::string(settings) + " " + arguments);
    TemporaryDirectory dir;
    TmuxSession session(80, 25, InDirectory(dir.Path(), Program(settings, arguments)));
    ASSERT_TRUE(session.WaitForTextAt(PressAnyKey, 27, 24)) << session.Screen();
    const ScreenCells cells = session.Cells();
    const ScreenCell heading = TmuxSession::CellAt(cells, 16, 10);
    const ScreenCell notice = TmuxSession::CellAt(cells, 27, 24);
    EXPECT_EQ(heading.glyph, "A");
    // Default, white and bright white all pass as uncoloured.
    EXPECT_TRUE(heading.foreground == -1 || heading.foreground == 7 || heading.foreground == 15)
        << heading.foreground;
    // Blinking is an attribute, not a colour, so it stays.
    EXPECT_TRUE(notice.blink);
  }
}

}  // namespace
}  // namespace lcnet::e2e
