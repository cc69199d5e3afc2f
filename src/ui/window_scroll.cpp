/*
 * Scrolls by moving the rows that stay and clearing those that came free, then reopens the window,
 * because the clearing narrows the text window.
 */
#include "ui/window_scroll.h"

#include <algorithm>

#include "ui/screen_rect.h"
#include "ui/text_window.h"
#include "ui/window_layout.h"

namespace lcnet {

namespace {

void ClearRows(int left, int right, int top, int bottom) {
  SetTextWindow(left, top, right, bottom);
  ClearWindow();
}

}  // namespace

void ScrollWindow(int direction, int count) {
  const WindowLayout kept = CurrentWindow;
  const int left = kept.left;
  const int top = kept.top;
  const int right = kept.left + kept.width - 1;
  const int bottom = kept.top + kept.height - 1;
  // A count beyond the window's height frees the whole window and nothing outside it.
  const int freed = std::min(count, bottom - top + 1);
  // With rows 5 to 23 and a count of 3, rows 8 to 23 move to row 5 and rows 21 to 23 are cleared.
  if (freed > 0 && direction == ScrollUp) {
    MoveScreenRect(left, top + freed, right, bottom, left, top);
    ClearRows(left, right, bottom - freed + 1, bottom);
  } else if (freed > 0 && direction == ScrollDown) {
    MoveScreenRect(left, top, right, bottom - freed, left, top + freed);
    ClearRows(left, right, top, top + freed - 1);
  } else {
    // Negative counts end here too.
    ClearRows(left, right, top, bottom);
  }
  OpenWindow(kept);
}

}  // namespace lcnet
