// Shows the raster as a sixel image that fills the terminal window from its top-left pixel.
// The picture is scaled to the window's pixels (stretched to fill it, as the graphics mode
// filled the PC monitor), merging pixels so that no line is lost. Each band of six pixel rows
// is first painted in its most frequent colour, then in each other colour present in it,
// run-length encoded, with the 16 PC colours as palette.
//
// The presenter keeps the scaled picture the terminal shows. A change scales only the changed
// area, compares it with what is shown and sends one transparent image that skips the bands
// above and paints, in each band that differs, only the columns that differ; a marker move
// therefore sends a few hundred bytes whatever else the changed rectangle held.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics_presenter.h"
#include "platform/raster_scaling.h"

namespace lcnet {

class SixelPresenter : public GraphicsPresenter {
 public:
  GraphicsKind Kind() const override { return GraphicsKind::Sixel; }
  std::string PresentAll(const Raster& raster, const TerminalSize& size) override {
    return PresentAll(RasterView::Of(raster), size);
  }
  std::string PresentChange(const Raster& raster, const RasterRect& changed,
                            const TerminalSize& size) override {
    return PresentChange(RasterView::Of(raster), changed, size);
  }
  std::string Clear(const TerminalSize& size) override;

  std::string PresentAll(const RasterView& picture, const TerminalSize& size);
  std::string PresentChange(const RasterView& picture, const RasterRect& changed,
                            const TerminalSize& size);

 private:
  // The columns of one band to paint again, left..right (none when right < left).
  struct BandSpan {
    int left = 0, right = -1;
  };
  // Appends one image painting the spans of the bands from firstBand on, taken from shown_;
  // `sized` gives it the window's size (the whole picture).
  void AppendImage(int firstBand, const std::vector<BandSpan>& spans, bool sized,
                   std::string& out);
  void AppendBand(int band, const BandSpan& span, std::string& out);

  bool shown_ = false;
  TerminalSize shownSize_;
  int shownWidth_ = 0, shownHeight_ = 0;  // the raster last shown
  PixelSize window_;
  RasterScaling scaling_{1, 1, 1, 1};
  std::vector<std::uint8_t> picture_;  // the scaled picture as the terminal shows it
  std::vector<std::uint8_t> fresh_;    // the scaled changed area
  std::vector<BandSpan> spans_;
  std::vector<std::uint8_t> masks_;  // per colour, the six bits of each column of a band
};

}  // namespace lcnet
