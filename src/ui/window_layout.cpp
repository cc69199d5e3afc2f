/*
 * Turns a layout's one-based origin and size into the inclusive corners the text window calls
 * take, then writes at positions relative to the open window. OpenWindow is the common path: the
 * drawing and clearing functions end in it, so CurrentWindow matches the layout they leave open.
 * WriteColoured depends on that to find the colour it returns to.
 */
#include "ui/window_layout.h"

#include <array>
#include <string>

#include "ui/text_window.h"

namespace lcnet {

WindowLayout CurrentWindow = FullScreen;

namespace {

constexpr std::size_t MaxTextLength = 80;

std::string_view Cut(std::string_view text) { return text.substr(0, MaxTextLength); }

// Top-left, top-right, bottom-left, bottom-right, horizontal, vertical.
struct FrameCharacters {
  char topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
constexpr FrameCharacters SingleLine{'\xDA', '\xBF', '\xC0', '\xD9', '\xC4', '\xB3'};
constexpr FrameCharacters DoubleLine{'\xC9', '\xBB', '\xC8', '\xBC', '\xCD', '\xBA'};

}  // namespace

void OpenWindow(const WindowLayout& layout) {
  SetColour(layout.colour);
  // Corners are inclusive, hence the -1: left 10 with width 43 ends at column 52.
  SetTextWindow(layout.left, layout.top, layout.left + layout.width - 1,
                layout.top + layout.height - 1);
  GotoXY(1, 1);
  CurrentWindow = layout;
}

void DrawFrame(const WindowLayout& layout) {
  // Frame positions are screen positions, so the window must start at (1,1) while they are
  // written.
  OpenWindow(FullScreen);
  SetColour(layout.colour);
  // Below 2, the subtraction for the horizontals would go negative and become a huge string
  // length.
  if (layout.width >= 2 && layout.height >= 2) {
    // Any value other than SingleFrame gets the double line.
    const FrameCharacters& f = layout.frame == SingleFrame ? SingleLine : DoubleLine;
    const std::string horizontals(layout.width - 2, f.horizontal);
    const int right = layout.left + layout.width - 1;
    const int bottom = layout.top + layout.height - 1;
    WriteXY(f.topLeft + horizontals + f.topRight, layout.left, layout.top);
    for (int row = layout.top + 1; row < bottom; ++row) {
      WriteXY(std::string(1, f.vertical), layout.left, row);
      WriteXY(std::string(1, f.vertical), right, row);
    }
    WriteXY(f.bottomLeft + horizontals + f.bottomRight, layout.left, bottom);
  }
  OpenWindow(layout);
}

void ClearInterior(const WindowLayout& layout) {
  SetColour(7);
  SetTextWindow(layout.left + 1, layout.top + 1, layout.left + layout.width - 2,
                layout.top + layout.height - 2);
  ClearWindow();
  OpenWindow(layout);
}

void ShowWindow(const WindowLayout& layout) {
  OpenWindow(layout);
  ClearWindow();
  if (layout.frame != NoFrame) DrawFrame(layout);
}

void ShowWindowWith(const WindowLayout& layout, std::span<const PlacedText> texts) {
  ShowWindow(layout);
  for (const PlacedText& placed : texts) WriteXY(placed.text, placed.column, placed.row);
}

void WriteColoured(std::string_view text, int colourIndex) {
  SetColour(colourIndex);
  WriteText(Cut(text));
  SetColour(CurrentWindow.colour);
}

void WriteAt(std::string_view text, int colourIndex, int column, int row) {
  GotoXY(column, row);
  WriteColoured(text, colourIndex);
}

void WriteXY(std::string_view text, int column, int row) {
  GotoXY(column, row);
  WriteText(Cut(text));
}

// Changes only the record; the text window and colour in force stay as they are.
void ResetCurrentWindow() { CurrentWindow = FullScreen; }

}  // namespace lcnet
