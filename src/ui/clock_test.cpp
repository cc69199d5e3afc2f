/*
 * Tests the clock on a scripted console whose time is set or advanced by Sleep: the texts, their
 * place and colours, the caller's state afterwards, and when a redraw happens.
 */
#include "ui/clock.h"

#include "ui/screen_test_fixture.h"
#include "ui/text_window.h"
#include "ui/window_layout.h"

namespace lcnet {
namespace {

using ClockTest = ScreenTest;

struct ClockCase {
  LocalTime time;
  const char* date;
  const char* clock;
};

TEST_F(ClockTest, DateAndTimeTexts) {
  const ClockCase cases[] = {
      {{2024, 3, 5, 9, 5, 7}, "MAR 5, 2024", "09:05:07"},
      {{1999, 12, 31, 23, 59, 59}, "DEC 31, 1999", "23:59:59"},
      {{2025, 1, 10, 0, 0, 0}, "JAN 10, 2025", "00:00:00"},
  };
  for (const ClockCase& c : cases) {
    console.SetTime(c.time);
    EXPECT_EQ(DateText(), c.date);
    EXPECT_EQ(TimeText(), c.clock);
  }
}

TEST_F(ClockTest, DrawsTimeAtColumn58AndTheDateEndingAtColumn78) {
  console.SetTime({2024, 9, 30, 14, 2, 9});
  // A window, cursor and colour unlike the clock's own, so that the checks at the end show they
  // were put back.
  OpenWindow(HelpBox);
  GotoXY(3, 4);
  SetColour(0);
  UpdateClock();
  EXPECT_EQ(console.TextAt(57, 1, 24), " 14:02:09 SEP 30, 2024  ");
  EXPECT_EQ(console.AttrAt(58, 1), 0x0F);
  // The blank between time and date has the clock area's colour; the date itself, from column 67,
  // has colour index 7.
  EXPECT_EQ(console.AttrAt(66, 1), 0x0F);
  EXPECT_EQ(console.AttrAt(67, 1), 0x07);
  EXPECT_EQ(console.AttrAt(78, 1), 0x07);
  EXPECT_EQ(CurrentWindow, HelpBox);
  EXPECT_EQ(WhereX(), 3);
  EXPECT_EQ(WhereY(), 4);
  EXPECT_EQ(TextAttribute(), 0x4F);
}

TEST_F(ClockTest, RedrawsOnlyWhenTheSecondChanges) {
  UpdateClock();
  // The planted 'x' shows whether the clock was drawn: it stays while the second is the same and
  // is overwritten by a redraw.
  console.Cells()[Console::CellOffset(58, 1)] = 'x';
  console.Sleep(400);
  UpdateClock();  // 10:20:30.4: the same second
  EXPECT_EQ(console.CharAt(58, 1), 'x');
  console.Sleep(600);
  UpdateClock();
  EXPECT_EQ(console.TextAt(58, 1, 8), "10:20:31");
  // The second has not changed here, so only the forgotten text can make the clock draw again.
  ResetClock();
  console.Cells()[Console::CellOffset(58, 1)] = 'x';
  UpdateClock();
  EXPECT_EQ(console.CharAt(58, 1), '1');
}

}  // namespace
}  // namespace lcnet
