// Window layouts: the fixed rectangles of the screens, with their colour index and frame, and
// the operations that open, frame, clear and write into them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace lcnet {

constexpr std::uint8_t NoFrame = 0, SingleFrame = 1, DoubleFrame = 2;

// A framed layout's frame lies on its outer cells and belongs to the window.
struct WindowLayout {
  std::uint8_t left = 1, top = 1, height = 25, width = 80;
  std::uint8_t colour = 7;
  std::uint8_t frame = NoFrame;

  friend bool operator==(const WindowLayout&, const WindowLayout&) = default;
};

constexpr WindowLayout FullScreen{1, 1, 25, 80, 7, NoFrame};
constexpr WindowLayout MainFrame{1, 2, 23, 80, 3, DoubleFrame};
constexpr WindowLayout WideArea{2, 5, 19, 79, 5, NoFrame};
constexpr WindowLayout PanelFrame{1, 1, 24, 80, 4, DoubleFrame};
constexpr WindowLayout PromptLine{1, 25, 1, 80, 1, NoFrame};
constexpr WindowLayout TitleLine{1, 1, 1, 50, 5, NoFrame};
constexpr WindowLayout HelpBox{10, 3, 18, 43, 4, SingleFrame};
constexpr WindowLayout ClockArea{58, 1, 2, 22, 2, NoFrame};
constexpr WindowLayout ListArea{2, 5, 19, 77, 5, NoFrame};

// The layout opened last.
extern WindowLayout CurrentWindow;

// Sets the colour, makes the rectangle the current window, cursor to (1,1); draws nothing.
void OpenWindow(const WindowLayout& layout);
// Draws the frame in the layout's colour, then opens the layout (the window covers the frame).
void DrawFrame(const WindowLayout& layout);
// Clears the inside of the frame in colour 7, then opens the layout. A layout without interior
// clears the window that was open before.
void ClearInterior(const WindowLayout& layout);
// Opens the layout, clears it in its colour and draws its frame.
void ShowWindow(const WindowLayout& layout);

// A fixed text of a window at its column and row in the window (the frame's rows included).
struct PlacedText {
  int column, row;
  std::string_view text;
};
// ShowWindow, then the texts written at their places in the window's colour.
void ShowWindowWith(const WindowLayout& layout, std::span<const PlacedText> texts);

// Texts are cut to 80 characters.
void WriteColoured(std::string_view text, int colourIndex);  // then the window's colour again
void WriteAt(std::string_view text, int colourIndex, int column, int row);
void WriteXY(std::string_view text, int column, int row);  // in the current colour

void ResetCurrentWindow();

}  // namespace lcnet
