// F7 of the real program on a terminal that is to show no graphics: the message, and the parts
// window back as it was, as often as F7 is pressed; the program still ends normally.
#include <gtest/gtest.h>

#include <fstream>

#include "tmux_session.h"

namespace lcnet::e2e {
namespace {

constexpr const char* FilePrompt =
    "Enter [Path] Filename[.ext]  F3 - Directory  F8 - Change Directory  Esc - Quit";
constexpr const char* CommandPrompt =
    "F1-Help F2-Save F4-Notes F5-Switch F6-Print F7-Graph F8-New F9-Calc   ESC-Quit";
constexpr const char* NoGraphics = "Needs Graphics card for graph";

constexpr const char* OneBranchFile =
    "1 5.00000000000000E+0001 5.00000000000000E+0001 1.00000000000000E+0006\r\n"
    "SHUNT A\r\n"
    " 1.00000000000000E-0009\r\n";

// Everything but the clock in the top right corner.
std::vector<std::string> WithoutClock(std::vector<std::string> lines) {
  if (!lines.empty()) {
    std::string& title = lines[0];
    title = title.substr(0, 50);
    title.erase(title.find_last_not_of(' ') + 1);
  }
  return lines;
}

TEST(GraphStart, F7WithoutGraphicsShowsTheMessageAndGivesThePartsWindowBackEveryTime) {
  TemporaryDirectory dir;
  std::ofstream(dir.Path() / "shunt.lad", std::ios::binary) << OneBranchFile;
  TmuxSession session(80, 25,
                      KeepingExitCode("cd " + ShellQuote(dir.Path().string()) +
                                      " && TERM=tmux-256color LCNET_GRAPHICS=none " +
                                      ShellQuote(LCNET_BINARY) + " shunt"));
  ASSERT_TRUE(session.WaitForTextAt("╔", 1, 1)) << session.Screen();
  session.SendKeys({"F1"});
  ASSERT_TRUE(session.WaitForTextAt(FilePrompt, 1, 25)) << session.Screen();
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitUntil([&] { return session.Row(25).rfind(CommandPrompt, 0) == 0; }))
      << session.Screen();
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
  ASSERT_TRUE(session.WaitForText("Exit to DOS")) << session.Screen();
  session.SendText("y");
  EXPECT_EQ(WaitForExitCode(dir.Path()), 0) << session.Screen();
}

}  // namespace
}  // namespace lcnet::e2e
