/*
 * Moves rectangles of character cells within the console's cell array and scrolls the current
 * window with them. ScrollWindow shifts the rows that stay, clears the freed ones through a
 * narrowed text window, and reopens the window it found.
 */
#include "shell/screen_rect.h"

#include <algorithm>
#include <cstring>

#include "platform/console.h"
#include "shell/text_window.h"
#include "shell/window_layout.h"

namespace lcnet {

namespace {

bool OnScreen(int left, int top, int right, int bottom) {
  return left >= 1 && top >= 1 && right <= ScreenColumns && bottom <= ScreenRows && left <= right &&
         top <= bottom;
}

void ClearRows(int left, int right, int top, int bottom) {
  SetTextWindow(left, top, right, bottom);
  ClearWindow();
}

}  // namespace

void MoveScreenRect(int left, int top, int right, int bottom, int destinationLeft,
                    int destinationTop) {
  const int width = right - left + 1;
  const int height = bottom - top + 1;
  // A rectangle that is empty or would leave the screen at either place is not moved at all,
  // rather than clipped.
  if (!OnScreen(left, top, right, bottom) ||
      !OnScreen(destinationLeft, destinationTop, destinationLeft + width - 1,
                destinationTop + height - 1)) {
    return;
  }
  std::uint8_t* cells = TheConsole().Cells().data();
  auto copyRow = [&](int i) {
    // memmove copies each run safely whichever way it overlaps itself.
    std::memmove(cells + Console::CellOffset(destinationLeft, destinationTop + i),
                 cells + Console::CellOffset(left, top + i), static_cast<std::size_t>(width) * 2);
  };
  // Moving up copies from the top row, moving down from the bottom row, so that no source row is
  // overwritten before it is read.
  if (destinationTop < top) {
    for (int i = 0; i < height; ++i) copyRow(i);
  } else {
    for (int i = height - 1; i >= 0; --i) copyRow(i);
  }
}

void ScrollWindow(int direction, int count) {
  const WindowLayout kept = CurrentWindow;
  const int left = kept.left;
  const int top = kept.top;
  const int right = kept.left + kept.width - 1;
  const int bottom = kept.top + kept.height - 1;
  // A count beyond the window's height frees the whole window and nothing outside it.
  const int freed = std::min(count, bottom - top + 1);
  // In a window on rows 5 to 10, scrolling up by 2 moves rows 7..10 to 5..8 and clears 9..10. With
  // freed at the full height the source is empty, so nothing moves and all rows are cleared.
  if (freed > 0 && direction == ScrollUp) {
    MoveScreenRect(left, top + freed, right, bottom, left, top);
    ClearRows(left, right, bottom - freed + 1, bottom);
  } else if (freed > 0 && direction == ScrollDown) {
    MoveScreenRect(left, top, right, bottom - freed, left, top + freed);
    ClearRows(left, right, top, top + freed - 1);
  } else {
    // A count of zero or less clears the whole window.
    ClearRows(left, right, top, bottom);
  }
  OpenWindow(kept);
}

}  // namespace lcnet
