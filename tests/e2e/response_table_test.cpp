// The response table of the real program on an 80 x 25 terminal: F9 on a loaded ladder, the
// dialogue on the title line, one range of rows, and the parts window back as it was after Esc.
#include <gtest/gtest.h>

#include <fstream>

#include "program_screens_test_support.h"

namespace lcnet::e2e {
namespace {

// Fifth-order Butterworth low-pass between 50 ohms with its 3 dB point at 1 MHz: shunt
// capacitors and series inductors of the normalised values 0.618, 1.618, 2, 1.618, 0.618.
constexpr const char* ButterworthFile =
    "5 5.00000000000000E+0001 5.00000000000000E+0001 1.00000000000000E+0006\r\n"
    "SHUNT A\r\n"
    " 1.96726328616693E-0009\r\n"
    "SERIES B\r\n"
    " 1.28759053700121E-0005\r\n"
    "SHUNT A\r\n"
    " 6.36619772367581E-0009\r\n"
    "SERIES B\r\n"
    " 1.28759053700121E-0005\r\n"
    "SHUNT A\r\n"
    " 1.96726328616693E-0009\r\n";

// The text of a list field that starts at the screen column (a row begins with the three bytes
// of the frame's vertical line), without the blanks after it.
std::string Field(const std::string& row, int column, int width) {
  if (row.size() < static_cast<std::size_t>(column + 1)) return {};
  std::string text = row.substr(column + 1, width);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

class ResponseTable : public ::testing::Test {
 protected:
  // Starts the program on the ladder file, passes the title screen and the file dialog and
  // waits for the parts window to take commands.
  void StartOnLadder() {
    std::ofstream(dir_.Path() / "lowpass.lad", std::ios::binary) << ButterworthFile;
    session_ = std::make_unique<TmuxSession>(80, 25,
                                             InDirectory(dir_.Path(), Program("TERM=tmux-256color", "lowpass")));
    ASSERT_NO_FATAL_FAILURE(OpenThePartsWindow(*session_));
    // The five branches are listed above the entry line.
    ASSERT_TRUE(session_->WaitUntil([&] { return session_->Row(11).rfind("║ 6", 0) == 0; })) << session_->Screen();
  }

  TemporaryDirectory dir_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(ResponseTable, F9TabulatesTheLoadedLadderAndEscBringsThePartsWindowBack) {
  StartOnLadder();
  const std::vector<std::string> partsWindow = WithoutClock(session_->Lines());

  session_->SendKeys({"F9"});
  ASSERT_TRUE(session_->WaitForTextAt("Use (R)adians or (H)ertz?", 1, 1)) << session_->Screen();
  EXPECT_EQ(session_->Row(25).rfind(" ESC to exit", 0), 0u);
  session_->SendText("hvn");
  ASSERT_TRUE(session_->WaitForTextAt("Input number of freqs", 2, 1)) << session_->Screen();
  EXPECT_EQ(session_->Row(3),
            "║  FREQ(Hz)     ATTEN(dB)   PHASE(Deg)    DELAY(Sec)    RET LOSS(dB)  VSWR     ║");
  session_->SendText("3");
  session_->SendKeys({"Enter"});
  ASSERT_TRUE(session_->WaitForTextAt("Start Frequency", 2, 1)) << session_->Screen();
  session_->SendText("500k");
  ASSERT_TRUE(session_->WaitForTextAt("Stop Frequency", 2, 1)) << session_->Screen();
  session_->SendText("1.5m");  // a typed m is mega here
  ASSERT_TRUE(session_->WaitUntil([&] { return Field(session_->Row(7), 5, 7) == "1.5M"; }))
      << session_->Screen();

  // At the 3 dB point half the power is reflected, and the five poles turn the phase by
  // 225 degrees.
  const std::string atCutoff = session_->Row(6);
  EXPECT_EQ(Field(atCutoff, 5, 7), "1M");
  EXPECT_EQ(Field(atCutoff, 17, 7), "3.0103");
  EXPECT_EQ(Field(atCutoff, 29, 7), "225");
  EXPECT_EQ(Field(atCutoff, 57, 7), "3.0103");
  EXPECT_EQ(Field(atCutoff, 70, 7), "5.8284");
  EXPECT_EQ(Field(session_->Row(5), 5, 7), "500k");
  EXPECT_EQ(Field(session_->Row(5), 17, 7), "0.004");
  EXPECT_EQ(Field(session_->Row(7), 17, 7), "17.683");
  ASSERT_TRUE(session_->WaitForTextAt("Input number of freqs", 2, 1)) << session_->Screen();

  session_->SendKeys({"Escape"});
  ASSERT_TRUE(session_->WaitUntil([&] { return WithoutClock(session_->Lines()) == partsWindow; }))
      << session_->Screen();
}

}  // namespace
}  // namespace lcnet::e2e
