// Presenters show a raster on a terminal while graphs are shown: as a sixel image, as a
// kitty-protocol image, or as text (braille cells for the pixels and the drawn texts as real
// characters). Each turns the raster into the bytes to send; the terminal console writes them.
#pragma once

#include <memory>
#include <string>

#include "platform/raster.h"

namespace lcnet {

// The terminal window: its cells and, where the terminal tells, its size in pixels (0 when
// unknown).
struct TerminalSize {
  int columns = 80, rows = 25;
  int pixelWidth = 0, pixelHeight = 0;
};

enum class GraphicsKind { None, Text, Sixel, Kitty };

class GraphicsPresenter {
 public:
  virtual ~GraphicsPresenter() = default;
  virtual GraphicsKind Kind() const = 0;
  // The bytes that show the whole raster filling the terminal window (after a clear screen).
  virtual std::string PresentAll(const Raster& raster, const TerminalSize& size) = 0;
  // The bytes that bring the shown picture up to date after the raster changed within
  // `changed` (raster pixels) since the last present; they send little more than that area.
  virtual std::string PresentChange(const Raster& raster, const RasterRect& changed,
                                    const TerminalSize& size) = 0;
  // The bytes that remove every image shown, before the text screen is drawn again.
  virtual std::string Clear(const TerminalSize& size) = 0;
};

std::unique_ptr<GraphicsPresenter> MakeGraphicsPresenter(GraphicsKind kind);

}  // namespace lcnet
