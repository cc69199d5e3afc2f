// A raster shown at another size: the presenters scale the 640 x 480 graph screen to the
// pixels or braille dots of the terminal window. Scaling down merges pixels and keeps the
// brightest of them, so a line one pixel wide never vanishes; scaling up repeats pixels, so
// lines stay crisp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/graphics_presenter.h"
#include "platform/graphics/raster.h"

namespace lcnet {

// What a presenter shows of a raster: its pixels (row by row, colour indexes 0..15) and the
// texts still visible on it.
struct RasterView {
  int width = 0, height = 0;
  const std::uint8_t* pixels = nullptr;
  const std::vector<DrawnText>* texts = nullptr;

  static RasterView Of(const Raster& raster) {
    return {raster.Width(), raster.Height(), raster.Pixels().data(), &raster.Texts()};
  }
  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A presenter that works on raster views (which the tests make without a raster): it shows a
// raster as its view.
class RasterViewPresenter : public GraphicsPresenter {
 public:
  std::string PresentAll(const Raster& raster, const TerminalSize& size) final {
    return ShowAll(RasterView::Of(raster), size);
  }
  std::string PresentChange(const Raster& raster, const RasterRect& changed,
                            const TerminalSize& size) final {
    return ShowChange(RasterView::Of(raster), changed, size);
  }
  virtual std::string ShowAll(const RasterView& view, const TerminalSize& size) = 0;
  virtual std::string ShowChange(const RasterView& view, const RasterRect& changed,
                                 const TerminalSize& size) = 0;
};

struct PixelSize {
  int width = 0, height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The pixels of one terminal cell: the window's pixel size shared among its cells when the
// terminal tells it, else 8 x 16, the cell of a common terminal font.
PixelSize CellPixels(const TerminalSize& size);

// The pixels of the window's cells: its columns and rows of CellPixels. A terminal may count
// a border in the window's pixel size; this leaves it out.
PixelSize CellGridPixels(const TerminalSize& size);

// The window's pixels as given when the terminal tells them, else its cells at 8 x 16 pixels.
PixelSize WindowPixels(const TerminalSize& size);

// True when two sizes are the same window (a picture shown in one fits the other).
inline bool SameWindow(const TerminalSize& a, const TerminalSize& b) {
  return a.columns == b.columns && a.rows == b.rows && a.pixelWidth == b.pixelWidth &&
         a.pixelHeight == b.pixelHeight;
}

// The raster rectangle clipped to a picture of the given size (empty when outside).
RasterRect ClipToPicture(const RasterRect& rect, int width, int height);

class RasterScaling {
 public:
  RasterScaling(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

  int SourceWidth() const { return sourceWidth_; }
  int SourceHeight() const { return sourceHeight_; }
  int TargetWidth() const { return static_cast<int>(columnStart_.size()); }
  int TargetHeight() const { return static_cast<int>(rowStart_.size()); }

  // The target pixels that show any pixel of the source rectangle (empty when it is).
  RasterRect TargetOf(const RasterRect& source) const;

  // The target pixels of a target rectangle (inside the target), row by row: each one the
  // brightest colour of the source pixels it covers.
  void Scale(const RasterView& source, const RasterRect& target,
             std::vector<std::uint8_t>& out) const;

 private:
  int sourceWidth_;
  int sourceHeight_;
  // The source pixels under target column x are columnStart_[x] .. columnEnd_[x] - 1.
  std::vector<int> columnStart_, columnEnd_;
  std::vector<int> rowStart_, rowEnd_;
};

}  // namespace lcnet
