// The text layer under the toolkit: one current window on the cells of TheConsole(), a cursor
// kept relative to that window, and the attribute of all following output.
// Windows that do not fit the screen and cursor positions outside the window are ignored;
// writing wraps at the window's right edge and scrolls the window up past its bottom row.
#pragma once

#include <cstdint>
#include <string_view>

namespace lcnet {

// Screen columns and rows of the current window, counted from 1, corners included.
struct TextRect {
  int left = 1, top = 1, right = 80, bottom = 25;
};

void SetTextWindow(int left, int top, int right, int bottom);
TextRect TextWindow();

// Cursor column and row relative to the current window.
void GotoXY(int column, int row);
int WhereX();
int WhereY();

// Blanks in the current attribute; the cursor goes to (1,1).
void ClearWindow();
// Blanks from the cursor to the window's right edge; the cursor stays.
void ClearToEndOfLine();

// Writes the cp437 bytes at the cursor. Carriage return (13) goes to column 1, line feed (10)
// to the next row; every other byte is shown as its glyph.
void WriteText(std::string_view text);
// WriteText, then a line end.
void WriteLine(std::string_view text);

void SetTextAttribute(std::uint8_t attribute);
std::uint8_t TextAttribute();
// Following output uses that colour index of TheAttributeSet.
void SetColour(int colourIndex);

// Full screen window, light grey on black.
void ResetTextWindow();

}  // namespace lcnet
