/*
 * Checks the layout operations by reading back console cells. Writes take window positions while
 * the console is read at screen positions, so expected cells are the layout's origin plus the
 * position minus 1. Expected attributes follow from the layout's colour index, such as 0x70 for
 * index 4.
 */
#include "ui/window_layout.h"

#include <utility>

#include "ui/screen_test_fixture.h"
#include "ui/text_window.h"

namespace lcnet {
namespace {

using WindowLayoutTest = ScreenTest;

TEST_F(WindowLayoutTest, OpenWindowSetsColourWindowAndCursorWithoutDrawing) {
  OpenWindow(ListArea);
  EXPECT_EQ(CurrentWindow, ListArea);
  EXPECT_EQ(TextAttribute(), 0x0B);
  EXPECT_EQ(console.CursorColumn(), 2);
  EXPECT_EQ(console.CursorRow(), 5);
  // The cell still has its earlier attribute although index 5 is now in force, so opening drew
  // nothing.
  EXPECT_EQ(console.AttrAt(2, 5), 0x07);
}

TEST_F(WindowLayoutTest, DrawFrameOfMainFrameLeavesTheWindowOverTheFrame) {
  DrawFrame(MainFrame);
  EXPECT_EQ(console.TextAt(1, 2, 3), "\xC9\xCD\xCD");
  EXPECT_EQ(console.CharAt(80, 2), 0xBB);
  EXPECT_EQ(console.CharAt(1, 13), 0xBA);
  EXPECT_EQ(console.CharAt(80, 13), 0xBA);
  EXPECT_EQ(console.CharAt(2, 13), ' ');
  EXPECT_EQ(console.CharAt(1, 24), 0xC8);
  EXPECT_EQ(console.CharAt(80, 24), 0xBC);
  // The frame covers rows 2 to 24 (2 + 23 - 1), so row 25 stays blank.
  EXPECT_EQ(console.CharAt(1, 25), ' ');
  EXPECT_EQ(console.AttrAt(40, 24), 0x0E);
  EXPECT_EQ(CurrentWindow, MainFrame);
  // Window position (1,1) is screen cell (1,2), so the X replaces the frame's corner.
  WriteAt("X", 7, 1, 1);
  EXPECT_EQ(console.CharAt(1, 2), 'X');
}

TEST_F(WindowLayoutTest, ShowWindowClearsInItsColourAndDrawsASingleFrame) {
  ShowWindow(HelpBox);
  EXPECT_EQ(console.CharAt(10, 3), 0xDA);
  EXPECT_EQ(console.CharAt(52, 3), 0xBF);
  EXPECT_EQ(console.CharAt(10, 20), 0xC0);
  EXPECT_EQ(console.CharAt(52, 20), 0xD9);
  EXPECT_EQ(console.CharAt(11, 20), 0xC4);
  EXPECT_EQ(console.CharAt(52, 10), 0xB3);
  EXPECT_EQ(console.AttrAt(30, 10), 0x70);
  // One column past the right edge, 10 + 43 - 1 = 52.
  EXPECT_EQ(console.AttrAt(53, 10), 0x07);
}

TEST_F(WindowLayoutTest, ShowWindowWithPutsEachTextAtItsPlaceInTheWindowColourOnFrameRowsToo) {
  WriteAt("x", 2, 30, 25);  // another colour in use before
  constexpr PlacedText texts[] = {{13, 1, " Title "}, {3, 4, "a line"}, {12, 18, " Esc "}};
  ShowWindowWith(HelpBox, texts);
  // Column 13, row 1 of a window at (10,3) is screen cell (22,3).
  EXPECT_EQ(console.TextAt(22, 3, 7), " Title ");
  EXPECT_EQ(console.CharAt(21, 3), 0xC4);  // the frame around the title
  EXPECT_EQ(console.TextAt(12, 6, 6), "a line");
  EXPECT_EQ(console.TextAt(21, 20, 5), " Esc ");
  for (const auto& [column, row] : {std::pair{22, 3}, std::pair{12, 6}, std::pair{21, 20}}) {
    EXPECT_EQ(console.AttrAt(column, row), 0x70) << column << ',' << row;
  }
  EXPECT_EQ(CurrentWindow, HelpBox);
  EXPECT_EQ(TextAttribute(), 0x70);
}

TEST_F(WindowLayoutTest, ClearInteriorClearsInsideTheFrameInColour7) {
  ShowWindow(HelpBox);
  // Screen cell (11,4), the first one inside the frame.
  WriteAt("text", 4, 2, 2);
  ClearInterior(HelpBox);
  EXPECT_EQ(console.TextAt(11, 4, 4), "    ");
  EXPECT_EQ(console.AttrAt(11, 4), 0x07);
  EXPECT_EQ(console.CharAt(10, 3), 0xDA);
  EXPECT_EQ(console.AttrAt(10, 3), 0x70);
  EXPECT_EQ(CurrentWindow, HelpBox);
}

TEST_F(WindowLayoutTest, ClearInteriorOfAOneRowLayoutClearsTheWindowOpenBefore) {
  OpenWindow(ClockArea);
  WriteXY("12:00:00", 1, 1);
  // The interior of this layout would run from row 26 to row 24, so the clock's window stays in
  // force and is the one cleared.
  ClearInterior(PromptLine);
  EXPECT_EQ(console.TextAt(58, 1, 8), "        ");
  EXPECT_EQ(CurrentWindow, PromptLine);
}

TEST_F(WindowLayoutTest, WritesAreCutTo80AndPutTheWindowColourBack) {
  OpenWindow(FullScreen);
  // The 80 characters kept fill row 3 exactly.
  WriteAt(std::string(85, 'a'), 0, 1, 3);
  EXPECT_EQ(console.AttrAt(80, 3), 0x4F);
  EXPECT_EQ(console.CharAt(1, 4), ' ');  // the wrapped cursor wrote nothing more
  EXPECT_EQ(TextAttribute(), 0x07);
  WriteXY("b", 5, 6);
  EXPECT_EQ(console.AttrAt(5, 6), 0x07);
  // The cursor stands at (6,6), just after the b.
  WriteAt("c", 3, 200, 7);  // ignored position: written where the cursor stands
  EXPECT_EQ(console.CharAt(6, 6), 'c');
}

}  // namespace
}  // namespace lcnet
