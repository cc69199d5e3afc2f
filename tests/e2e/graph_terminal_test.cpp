// Graphs of the real program on a text terminal (tmux): F7 shows the plot frame as braille
// dots with the prompt as real characters; Esc gives the parts window back cell for cell;
// a signal while the graphs are shown leaves a sane terminal.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <set>
#include <sstream>

#include "tmux_session.h"

namespace lcnet::e2e {
namespace {

constexpr const char* FilePrompt =
    "Enter [Path] Filename[.ext]  F3 - Directory  F8 - Change Directory  Esc - Quit";
constexpr const char* CommandPrompt =
    "F1-Help F2-Save F4-Notes F5-Switch F6-Print F7-Graph F8-New F9-Calc   ESC-Quit";
constexpr const char* GraphPrompt = "Select (F)requency or (T)ransient response -  Esc to Exit";
constexpr const char* ShellPrompt = "prompt>";

constexpr const char* OneBranchFile =
    "1 5.00000000000000E+0001 5.00000000000000E+0001 1.00000000000000E+0006\r\n"
    "SHUNT A\r\n"
    " 1.00000000000000E-0009\r\n";

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The braille dots U+2800..U+28FF in UTF-8.
int BrailleCount(const std::string& text) {
  int count = 0;
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const auto next = static_cast<unsigned char>(text[i + 1]);
    if (lead == 0xE2 && next >= 0xA0 && next <= 0xA3) ++count;
  }
  return count;
}

bool SameCell(const ScreenCell& a, const ScreenCell& b) {
  return a.glyph == b.glyph && a.foreground == b.foreground && a.background == b.background && a.bold == b.bold &&
         a.blink == b.blink && a.reverse == b.reverse;
}

// The cells, glyphs and colours, of every row but the title row with its clock.
bool SameBelowTheTitle(const ScreenCells& a, const ScreenCells& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t row = 1; row < a.size(); ++row) {
    if (a[row].size() != b[row].size()) return false;
    for (std::size_t column = 0; column < a[row].size(); ++column) {
      if (!SameCell(a[row][column], b[row][column])) return false;
    }
  }
  return true;
}

// Opens the one-branch ladder and waits for the parts window. `graphics` is LCNET_GRAPHICS
// (empty: unset, the terminal multiplexer chooses the text presenter).
std::string Command(const TemporaryDirectory& dir, const std::string& graphics) {
  std::ofstream(dir.Path() / "shunt.lad", std::ios::binary) << OneBranchFile;
  std::string command = "cd " + ShellQuote(dir.Path().string()) + " && while [ ! -e go ]; do sleep 0.01; done; ";
  if (!graphics.empty()) command += "LCNET_GRAPHICS=" + graphics + " ";
  return command + "TERM=tmux-256color " + ShellQuote(LCNET_BINARY) + " shunt";
}

void OpenThePartsWindow(const TmuxSession& session, const TemporaryDirectory& dir) {
  std::ofstream(dir.Path() / "go").close();
  ASSERT_TRUE(session.WaitForTextAt("\u2554", 1, 1)) << session.Screen();
  session.SendKeys({"F1"});
  ASSERT_TRUE(session.WaitForTextAt(FilePrompt, 1, 25)) << session.Screen();
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitUntil([&] { return session.Row(25).rfind(CommandPrompt, 0) == 0; }))
      << session.Screen();
}

void ShowTheGraphScreen(const TmuxSession& session) {
  session.SendKeys({"F7"});
  ASSERT_TRUE(session.WaitUntil([&] { return session.Row(25).find(GraphPrompt) != std::string::npos; }))
      << session.Screen();
  // The frame around the plot area: a row of dots at the top, a dot at both ends of a middle row.
  EXPECT_TRUE(session.WaitUntil([&] { return BrailleCount(session.Row(1)) > 70; })) << session.Screen();
  const std::string middle = session.Row(12);
  EXPECT_GE(BrailleCount(middle), 2) << session.Screen();
  EXPECT_EQ(session.Screen().find(CommandPrompt), std::string::npos) << "the text screen is still shown";
}

class GraphTerminal : public ::testing::TestWithParam<std::string> {};

TEST_P(GraphTerminal, TextPresenterShowsTheFrameAndThePromptAndLeavingGivesTheCellsBack) {
  TemporaryDirectory dir;
  TmuxSession session(80, 25, Command(dir, GetParam()));
  OpenThePartsWindow(session, dir);
  const ScreenCells partsWindow = session.Cells();
  for (int visit = 0; visit < 2; ++visit) {
    ShowTheGraphScreen(session);
    session.SendKeys({"Escape"});
    EXPECT_TRUE(session.WaitUntil([&] { return SameBelowTheTitle(session.Cells(), partsWindow); }))
        << "visit " << visit << ":\n" << session.Screen();
    EXPECT_EQ(BrailleCount(session.Screen()), 0) << session.Screen();
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, GraphTerminal, ::testing::Values(std::string("text"), std::string()),
                         [](const auto& info) { return info.param.empty() ? std::string("unset") : info.param; });

TEST(GraphTerminalResize, TheGraphsFillTheResizedTerminal) {
  TemporaryDirectory dir;
  TmuxSession session(80, 25, Command(dir, "text"));
  OpenThePartsWindow(session, dir);
  const ScreenCells partsWindow = session.Cells();
  ShowTheGraphScreen(session);
  session.Resize(100, 30);
  // The frame's top row of dots runs across the wider window, the prompt sits in its last row.
  EXPECT_TRUE(session.WaitUntil([&] { return BrailleCount(session.Row(1)) > 90; })) << session.Screen();
  EXPECT_TRUE(session.WaitUntil([&] { return session.Row(30).find(GraphPrompt) != std::string::npos; }))
      << session.Screen();
  session.Resize(80, 25);
  session.SendKeys({"Escape"});
  EXPECT_TRUE(session.WaitUntil([&] { return SameBelowTheTitle(session.Cells(), partsWindow); })) << session.Screen();
}

TEST(GraphTerminalRestore, SignalWhileTheGraphsAreShownLeavesASaneTerminal) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    TemporaryDirectory dir;
    TmuxSession session(80, 25,
                        KeepingExitCode(Command(dir, "text")) + "; stty -a > modes.txt; PS1=" +
                            ShellQuote(std::string(ShellPrompt) + " ") + " exec sh -i");
    OpenThePartsWindow(session, dir);
    ShowTheGraphScreen(session);
    const int pid = session.FindProcess("lcnet");
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, signal), 0);
    ASSERT_TRUE(session.WaitForText(ShellPrompt)) << session.Screen();
    EXPECT_EQ(WaitForExitCode(dir.Path()), 128 + signal);
    std::istringstream modes(ReadFile(dir.Path() / "modes.txt"));
    const std::set<std::string> words{std::istream_iterator<std::string>(modes), {}};
    for (const char* mode : {"icanon", "echo", "isig", "icrnl", "opost"}) EXPECT_TRUE(words.count(mode)) << mode;
    EXPECT_EQ(BrailleCount(session.Screen()), 0) << "the graphs are still shown:\n" << session.Screen();
    session.SendText("echo alive-$((6*7))");
    session.SendKeys({"Enter"});
    EXPECT_TRUE(session.WaitForText("alive-42")) << session.Screen();
  }
}

}  // namespace
}  // namespace lcnet::e2e
