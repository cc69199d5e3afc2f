// Shows the raster as a sixel image of the window's pixel size (as the console gives it: the
// pixel rows a terminal shows without dropping a band) from the window's top-left pixel.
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

#include "platform/graphics/graphics_presenter.h"
#include "platform/graphics/raster_scaling.h"
#include "platform/graphics/shown_picture.h"

namespace lcnet {

class SixelPresenter : public RasterViewPresenter {
 public:
  GraphicsKind Kind() const override { return GraphicsKind::Sixel; }
  std::string ShowAll(const RasterView& view, const TerminalSize& size) override;
  std::string ShowChange(const RasterView& view, const RasterRect& changed,
                         const TerminalSize& size) override;
  std::string Clear(const TerminalSize& size) override;

 private:
  // The columns of one band to paint again, left..right (none when right < left).
  struct BandSpan {
    int left = 0, right = -1;
  };
  // Appends one image painting the spans of the bands from firstBand on, taken from the
  // shown picture; `sized` gives it the picture's size (the whole picture).
  void AppendImage(int firstBand, const std::vector<BandSpan>& spans, bool sized,
                   std::string& out);
  void AppendBand(int band, const BandSpan& span, std::string& out);

  ShownPicture shown_;
  std::vector<BandSpan> spans_;
  std::vector<std::uint8_t> masks_;  // per colour, the six bits of each column of a band
};

}  // namespace lcnet
