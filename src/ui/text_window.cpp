/*
 * Writes text into a rectangular window by changing the console's character and attribute cells
 * directly. The window and the attribute are kept here, but the cursor lives in the console in
 * screen coordinates, so relative positions are worked out at each call. Setting a window sends
 * the cursor to its top left corner. Clearing, writing and scrolling fill cells with the attribute
 * set last.
 */
#include "ui/text_window.h"

#include "platform/console.h"
#include "ui/attribute_set.h"
#include "ui/screen_rect.h"

namespace lcnet {

namespace {

TextRect window;
std::uint8_t attribute = 0x07;

void FillRow(int row, int fromColumn, int toColumn) {
  auto& cells = TheConsole().Cells();
  for (int column = fromColumn; column <= toColumn; ++column) {
    const int offset = Console::CellOffset(column, row);
    cells[offset] = ' ';
    cells[offset + 1] = attribute;
  }
}

void ScrollTextWindowUp() {
  // In a one-row window the source would start below its own bottom, so MoveScreenRect ignores it
  // and the row is just blanked.
  MoveScreenRect(window.left, window.top + 1, window.right, window.bottom, window.left, window.top);
  FillRow(window.bottom, window.left, window.right);
}

// Moves the cursor one row down, scrolling the window up when it leaves the bottom row.
void NextRow(int& row) {
  if (row < window.bottom) {
    ++row;
  } else {
    ScrollTextWindowUp();
  }
}

}  // namespace

void SetTextWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > ScreenColumns || bottom > ScreenRows || left > right ||
      top > bottom) {
    return;
  }
  window = {left, top, right, bottom};
  TheConsole().SetCursorPosition(left, top);
}

TextRect TextWindow() { return window; }

void GotoXY(int column, int row) {
  // In a window starting at column 10, row 5, position (3,2) is screen column 12, row 6.
  const int screenColumn = window.left + column - 1;
  const int screenRow = window.top + row - 1;
  if (column < 1 || row < 1 || screenColumn > window.right || screenRow > window.bottom) return;
  TheConsole().SetCursorPosition(screenColumn, screenRow);
}

int WhereX() { return TheConsole().CursorColumn() - window.left + 1; }
int WhereY() { return TheConsole().CursorRow() - window.top + 1; }

void ClearWindow() {
  for (int row = window.top; row <= window.bottom; ++row) FillRow(row, window.left, window.right);
  TheConsole().SetCursorPosition(window.left, window.top);
}

void ClearToEndOfLine() {
  FillRow(TheConsole().CursorRow(), TheConsole().CursorColumn(), window.right);
}

void WriteText(std::string_view text) {
  Console& console = TheConsole();
  int column = console.CursorColumn();
  int row = console.CursorRow();
  auto& cells = console.Cells();
  for (const char c : text) {
    if (c == '\r') {
      column = window.left;
    } else if (c == '\n') {
      NextRow(row);
    } else {
      const int offset = Console::CellOffset(column, row);
      cells[offset] = static_cast<std::uint8_t>(c);
      cells[offset + 1] = attribute;
      // The wrap comes as soon as the right edge is filled, not with the next character. Filling
      // the last cell of the bottom row therefore scrolls at once, and a caller that wants to keep
      // that row must stop one cell short.
      if (++column > window.right) {
        column = window.left;
        NextRow(row);
      }
    }
  }
  console.SetCursorPosition(column, row);
}

void WriteLine(std::string_view text) {
  WriteText(text);
  WriteText("\r\n");
}

void SetTextAttribute(std::uint8_t newAttribute) { attribute = newAttribute; }
std::uint8_t TextAttribute() { return attribute; }
void SetColour(int colourIndex) { attribute = AttributeOf(colourIndex); }

// The console's cursor is not moved.
void ResetTextWindow() {
  window = TextRect{};
  attribute = 0x07;
}

}  // namespace lcnet
