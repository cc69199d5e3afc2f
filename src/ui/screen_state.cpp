/*
 * Copies what an overlay disturbs on the display into structs the caller owns, and puts it back
 * from them. The full save builds on the window save and adds the cells and the cursor shape. The
 * editors' shapes and insert mode are shared globals that start with the colour values.
 */
#include "ui/screen_state.h"

#include "ui/text_window.h"

namespace lcnet {

namespace {
constexpr CursorShape ColourInsertCursor = 0x0607;
constexpr CursorShape ColourReplaceCursor = 0x0107;
}  // namespace

CursorShape InsertCursor = ColourInsertCursor;
CursorShape ReplaceCursor = ColourReplaceCursor;
CursorShape StartCursor = ColourInsertCursor;
bool InsertMode = true;

void SaveScreen(ScreenImage& image) { image = TheConsole().Cells(); }
void RestoreScreen(const ScreenImage& image) { TheConsole().Cells() = image; }

CursorShape GetCursorShape() { return TheConsole().Shape(); }
void SetCursorShape(CursorShape shape) { TheConsole().SetShape(shape); }

CursorShape SwapCursorShape(CursorShape shape) {
  const CursorShape previous = GetCursorShape();
  SetCursorShape(shape);
  return previous;
}

void ShowEditCursor() { SetCursorShape(InsertMode ? InsertCursor : ReplaceCursor); }

void SaveWindowState(WindowState& state) {
  state.layout = CurrentWindow;
  state.column = static_cast<std::int16_t>(WhereX());
  state.row = static_cast<std::int16_t>(WhereY());
}

void RestoreWindowState(const WindowState& state) {
  // The window must be opened first: GotoXY counts from the current window and ignores positions
  // outside it.
  OpenWindow(state.layout);
  GotoXY(state.column, state.row);
}

void SaveScreenState(ScreenState& state) {
  SaveWindowState(state.window);
  SaveScreen(state.image);
  state.shape = GetCursorShape();
}

void RestoreScreenState(const ScreenState& state) {
  RestoreWindowState(state.window);
  SetCursorShape(state.shape);
  // The image goes last, so it covers anything the steps before may have drawn.
  RestoreScreen(state.image);
}

void ResetScreenState() {
  InsertCursor = ColourInsertCursor;
  ReplaceCursor = ColourReplaceCursor;
  StartCursor = ColourInsertCursor;
  InsertMode = true;
}

}  // namespace lcnet
