/*
 * Tests the window layer on the scripted console's cells: limits first, then wrapping, line ends
 * and clearing. Small windows are used so that the cells beside them can show that nothing leaks
 * out.
 */
#include "ui/text_window.h"

#include "ui/screen_test_fixture.h"

namespace lcnet {
namespace {

using TextWindowTest = ScreenTest;

TEST_F(TextWindowTest, WindowsThatDoNotFitTheScreenAreIgnored) {
  SetTextWindow(10, 5, 20, 8);
  // Each one breaks a single limit: left, top, right and bottom off the screen, then left beyond
  // right and top beyond bottom.
  const TextRect rejected[] = {{0, 5, 20, 8}, {10, 0, 20, 8},  {10, 5, 81, 8},
                               {10, 5, 20, 26}, {21, 5, 20, 8}, {10, 9, 20, 8}};
  for (const TextRect& r : rejected) {
    SetTextWindow(r.left, r.top, r.right, r.bottom);
    const TextRect now = TextWindow();
    EXPECT_EQ(now.left, 10);
    EXPECT_EQ(now.top, 5);
    EXPECT_EQ(now.right, 20);
    EXPECT_EQ(now.bottom, 8);
  }
}

TEST_F(TextWindowTest, PositionsOutsideTheWindowAreIgnored) {
  SetTextWindow(10, 5, 20, 8);
  GotoXY(3, 2);
  // The window has 11 columns and 4 rows, so 12 and 5 are the first values too large, while (11,4)
  // below is still inside.
  const int outside[][2] = {{0, 1}, {1, 0}, {12, 1}, {1, 5}};
  for (const auto& p : outside) {
    GotoXY(p[0], p[1]);
    EXPECT_EQ(WhereX(), 3);
    EXPECT_EQ(WhereY(), 2);
  }
  GotoXY(11, 4);
  EXPECT_EQ(console.CursorColumn(), 20);
  EXPECT_EQ(console.CursorRow(), 8);
}

TEST_F(TextWindowTest, WritingWrapsAtTheRightEdgeAndScrollsPastTheBottom) {
  SetTextWindow(10, 5, 13, 6);
  SetTextAttribute(0x1F);
  WriteText("abcdef");
  // Four characters fill the first row and two go to the next; columns 9 and 14 lie outside the
  // window and stay blank.
  EXPECT_EQ(console.TextAt(9, 5, 6), " abcd ");
  EXPECT_EQ(console.TextAt(10, 6, 4), "ef  ");
  EXPECT_EQ(WhereX(), 3);
  EXPECT_EQ(WhereY(), 2);
  WriteText("gh");  // fills the window's last cell: the window scrolls up at once
  EXPECT_EQ(console.TextAt(10, 5, 4), "efgh");
  EXPECT_EQ(console.TextAt(10, 6, 4), "    ");
  EXPECT_EQ(console.AttrAt(10, 6), 0x1F);  // the new row in the current attribute
  EXPECT_EQ(console.TextAt(10, 4, 4), "    ");  // nothing outside the window moved
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 2);
}

TEST_F(TextWindowTest, LineEndsMoveToColumnOneOfTheNextRow) {
  SetTextWindow(5, 3, 30, 10);
  GotoXY(4, 2);
  WriteLine("one");
  WriteText("two");
  // Position (4,2) is screen column 8, row 4. The line end returns to the window's left edge,
  // column 5, and not to the column where the line began.
  EXPECT_EQ(console.TextAt(8, 4, 3), "one");
  EXPECT_EQ(console.TextAt(5, 5, 3), "two");
}

TEST_F(TextWindowTest, ClearingFillsWithTheCurrentAttribute) {
  SetTextWindow(5, 3, 8, 4);
  // Seven of the eight cells, as an eighth character would scroll the window.
  WriteText("xxxxxxx");
  SetTextAttribute(0x4F);
  GotoXY(2, 2);
  ClearToEndOfLine();
  EXPECT_EQ(console.TextAt(5, 4, 4), "x   ");
  // Only columns 6 to 8 are blanked in the new attribute; the cell before the cursor and the one
  // past the right edge keep theirs.
  EXPECT_EQ(console.AttrAt(5, 4), 0x07);
  EXPECT_EQ(console.AttrAt(8, 4), 0x4F);
  EXPECT_EQ(console.AttrAt(9, 4), 0x07);
  EXPECT_EQ(WhereX(), 2);
  ClearWindow();
  EXPECT_EQ(console.TextAt(5, 3, 4), "    ");
  EXPECT_EQ(console.AttrAt(5, 3), 0x4F);
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 1);
}

}  // namespace
}  // namespace lcnet
