// The console seam: an 80 x 25 cell screen with a cursor, a keyboard, a bell and a clock.
// The cell buffer held here is the truth; a backend shows it when asked to present.
// TerminalConsole shows it on a real terminal, ScriptedConsole serves the tests.
#pragma once

#include <array>
#include <cstdint>

#include "platform/key_code.h"
#include "platform/graphics/raster.h"

namespace lcnet {

constexpr int ScreenColumns = 80;
constexpr int ScreenRows = 25;
constexpr int ScreenBytes = ScreenColumns * ScreenRows * 2;

// The whole screen, row by row, two bytes a cell: a code page 437 character, then its
// attribute (low nibble foreground, bits 4..6 background, bit 7 blink).
using ScreenImage = std::array<std::uint8_t, ScreenBytes>;

// Start scan line in the high byte, end scan line in the low byte; bit 13 hides the cursor.
using CursorShape = std::uint16_t;

struct LocalTime {
  int year = 0, month = 1, day = 1;  // month 1..12
  int hour = 0, minute = 0, second = 0;
};

class Console {
 public:
  virtual ~Console() = default;

  ScreenImage& Cells() { return cells_; }
  const ScreenImage& Cells() const { return cells_; }
  // Byte offset of the cell at (column, row), both counted from 1.
  static constexpr int CellOffset(int column, int row) { return (row - 1) * 160 + (column - 1) * 2; }
  std::uint8_t CharAt(int column, int row) const { return cells_[CellOffset(column, row)]; }
  std::uint8_t AttrAt(int column, int row) const { return cells_[CellOffset(column, row) + 1]; }

  // Screen position of the cursor, counted from 1.
  int CursorColumn() const { return cursorColumn_; }
  int CursorRow() const { return cursorRow_; }
  void SetCursorPosition(int column, int row) {
    cursorColumn_ = column;
    cursorRow_ = row;
  }
  CursorShape Shape() const { return shape_; }
  void SetShape(CursorShape shape) { shape_ = shape; }

  // Shows the cells and the cursor as they are now (only what changed is sent).
  virtual void Present() = 0;
  // True when a key press is waiting to be read.
  virtual bool KeyWaiting() = 0;
  // Waits at most timeoutMs (negative: without limit) for a key press; false when none came.
  // Presents the screen before it waits.
  virtual bool ReadKey(KeyPress& key, int timeoutMs) = 0;
  virtual void Beep() = 0;
  virtual LocalTime Now() = 0;
  // Milliseconds on a clock that only runs forward, from a start of the console's choosing.
  virtual std::int64_t ElapsedMs() const = 0;
  virtual void Sleep(int milliseconds) = 0;
  virtual bool IsMonochrome() const = 0;

  // Graph mode: from a successful BeginGraphics to EndGraphics the console shows the raster
  // instead of the cells (the cells are kept). BeginGraphics is false when this console
  // cannot show graphics. PresentGraphics shows what changed in the raster since the last
  // present; EndGraphics removes every image and draws the whole text screen again.
  virtual bool BeginGraphics(Raster& raster) = 0;
  virtual void PresentGraphics() = 0;
  // A progress present while a graph is drawn: shows what changed when the console's pace
  // allows (a console that paces its pictures may hold the changes for a later present).
  virtual void PresentGraphicsWhenDue() { PresentGraphics(); }
  virtual void EndGraphics() = 0;
  bool InGraphics() const { return graphics_ != nullptr; }
  Raster* GraphicsRaster() const { return graphics_; }

 protected:
  void SetGraphicsRaster(Raster* raster) { graphics_ = raster; }

 private:
  ScreenImage cells_{};
  int cursorColumn_ = 1;
  int cursorRow_ = 1;
  CursorShape shape_ = 0x0607;
  Raster* graphics_ = nullptr;
};

// The console the program runs on; set once at start (or by a test) before any screen runs.
Console& TheConsole();
void SetConsole(Console* console);

}  // namespace lcnet
