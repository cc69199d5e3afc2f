// The graph screens of the real program in tmux with the text presenter: a frequency graph set
// up with F7 to its marker read-out, the marker moved, the settings saved with F2 and offered
// on the next F7, a transient graph, and every Esc back to an untouched parts window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "program_screens_test_support.h"

namespace lcnet::e2e {
namespace {

// The glyph of a row's first cell (rows from 1).
std::string ScreenCellsFirstGlyph(const ScreenCells& cells, int row) { return TmuxSession::CellAt(cells, 1, row).glyph; }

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
  EXPECT_TRUE(Shows(session, "Start 1.0kHz Stop 10.0kHz")) << session.Screen();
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

// With a bandwidth of 10 MHz the transient repeats every 160 us: a stop past it is refused
// with that time, and Esc asks for the stop again.
TEST_F(GraphScreens, ATransientStopPastTheLongestTimeIsRefused) {
  session.SendKeys({"F7"});
  ASSERT_TRUE(Shows(session, "(F)requency or (T)ransient")) << session.Screen();
  session.SendText("t");
  ASSERT_TRUE(Shows(session, "Use Radians(R), or Hertz(H)")) << session.Screen();
  session.SendText("h");
  ASSERT_TRUE(Shows(session, "Plot (I)mpulse")) << session.Screen();
  session.SendText("s");
  ASSERT_TRUE(Shows(session, "Input Bandwidth")) << session.Screen();
  session.SendText("10M");
  ASSERT_TRUE(Shows(session, "Choose (C)oarse")) << session.Screen();
  session.SendText("c");
  ASSERT_TRUE(Shows(session, "Enter Start Time")) << session.Screen();
  session.SendText("0 ");
  ASSERT_TRUE(Shows(session, "Enter Stop Time")) << session.Screen();
  session.SendText("400u");
  ASSERT_TRUE(Shows(session, "Longest time for this bandwidth 160uSec, Press Esc to continue")) << session.Screen();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(Shows(session, "Enter Stop Time : 0 ")) << session.Screen();
  session.SendText("100u");
  EXPECT_TRUE(Shows(session, "Stop 100uSec")) << session.Screen();
  EXPECT_TRUE(Shows(session, "Amp ")) << session.Screen();
  session.SendKeys({"Escape"});
  ExpectPartsWindowBack();
}

// The braille screen: the scale label, a character a row in the left margin, between the top
// line and the prompt line; the help box with its left border whole beside its lines; the
// bottom ticks back once the F8 prompt is left with Esc.
TEST_F(GraphScreens, SideLabelHelpBoxAndPromptLineOnTheBrailleScreen) {
  ASSERT_NO_FATAL_FAILURE(AskForFrequencyGraph(session, "a", "100k", "2M"));
  ASSERT_TRUE(Shows(session, "Atten ")) << session.Screen();
  ASSERT_TRUE(Gone(session, "Esc to abort")) << session.Screen();
  EXPECT_EQ(session.Row(1).rfind(" Start 100.0kHz Stop 2.0MHz", 0), 0u) << session.Screen();
  std::string label;
  for (int row = 24; row >= 2; --row) {
    const std::string first = ScreenCellsFirstGlyph(session.Cells(), row);
    if (first != " " && BrailleCount(first) == 0) label += first;
  }
  EXPECT_EQ(label, "Scale:10dB/div") << session.Screen();  // its blanks show the margin

  const std::string bottom = session.Row(25);
  session.SendKeys({"F8"});
  ASSERT_TRUE(Shows(session, "Enter new Scale Value")) << session.Screen();
  session.SendKeys({"Escape"});
  EXPECT_TRUE(session.WaitUntil([&] { return session.Row(25) == bottom; })) << session.Screen();

  session.SendKeys({"F1"});
  ASSERT_TRUE(Shows(session, "Control Commands")) << session.Screen();
  const ScreenCells cells = session.Cells();
  int top = 0, border = 0;
  for (int row = 1; row <= 25 && top == 0; ++row) {
    const std::size_t at = session.Row(row).find("Control Commands");
    if (at == std::string::npos) continue;
    top = row - 1;
    // The border is the cell before the title's first letter: count the cells before it.
    const std::string before = session.Row(row).substr(0, at);
    border = static_cast<int>(before.size()) - 2 * BrailleCount(before);
  }
  ASSERT_GT(top, 0) << session.Screen();
  const std::string more = "More - Pg Dn";
  int last = 0;
  for (int row = top; row <= 25; ++row) {
    if (session.Row(row).find(more) != std::string::npos) last = row;
  }
  ASSERT_GT(last, top) << session.Screen();
  for (int row = top + 1; row <= last; ++row) {
    EXPECT_EQ(BrailleCount(TmuxSession::CellAt(cells, border, row).glyph), 1) << "row " << row << "\n"
                                                                              << session.Screen();
  }
  session.SendKeys({"Escape"});
  ASSERT_TRUE(Gone(session, "Control Commands")) << session.Screen();
  session.SendKeys({"Escape"});
  ExpectPartsWindowBack();
}

}  // namespace
}  // namespace lcnet::e2e
