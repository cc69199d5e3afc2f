// F7 of the real program on a terminal that is to show no graphics: the message, and the parts
// window back as it was, as often as F7 is pressed; the program still ends normally.
#include <gtest/gtest.h>

#include <fstream>

#include "program_screens_test_support.h"

namespace lcnet::e2e {
namespace {

constexpr const char* NoGraphics = "Needs Graphics card for graph";

TEST(GraphStart, F7WithoutGraphicsShowsTheMessageAndGivesThePartsWindowBackEveryTime) {
  TemporaryDirectory dir;
  std::ofstream(dir.Path() / "shunt.lad", std::ios::binary) << OneBranchFile;
  TmuxSession session(
      80, 25, KeepingExitCode(InDirectory(dir.Path(), Program("TERM=tmux-256color LCNET_GRAPHICS=none", "shunt"))));
  ASSERT_NO_FATAL_FAILURE(OpenThePartsWindow(session));
  const std::vector<std::string> partsWindow = WithoutClock(session.Lines());

  for (int visit = 0; visit < 2; ++visit) {
    session.SendKeys({"F7"});
    ASSERT_TRUE(session.WaitUntil([&] { return session.Row(25).find(NoGraphics) != std::string::npos; }))
        << session.Screen();
    session.SendKeys({"Escape"});
    ASSERT_TRUE(session.WaitUntil([&] { return WithoutClock(session.Lines()) == partsWindow; }))
        << session.Screen();
  }

  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("Exit to shell")) << session.Screen();
  session.SendText("y");
  EXPECT_EQ(WaitForExitCode(dir.Path()), 0) << session.Screen();
}

}  // namespace
}  // namespace lcnet::e2e
