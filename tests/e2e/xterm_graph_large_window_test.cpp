// The graph screen in an xterm window larger than the largest sixel image xterm shows (1000 x
// 1000 pixels unless set otherwise): xterm shows nothing of a larger image and next to
// nothing of a band of six rows that passes that height, so the picture is made as large as
// xterm shows, in whole bands, and is there whole, the frame's bottom line included.
#include "xterm_session.h"

namespace lcnet::e2e {
namespace {

using XtermLargeWindow = XtermSession;

// The lowest pixel row of the frame's longest side and the lowest row that is white across
// most of the picture's width: the frame's bottom line ends its sides.
struct FrameBottom {
  int sideEnd = -1;
  int lineRow = -1;
};

FrameBottom FindFrameBottom(const Picture& p, const Area& area, int lineLength) {
  FrameBottom found;
  int sideColumn = -1, sideLength = 0;
  for (int x = area.x; x < area.x + area.width && x < p.width; ++x) {
    int length = 0;
    for (int y = area.y; y < area.y + area.height && y < p.height; ++y) length += p.Pure(x, y, 255);
    if (length > sideLength) {
      sideLength = length;
      sideColumn = x;
    }
  }
  if (sideColumn < 0) return found;
  for (int y = area.y; y < area.y + area.height && y < p.height; ++y) {
    if (p.Pure(sideColumn, y, 255)) found.sideEnd = y;
    int length = 0;
    for (int x = area.x; x < area.x + area.width && x < p.width; ++x) length += p.Pure(x, y, 255);
    if (length >= lineLength) found.lineRow = y;
  }
  return found;
}

TEST_F(XtermLargeWindow, TheGraphScreenIsShownWholeAsLargeAsXtermShowsIt) {
  ASSERT_TRUE(StartDisplay("1400x1200"));
  TemporaryDirectory dir;
  const std::string run = RunOnTheOneBranchLadder(dir.Path(), "TERM=xterm-256color ");
  const Area window = StartXterm(run, dir.Path() / "received.log", "200x80+0+0");
  ASSERT_GT(window.width, 1000) << "the window is not larger than xterm's largest image";
  ASSERT_GT(window.height, 1000) << "the window is not larger than xterm's largest image";
  constexpr int Rows = 80;
  OpenThePartsWindow();

  Key("F7");
  Picture shot;
  FrameBottom bottom;
  const bool whole = WaitForPicture(
      [&](const Picture& p) {
        const Seen seen = Look(p, window, Rows);
        // The empty plot area is black; the frame's top runs nearly across the picture.
        if (seen.black < 900L * 900 || seen.longestRow < 900) return false;
        bottom = FindFrameBottom(p, window, 900);
        return bottom.lineRow >= 0 && bottom.sideEnd - bottom.lineRow <= 2;
      },
      shot);
  EXPECT_TRUE(whole) << "black " << Look(shot, window, Rows).black << ", longest white row "
                     << Look(shot, window, Rows).longestRow << ", the frame's side ends at " << bottom.sideEnd
                     << ", the lowest white line is at " << bottom.lineRow << " in a window of " << window.width
                     << " x " << window.height;

  Key("Escape");
  ASSERT_TRUE(WaitForPicture(
      [&](const Picture& p) {
        const Seen seen = Look(p, window, Rows);
        return seen.black == 0 && seen.white == 0;
      },
      shot))
      << "the picture was not removed";
  ASSERT_NO_FATAL_FAILURE(LeaveTheProgram(dir.Path()));
}

}  // namespace
}  // namespace lcnet::e2e
