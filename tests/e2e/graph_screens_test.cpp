// The graph screens of the real program in tmux with the text presenter: a frequency graph set
// up with F7 to its marker read-out, the marker moved, the settings saved with F2 and offered
// on the next F7, a transient graph, and every Esc back to an untouched parts window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "program_screens_test_support.h"

namespace lcnet::e2e {
namespace {

class GraphScreens : public ::testing::Test {
 protected:
  GraphScreens()
      : session(80, 25,
                InDirectory(dir.Path(), AfterGo(Program("TERM=tmux-256color LCNET_GRAPHICS=text", "shunt")))) {}

  void SetUp() override {
    std::ofstream(dir.Path() / "shunt.lad", std::ios::binary) << OneBranchFile;
    Go(dir.Path());
    ASSERT_NO_FATAL_FAILURE(OpenThePartsWindow(session));
    partsWindow = session.Cells();
  }

  void ExpectPartsWindowBack() const {
    EXPECT_TRUE(session.WaitUntil([&] { return SameBelowTheTitle(session.Cells(), partsWindow); }))
        << session.Screen();
  }

  TemporaryDirectory dir;
  TmuxSession session;
  ScreenCells partsWindow;
};

TEST_F(GraphScreens, FrequencyGraphToTheMarkerThenSavedAndOfferedAgain) {
  ASSERT_NO_FATAL_FAILURE(AskForFrequencyGraph(session, "a", "1k", "10k"));
  ASSERT_TRUE(Shows(session, "Atten ")) << session.Screen();
  EXPECT_TRUE(Shows(session, "Start 1.0kHz")) << session.Screen();
  EXPECT_TRUE(Shows(session, "Freq 5.4")) << session.Screen();
  session.SendKeys({"End"});
  EXPECT_TRUE(Shows(session, "Freq 9.9")) << session.Screen();
  // Ctrl+Up raises the trace ten pixels: the offset label appears; Ctrl+Down takes it away.
  session.SendKeys({"C-Up"});
  EXPECT_TRUE(Shows(session, "Offset ")) << session.Screen();
  session.SendKeys({"C-Down"});
  EXPECT_TRUE(Gone(session, "Offset ")) << session.Screen();
  session.SendKeys({"F2"});
  EXPECT_TRUE(session.WaitUntil([&] {
    return std::filesystem::exists(dir.Path() / "shunt.GRF") &&
           std::filesystem::file_size(dir.Path() / "shunt.GRF") == 40;
  }));
  session.SendKeys({"Escape"});
  ExpectPartsWindowBack();

  session.SendKeys({"F7"});
  ASSERT_TRUE(Shows(session, "(F)requency or (T)ransient")) << session.Screen();
  session.SendText("f");
  ASSERT_TRUE(Shows(session, "Use Previous Settings, Y/N ?")) << session.Screen();
  session.SendText("y");
  EXPECT_TRUE(Shows(session, "Freq 9.9")) << session.Screen();  // the marker where it was saved
  session.SendKeys({"Escape"});
  ExpectPartsWindowBack();
}

TEST_F(GraphScreens, TransientGraphAndEscBack) {
  session.SendKeys({"F7"});
  ASSERT_TRUE(Shows(session, "(F)requency or (T)ransient")) << session.Screen();
  session.SendText("t");
  ASSERT_TRUE(Shows(session, "Use Radians(R), or Hertz(H)")) << session.Screen();
  session.SendText("h");
  ASSERT_TRUE(Shows(session, "Plot (I)mpulse")) << session.Screen();
  session.SendText("s");
  ASSERT_TRUE(Shows(session, "Input Bandwidth")) << session.Screen();
  session.SendText("100M");
  ASSERT_TRUE(Shows(session, "Choose (C)oarse")) << session.Screen();
  session.SendText("c");
  ASSERT_TRUE(Shows(session, "Enter Start Time")) << session.Screen();
  session.SendText("0 ");
  ASSERT_TRUE(Shows(session, "Enter Stop Time")) << session.Screen();
  session.SendText("200n");
  EXPECT_TRUE(Shows(session, "Amp ")) << session.Screen();
  EXPECT_TRUE(Shows(session, "Time ")) << session.Screen();
  session.SendKeys({"Escape"});
  ExpectPartsWindowBack();
}

}  // namespace
}  // namespace lcnet::e2e
