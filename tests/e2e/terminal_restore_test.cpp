// The real program on a real terminal: the terminal is given back sane on every way out,
// and a terminal smaller than the screen shows a notice until it is enlarged.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <set>
#include <sstream>

#include "tmux_session.h"

namespace lcnet::e2e {
namespace {

constexpr const char* Title = " A Network Analysis Program for LC Ladder Filters";
constexpr const char* PressAnyKey = "Press any key to continue";
constexpr const char* ShellPrompt = "prompt>";  // as captured: without its trailing blank

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::set<std::string> Words(const std::string& text) {
  std::set<std::string> words;
  std::istringstream in(text);
  std::string word;
  while (in >> word) words.insert(word);
  return words;
}

// Runs the program in the pane once the file "go" exists (so that recording can start
// first), then keeps its exit code and the terminal modes it left, then offers a shell.
std::string RestoreScript(const TemporaryDirectory& dir) {
  return KeepingExitCode("cd " + ShellQuote(dir.Path().string()) +
                         " && while [ ! -e go ]; do sleep 0.01; done; TERM=xterm-256color " +
                         ShellQuote(LCNET_BINARY)) +
         "; stty -a > modes.txt; PS1=" + ShellQuote(std::string(ShellPrompt) + " ") + " exec sh -i";
}

void ExpectSaneTerminal(const TmuxSession& session, const TemporaryDirectory& dir) {
  ASSERT_TRUE(session.WaitForText(ShellPrompt)) << session.Screen();
  const auto modes = Words(ReadFile(dir.Path() / "modes.txt"));
  for (const char* mode : {"icanon", "echo", "isig", "icrnl", "opost"}) {
    EXPECT_TRUE(modes.count(mode)) << mode << " is off";
  }
  EXPECT_EQ(session.Screen().find("\u2554"), std::string::npos) << "the program's screen is still up";
  // Enter reaches the shell as a line end and the typing is echoed.
  session.SendText("echo alive-$((6*7))");
  session.SendKeys({"Enter"});
  EXPECT_TRUE(session.WaitForText("echo alive-$((6*7))\nalive-42")) << session.Screen();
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
  std::ofstream(dir.Path() / "go").close();
  ASSERT_TRUE(session.WaitForTextAt("\u2554", 1, 1)) << session.Screen();  // the title frame is up
  const int pid = session.FindProcess("lcnet");
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, GetParam().signal), 0);
  ExpectSaneTerminal(session, dir);
  EXPECT_EQ(WaitForExitCode(dir.Path()), 128 + GetParam().signal);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalRestore,
                         ::testing::Values(SignalCase{"SIGTERM", SIGTERM}, SignalCase{"SIGHUP", SIGHUP},
                                           SignalCase{"SIGINT", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalRestore, LeavingThroughTheExitQuestionRestoresTheTerminalAndCursor) {
  TemporaryDirectory dir;
  TmuxSession session(80, 25, RestoreScript(dir));
  session.RecordOutput(dir.Path() / "output.bin");
  std::ofstream(dir.Path() / "go").close();
  ASSERT_TRUE(session.WaitForTextAt(PressAnyKey, 27, 24)) << session.Screen();
  session.SendKeys({"Space"});
  ASSERT_TRUE(session.WaitUntil([&] { return session.Row(25).rfind("Enter", 0) == 0; })) << session.Screen();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("(Y/N)?")) << session.Screen();
  session.SendKeys({"y"});
  ExpectSaneTerminal(session, dir);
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
  TmuxSession session(60, 20,
                      "cd " + ShellQuote(dir.Path().string()) + " && TERM=xterm-256color exec " +
                          ShellQuote(LCNET_BINARY));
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
