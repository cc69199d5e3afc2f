// The real program under a shell with job control: stopped from outside while a graph is
// shown, it gives the terminal back to the shell; continued with fg, it shows the graph again.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>

#include "program_screens_test_support.h"

namespace lcnet::e2e {
namespace {

// Both conditions must hold in the same poll: more than 70 braille characters in the top row, out
// of 80 columns, show a drawn picture, and the prompt on row 25 shows that the graph screen is
// waiting for a key.
bool GraphShown(const TmuxSession& session) {
  return session.WaitUntil([&] {
    return BrailleCount(session.Row(1)) > 70 && session.Row(25).find(GraphPrompt) != std::string::npos;
  });
}

TEST(TerminalJobControl, StoppedWhileAGraphIsShownTheShellHasASaneTerminalAndFgShowsTheGraphAgain) {
  // Declared before the session, so it is destroyed after it: the tmux server is killed before its
  // working directory is removed.
  TemporaryDirectory dir;
  std::ofstream(dir.Path() / "shunt.lad", std::ios::binary) << OneBranchFile;
  // An interactive bash has job control, which the stop and fg below need; without startup files,
  // nothing there replaces the PS1 waited for.
  TmuxSession session(80, 25,
                      InDirectory(dir.Path(), "PS1=" + ShellQuote(std::string(ShellPrompt) + " ") +
                                                  " exec bash --norc --noprofile -i"));
  ASSERT_TRUE(session.WaitForText(ShellPrompt)) << session.Screen();
  session.SendText(Program("TERM=tmux-256color LCNET_GRAPHICS=text", "shunt"));
  session.SendKeys({"Enter"});
  ASSERT_NO_FATAL_FAILURE(OpenThePartsWindow(session));
  session.SendKeys({"F7"});
  ASSERT_TRUE(GraphShown(session)) << session.Screen();

  const int pid = session.FindProcess("lcnet");
  // FindProcess returns -1 for no match, and kill with -1 would signal every process the user may
  // signal.
  ASSERT_GT(pid, 0);
  // Unlike SIGSTOP, SIGTSTP can be caught, so a program can restore the terminal before it stops.
  ASSERT_EQ(::kill(pid, SIGTSTP), 0);
  ASSERT_TRUE(session.WaitForText("Stopped")) << session.Screen();
  EXPECT_EQ(BrailleCount(session.Screen()), 0) << "the graph is still shown:\n" << session.Screen();
  // The rename makes modes.txt appear only once stty has finished writing.
  session.SendText("stty -a > modes.part; mv modes.part modes.txt");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(dir.Path() / "modes.txt"); })) << session.Screen();
  ExpectSaneModes(dir.Path() / "modes.txt");

  session.SendText("fg");
  session.SendKeys({"Enter"});
  EXPECT_TRUE(GraphShown(session)) << "the graph was not shown again:\n" << session.Screen();
  session.SendKeys({"Escape"});
  EXPECT_TRUE(session.WaitUntil([&] { return session.Row(25).rfind(CommandPrompt, 0) == 0; })) << session.Screen();
}

}  // namespace
}  // namespace lcnet::e2e
