/*
 * Checks the copying of screen rectangles and the scrolling of the current window, using short row
 * labels in columns 1 to 5 to show where each row ended up. The cases concentrate on overlaps, on
 * arguments to be ignored and on cells just outside the moved area.
 */
#include "ui/screen_rect.h"

#include "ui/screen_test_fixture.h"
#include "ui/text_window.h"
#include "ui/window_scroll.h"
#include "ui/window_layout.h"

namespace lcnet {
namespace {

class ScreenRectTest : public ScreenTest {
 protected:
  // Rows 1..10 start with "row01".."row10" in columns 1..5.
  ScreenRectTest() {
    for (int row = 1; row <= 10; ++row) {
      GotoXY(1, row);
      // The zero keeps every label five characters long, the width that Start reads.
      WriteText("row" + std::string(row < 10 ? "0" : "") + std::to_string(row));
    }
  }
  std::string Start(int row) { return console.TextAt(1, row, 5); }
};

TEST_F(ScreenRectTest, MovesOverlappingRectanglesUpAndDown) {
  MoveScreenRect(1, 3, 5, 6, 1, 2);  // up by one: rows 3..6 to 2..5
  EXPECT_EQ(Start(2), "row03");
  EXPECT_EQ(Start(5), "row06");
  EXPECT_EQ(Start(6), "row06");
  // Rows 4 and 5 are both source and destination. Copied from the top down, row 7 would end as
  // "row04" instead of "row06".
  MoveScreenRect(1, 2, 5, 5, 1, 4);  // down by two: rows 2..5 to 4..7
  EXPECT_EQ(Start(4), "row03");
  EXPECT_EQ(Start(5), "row04");
  EXPECT_EQ(Start(7), "row06");
  EXPECT_EQ(Start(8), "row08");
}

TEST_F(ScreenRectTest, MovesWithinARowBothWays) {
  // Columns 3 to 5 overlap: a plain left-to-right copy would repeat "ro" instead of giving
  // "rorow01".
  MoveScreenRect(1, 1, 5, 1, 3, 1);
  EXPECT_EQ(console.TextAt(1, 1, 7), "rorow01");
  MoveScreenRect(3, 2, 5, 2, 1, 2);
  EXPECT_EQ(console.TextAt(1, 2, 5), "w0202");
}

TEST_F(ScreenRectTest, IgnoresRectanglesOffTheScreenOrOutOfOrder) {
  const ScreenImage before = console.Cells();
  // In turn: a destination reaching column 82, a source reaching row 26, left and right swapped,
  // and a destination reaching row 26.
  MoveScreenRect(1, 1, 5, 1, 78, 1);
  MoveScreenRect(1, 20, 5, 26, 1, 1);
  MoveScreenRect(5, 1, 1, 1, 10, 1);
  MoveScreenRect(1, 1, 5, 2, 1, 25);
  EXPECT_EQ(console.Cells(), before);
}

struct ScrollCase {
  int direction;
  int count;
  const char* rows[6];  // rows 3..8 after scrolling the window of rows 4..7
};

class ScrollWindowTest : public ScreenRectTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollWindowTest, ScrollsOrClearsTheCurrentWindowOnly) {
  constexpr WindowLayout Area{1, 4, 4, 5, 5, NoFrame};
  OpenWindow(Area);
  SetTextAttribute(0x1F);
  ScrollWindow(GetParam().direction, GetParam().count);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Start(3 + i), GetParam().rows[i]) << "row " << 3 + i;
  EXPECT_EQ(console.TextAt(6, 5, 1), " ");
  EXPECT_EQ(CurrentWindow, Area);
  EXPECT_EQ(console.CursorColumn(), 1);
  EXPECT_EQ(console.CursorRow(), 4);
}

// Scrolling up by 3 leaves only row07, now in row 4. A count of 0, a count above the window's four
// rows and a direction that is neither constant each clear the whole window; rows 3 and 8 around
// it stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollWindowTest,
    ::testing::Values(
        ScrollCase{ScrollUp, 1, {"row03", "row05", "row06", "row07", "     ", "row08"}},
        ScrollCase{ScrollUp, 3, {"row03", "row07", "     ", "     ", "     ", "row08"}},
        ScrollCase{ScrollDown, 2, {"row03", "     ", "     ", "row04", "row05", "row08"}},
        ScrollCase{ScrollUp, 0, {"row03", "     ", "     ", "     ", "     ", "row08"}},
        ScrollCase{ScrollDown, 9, {"row03", "     ", "     ", "     ", "     ", "row08"}},
        ScrollCase{1, 2, {"row03", "     ", "     ", "     ", "     ", "row08"}}),
    [](const auto& info) {
      const int direction = info.param.direction;
      const std::string way = direction == ScrollUp     ? "Up"
                              : direction == ScrollDown ? "Down"
                                                        : "Direction" + std::to_string(direction);
      return way + "By" + std::to_string(info.param.count);
    });

TEST_F(ScreenRectTest, ScrollClearsInTheCurrentAttribute) {
  OpenWindow(FullScreen);
  SetTextAttribute(0x1F);
  ScrollWindow(ScrollUp, 1);
  EXPECT_EQ(console.AttrAt(40, 25), 0x1F);
  // Row 24 holds the old row 25, which moved with its own attribute; only the freed row takes the
  // current one.
  EXPECT_EQ(console.AttrAt(40, 24), 0x07);
  EXPECT_EQ(Start(1), "row02");
}

}  // namespace
}  // namespace lcnet
