// The real program on a real terminal: the terminal is given back sane on every way out,
// and a terminal smaller than the screen shows a notice until it is enlarged.
#include <gtest/gtest.h>
#include <signal.h>

#include "program_screens_test_support.h"

namespace lcnet::e2e {
namespace {

// Runs the program in the pane once the file "go" exists (so that recording can start
// first), then keeps its exit code and the terminal modes it left, then offers a shell.
std::string RestoreScript(const TemporaryDirectory& dir) {
  return ThenAShell(InDirectory(dir.Path(), AfterGo(Program("TERM=xterm-256color"))));
}

struct SignalCase {
  const char* name;
  int signal;
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class SignalRestore : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalRestore, TerminalIsSaneAfterTheSignal) {
  TemporaryDirectory dir;
  TmuxSession session(80, 25, RestoreScript(dir));
  Go(dir.Path());
  ASSERT_TRUE(session.WaitForTextAt("\u2554", 1, 1)) << session.Screen();  // the title frame is up
  const int pid = session.FindProcess("lcnet");
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, GetParam().signal), 0);
  ExpectSaneTerminal(session, dir.Path());
  EXPECT_EQ(WaitForExitCode(dir.Path()), 128 + GetParam().signal);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalRestore,
                         ::testing::Values(SignalCase{"SIGTERM", SIGTERM}, SignalCase{"SIGHUP", SIGHUP},
                                           SignalCase{"SIGINT", SIGINT}, SignalCase{"SIGQUIT", SIGQUIT},
                                           SignalCase{"SIGPIPE", SIGPIPE}, SignalCase{"SIGUSR1", SIGUSR1},
                                           SignalCase{"SIGUSR2", SIGUSR2}, SignalCase{"SIGALRM", SIGALRM},
                                           SignalCase{"SIGVTALRM", SIGVTALRM}, SignalCase{"SIGPROF", SIGPROF},
                                           SignalCase{"SIGXCPU", SIGXCPU}, SignalCase{"SIGXFSZ", SIGXFSZ}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalRestore, LeavingThroughTheExitQuestionRestoresTheTerminalAndCursor) {
  TemporaryDirectory dir;
  TmuxSession session(80, 25, RestoreScript(dir));
  session.RecordOutput(dir.Path() / "output.bin");
  Go(dir.Path());
  ASSERT_TRUE(session.WaitForTextAt(PressAnyKey, 27, 24)) << session.Screen();
  session.SendKeys({"Space"});
  ASSERT_TRUE(session.WaitUntil([&] { return session.Row(25).rfind("Enter", 0) == 0; })) << session.Screen();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("(Y/N)?")) << session.Screen();
  session.SendKeys({"y"});
  ExpectSaneTerminal(session, dir.Path());
  EXPECT_EQ(WaitForExitCode(dir.Path()), 0);

  const std::string output = ReadFile(dir.Path() / "output.bin");
  // Hidden during the title, then the insert cursor (an underline), and at the end the
  // terminal's own shape again.
  EXPECT_NE(output.find("\x1b[?25l"), std::string::npos);
  const auto underline = output.find("\x1b[3 q");
  const auto reset = output.rfind("\x1b[0 q");
  ASSERT_NE(underline, std::string::npos);
  ASSERT_NE(reset, std::string::npos);
  EXPECT_LT(underline, reset);
}

TEST(TerminalSize, SmallTerminalShowsANoticeUntilItIsEnlarged) {
  TemporaryDirectory dir;
  TmuxSession session(60, 20, InDirectory(dir.Path(), Program("TERM=xterm-256color")));
  ASSERT_TRUE(session.WaitForText("80 x 25")) << session.Screen();
  EXPECT_NE(session.Screen().find("60 x 20"), std::string::npos) << session.Screen();

  session.Resize(80, 25);
  ASSERT_TRUE(session.WaitForTextAt(PressAnyKey, 27, 24)) << session.Screen();
  EXPECT_EQ(session.Screen().find("80 x 25"), std::string::npos) << session.Screen();

  // After each resize the whole screen is drawn again.
  session.Resize(79, 25);
  ASSERT_TRUE(session.WaitForText("79 x 25")) << session.Screen();
  EXPECT_EQ(session.Screen().find(PressAnyKey), std::string::npos) << session.Screen();
  session.Resize(80, 25);
  ASSERT_TRUE(session.WaitForTextAt(PressAnyKey, 27, 24)) << session.Screen();
  EXPECT_TRUE(session.WaitForTextAt(Title, 15, 10)) << session.Screen();
}

}  // namespace
}  // namespace lcnet::e2e
