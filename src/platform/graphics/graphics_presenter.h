// Presenters show a raster on a terminal while graphs are shown: as a sixel image, as a
// kitty-protocol image, or as text (braille cells for the pixels and the drawn texts as real
// characters). Each turns the raster into the bytes to send; the terminal console writes them
// as they are, after it has sent its own output, and tells the presenter the window's size.
// Which kind a terminal gets is decided in graphics_choice.h.
//
// The console calls PresentAll when graph mode begins and after a resize, PresentChange with
// the raster's TakeChanged at each present (a window of another size gets the whole picture
// again), and Clear when graph mode ends. Clear's bytes depend only on the kind, so the bytes
// for leaving graph mode in an emergency (a signal) can be taken beforehand from a fresh
// presenter of the same kind. No presenter asks the terminal for an answer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/raster.h"

namespace lcnet {

// The terminal window: its cells and, where the terminal tells, its size in pixels (0 when
// unknown).
struct TerminalSize {
  int columns = 80, rows = 25;
  int pixelWidth = 0, pixelHeight = 0;
};

enum class GraphicsKind { None, Text, Sixel, Kitty };

// The text presenter's picture of the window: a character and a PC colour (0..15, always on
// black) for every cell, row by row. The presenter sends these cells itself (16-colour SGR and
// UTF-8); a console that would rather draw cells through its own output takes them from
// TextPresenter::Compose.
struct TextCell {
  char32_t ch = U' ';
  std::uint8_t colour = 7;
  friend bool operator==(const TextCell&, const TextCell&) = default;
};

struct TextCellGrid {
  int columns = 0, rows = 0;
  std::vector<TextCell> cells;
  // Columns and rows counted from 0.
  const TextCell& At(int column, int row) const {
    return cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                 static_cast<std::size_t>(column)];
  }
  friend bool operator==(const TextCellGrid&, const TextCellGrid&) = default;
};

class GraphicsPresenter {
 public:
  virtual ~GraphicsPresenter() = default;
  virtual GraphicsKind Kind() const = 0;
  // The bytes that show the whole raster filling the terminal window (after a clear screen).
  virtual std::string PresentAll(const Raster& raster, const TerminalSize& size) = 0;
  // The bytes that bring the shown picture up to date after the raster changed within
  // `changed` (raster pixels) since the last present; they send only what now differs from
  // the picture shown, empty when nothing does.
  virtual std::string PresentChange(const Raster& raster, const RasterRect& changed,
                                    const TerminalSize& size) = 0;
  // The bytes that remove every image shown (and clear the screen), before the text screen
  // is drawn again; the next present is a whole one.
  virtual std::string Clear(const TerminalSize& size) = 0;
};

// The presenter of a kind; none for GraphicsKind::None (graphs cannot be shown). Made beside
// the choice of kind (graphics_choice.cpp), which knows every presenter.
std::unique_ptr<GraphicsPresenter> MakeGraphicsPresenter(GraphicsKind kind);

}  // namespace lcnet
