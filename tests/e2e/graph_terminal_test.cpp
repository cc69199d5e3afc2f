// Graphs of the real program on a text terminal (tmux): F7 shows the plot frame as braille
// dots with the prompt as real characters; Esc gives the parts window back cell for cell;
// a signal while the graphs are shown leaves a sane terminal.
#include <gtest/gtest.h>
#include <string.h>
#include <signal.h>

#include <fstream>

#include "program_screens_test_support.h"

namespace lcnet::e2e {
namespace {

// Runs the program on the one-branch ladder once Go is called. `graphics` is LCNET_GRAPHICS
// (empty: unset, the terminal multiplexer chooses the text presenter).
std::string Command(const TemporaryDirectory& dir, const std::string& graphics) {
  std::ofstream(dir.Path() / "shunt.lad", std::ios::binary) << OneBranchFile;
  const std::string settings = graphics.empty() ? "" : "LCNET_GRAPHICS=" + graphics + " ";
  return InDirectory(dir.Path(), AfterGo(Program(settings + "TERM=tmux-256color", "shunt")));
}

void StartAndOpenThePartsWindow(const TmuxSession& session, const TemporaryDirectory& dir) {
  Go(dir.Path());
  ASSERT_NO_FATAL_FAILURE(OpenThePartsWindow(session));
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
  ASSERT_NO_FATAL_FAILURE(StartAndOpenThePartsWindow(session, dir));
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
  ASSERT_NO_FATAL_FAILURE(StartAndOpenThePartsWindow(session, dir));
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
  for (const int signal : {SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM, SIGQUIT}) {
    SCOPED_TRACE(::strsignal(signal));
    TemporaryDirectory dir;
    TmuxSession session(80, 25, ThenAShell(Command(dir, "text")));
    ASSERT_NO_FATAL_FAILURE(StartAndOpenThePartsWindow(session, dir));
    ShowTheGraphScreen(session);
    const int pid = session.FindProcess("lcnet");
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, signal), 0);
    ASSERT_TRUE(session.WaitForText(ShellPrompt)) << session.Screen();
    EXPECT_EQ(WaitForExitCode(dir.Path()), 128 + signal);
    EXPECT_EQ(BrailleCount(session.Screen()), 0) << "the graphs are still shown:\n" << session.Screen();
    ExpectSaneTerminal(session, dir.Path());
  }
}

}  // namespace
}  // namespace lcnet::e2e
