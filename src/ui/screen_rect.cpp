/*
 * Copies a block of character cells to another place on the screen, row by row, once source and
 * destination are both known to lie on it.
 */
#include "ui/screen_rect.h"

#include <cstring>

#include "platform/console.h"

namespace lcnet {

namespace {

bool OnScreen(int left, int top, int right, int bottom) {
  return left >= 1 && top >= 1 && right <= ScreenColumns && bottom <= ScreenRows && left <= right &&
         top <= bottom;
}

}  // namespace

void MoveScreenRect(int left, int top, int right, int bottom, int destinationLeft,
                    int destinationTop) {
  const int width = right - left + 1;
  const int height = bottom - top + 1;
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
  // The row order keeps a source row from being overwritten before it is copied. For rows 3..6
  // going to 2..5, starting at the bottom would put row 6 over row 5 first.
  if (destinationTop < top) {
    for (int i = 0; i < height; ++i) copyRow(i);
  } else {
    for (int i = height - 1; i >= 0; --i) copyRow(i);
  }
}

}  // namespace lcnet
