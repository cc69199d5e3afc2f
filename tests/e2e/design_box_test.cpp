// The design box of the real program: Ctrl+G in the parts window, a Chebyshev low-pass
// asked for in its fields, and the ladder saved with F2 is the one the batch command writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "program_screens_test_support.h"

namespace lcnet::e2e {
namespace {

TEST(DesignBox, CtrlGDesignsTheLadderThatTheBatchCommandWrites) {
  TemporaryDirectory dir;
  std::ofstream(dir.Path() / "one.lad", std::ios::binary) << OneBranchFile;
  TmuxSession session(80, 25, InDirectory(dir.Path(), Program("TERM=tmux-256color", "one")));
  ASSERT_NO_FATAL_FAILURE(OpenTheFileDialog(session));
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitUntil([&] { return session.Row(25).rfind(CommandPrompt, 0) == 0; })) << session.Screen();
  session.SendKeys({"C-g"});
  ASSERT_TRUE(Shows(session, "Filter Design")) << session.Screen();
  // Chebyshev, low-pass, order 5, the cut-off the ladder's Q freq (1 MHz), a ripple of 0.5 dB.
  session.SendKeys({"Space", "Enter", "Enter", "Enter", "Enter", "BSpace", "BSpace", "BSpace"});
  session.SendText("0.5");
  session.SendKeys({"Enter", "Enter", "Enter", "Enter", "Enter"});
  ASSERT_TRUE(Gone(session, "Filter Design")) << session.Screen();
  ASSERT_TRUE(Shows(session, "C=5.4296nF")) << session.Screen();
  EXPECT_NE(session.Row(6).find("L=9.7851uH"), std::string::npos) << session.Screen();
  session.SendKeys({"F2"});
  const std::filesystem::path written = dir.Path() / "batch.lad";
  ASSERT_EQ(std::system((ShellQuote(LCNET_BINARY) +
                         " --design chebyshev --response lowpass --order 5 --ripple 0.5 --cutoff 1M > " +
                         ShellQuote(written.string()))
                            .c_str()),
            0);
  const std::string batch = ReadFile(written);
  ASSERT_FALSE(batch.empty());
  EXPECT_TRUE(session.WaitUntil([&] { return ReadFile(dir.Path() / "one.lad") == batch; })) << ReadFile(dir.Path() / "one.lad");
}

}  // namespace
}  // namespace lcnet::e2e
