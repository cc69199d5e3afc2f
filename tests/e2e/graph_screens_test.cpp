// The graph screens of the real program in tmux with the text presenter: a frequency graph set
// up with F7 to its marker read-out, the marker moved, the settings saved with F2 and offered
// on the next F7, a transient graph, and every Esc back to an untouched parts window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tmux_session.h"

namespace lcnet::e2e {
namespace {

constexpr const char* FilePrompt =
    "Enter [Path] Filename[.ext]  F3 - Directory  F8 - Change Directory  Esc - Quit";
constexpr const char* CommandPrompt =
    "F1-Help F2-Save F4-Notes F5-Switch F6-Print F7-Graph F8-New F9-Calc   ESC-Quit";

constexpr const char* OneBranchFile =
    "1 5.00000000000000E+0001 5.00000000000000E+0001 1.00000000000000E+0006\r\n"
    "SHUNT A\r\n"
    " 1.00000000000000E-0009\r\n";

bool SameBelowTheTitle(const ScreenCells& a, const ScreenCells& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t row = 1; row < a.size(); ++row) {
    if (a[row].size() != b[row].size()) return false;
    for (std::size_t column = 0; column < a[row].size(); ++column) {
      const ScreenCell& x = a[row][column];
      const ScreenCell& y = b[row][column];
      if (x.glyph != y.glyph || x.foreground != y.foreground || x.background != y.background) return false;
    }
  }
  return true;
}

class GraphScreens : public ::testing::Test {
 protected:
  GraphScreens()
      : session(80, 25,
                "cd " + ShellQuote(dir.Path().string()) +
                    " && while [ ! -e go ]; do sleep 0.01; done; TERM=tmux-256color LCNET_GRAPHICS=text exec " +
                    ShellQuote(LCNET_BINARY) + " shunt") {}

  void SetUp() override {
    std::ofstream(dir.Path() / "shunt.lad", std::ios::binary) << OneBranchFile;
    std::ofstream(dir.Path() / "go").close();
    ASSERT_TRUE(session.WaitForTextAt("\u2554", 1, 1)) << session.Screen();
    session.SendKeys({"F1"});
    ASSERT_TRUE(session.WaitForTextAt(FilePrompt, 1, 25)) << session.Screen();
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitUntil([&] { return session.Row(25).rfind(CommandPrompt, 0) == 0; }))
        << session.Screen();
    partsWindow = session.Cells();
  }

  bool Shows(const std::string& text) const { return session.WaitForText(text); }
  void ExpectPartsWindowBack() const {
    EXPECT_TRUE(session.WaitUntil([&] { return SameBelowTheTitle(session.Cells(), partsWindow); }))
        << session.Screen();
  }

  TemporaryDirectory dir;
  TmuxSession session;
  ScreenCells partsWindow;
};

TEST_F(GraphScreens, FrequencyGraphToTheMarkerThenSavedAndOfferedAgain) {
  session.SendKeys({"F7"});
  ASSERT_TRUE(Shows("(F)requency or (T)ransient")) << session.Screen();
  session.SendText("f");
  ASSERT_TRUE(Shows("Use Radians(R), or Hertz(H)")) << session.Screen();
  session.SendText("h");
  ASSERT_TRUE(Shows("Plot Atten(A)")) << session.Screen();
  session.SendText("a");
  ASSERT_TRUE(Shows("Enter Start Frequency")) << session.Screen();
  session.SendText("1k");
  ASSERT_TRUE(Shows("Enter Stop Frequency")) << session.Screen();
  session.SendText("10k");
  ASSERT_TRUE(Shows("Atten ")) << session.Screen();
  EXPECT_TRUE(Shows("Start 1.0kHz")) << session.Screen();
  EXPECT_TRUE(Shows("Freq 5.4")) << session.Screen();
  session.SendKeys({"End"});
  EXPECT_TRUE(Shows("Freq 9.9")) << session.Screen();
  // Ctrl+Up raises the trace ten pixels: the offset label appears; Ctrl+Down takes it away.
  session.SendKeys({"C-Up"});
  EXPECT_TRUE(Shows("Offset ")) << session.Screen();
  session.SendKeys({"C-Down"});
  EXPECT_TRUE(session.WaitUntil([&] { return session.Screen().find("Offset ") == std::string::npos; }))
      << session.Screen();
  session.SendKeys({"F2"});
  EXPECT_TRUE(session.WaitUntil([&] {
    return std::filesystem::exists(dir.Path() / "shunt.GRF") &&
           std::filesystem::file_size(dir.Path() / "shunt.GRF") == 40;
  }));
  session.SendKeys({"Escape"});
  ExpectPartsWindowBack();

  session.SendKeys({"F7"});
  ASSERT_TRUE(Shows("(F)requency or (T)ransient")) << session.Screen();
  session.SendText("f");
  ASSERT_TRUE(Shows("Use Previous Settings, Y/N ?")) << session.Screen();
  session.SendText("y");
  EXPECT_TRUE(Shows("Freq 9.9")) << session.Screen();  // the marker where it was saved
  session.SendKeys({"Escape"});
  ExpectPartsWindowBack();
}

TEST_F(GraphScreens, TransientGraphAndEscBack) {
  session.SendKeys({"F7"});
  ASSERT_TRUE(Shows("(F)requency or (T)ransient")) << session.Screen();
  session.SendText("t");
  ASSERT_TRUE(Shows("Use Radians(R), or Hertz(H)")) << session.Screen();
  session.SendText("h");
  ASSERT_TRUE(Shows("Plot (I)mpulse")) << session.Screen();
  session.SendText("s");
  ASSERT_TRUE(Shows("Input Bandwidth")) << session.Screen();
  session.SendText("100M");
  ASSERT_TRUE(Shows("Choose (C)oarse")) << session.Screen();
  session.SendText("c");
  ASSERT_TRUE(Shows("Enter Start Time")) << session.Screen();
  session.SendText("0 ");
  ASSERT_TRUE(Shows("Enter Stop Time")) << session.Screen();
  session.SendText("200n");
  EXPECT_TRUE(Shows("Amp ")) << session.Screen();
  EXPECT_TRUE(Shows("Time ")) << session.Screen();
  session.SendKeys({"Escape"});
  ExpectPartsWindowBack();
}

}  // namespace
}  // namespace lcnet::e2e
