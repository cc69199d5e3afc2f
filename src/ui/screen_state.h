// Saving and restoring what an overlaying screen disturbs: the screen image, the window and
// cursor, the cursor shape; and the cursor shapes and insert mode of the editors.
#pragma once

#include <cstdint>

#include "platform/console.h"
#include "ui/window_layout.h"

namespace lcnet {

constexpr CursorShape HiddenCursor = 0x2000;
// Set by the screen set-up for a colour or a monochrome screen.
extern CursorShape InsertCursor;   // 0607h colour, 0B0Ch monochrome
extern CursorShape ReplaceCursor;  // 0107h colour, 010Ch monochrome
extern CursorShape StartCursor;    // the shape found at start

// Typing inserts; shared by the parts window, the value editor and the notes editor.
extern bool InsertMode;

void SaveScreen(ScreenImage& image);
void RestoreScreen(const ScreenImage& image);

CursorShape GetCursorShape();
void SetCursorShape(CursorShape shape);
// Sets the shape and returns the previous one.
CursorShape SwapCursorShape(CursorShape shape);
// InsertCursor in insert mode, else ReplaceCursor.
void ShowEditCursor();

struct WindowState {
  WindowLayout layout;
  std::int16_t column = 1, row = 1;  // relative to the window
};

struct ScreenState {
  WindowState window;
  ScreenImage image{};
  CursorShape shape = 0;
};

void SaveWindowState(WindowState& state);
// Opens the stored layout and moves the cursor back.
void RestoreWindowState(const WindowState& state);
void SaveScreenState(ScreenState& state);
// Window and cursor, then cursor shape, then the screen image.
void RestoreScreenState(const ScreenState& state);

// Colour cursor shapes and insert mode.
void ResetScreenState();

}  // namespace lcnet
