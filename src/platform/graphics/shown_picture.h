// The scaled picture a terminal shows, kept by the pixel presenters (sixel, kitty) so that a
// change of the raster is narrowed to the pixels that differ from what is shown.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/graphics_presenter.h"
#include "platform/graphics/raster_scaling.h"

namespace lcnet {

class ShownPicture {
 public:
  // A row of the shown picture that a change made differ, from column left to right.
  struct RowChange {
    int y = 0, left = 0, right = -1;
  };

  // The whole raster scaled to `pixels`, as shown in a window of `size`.
  void ShowAll(const RasterView& view, const TerminalSize& size, PixelSize pixels);
  // True when a picture of a raster of the view's size is shown in a window of `size`.
  bool Shows(const RasterView& view, const TerminalSize& size) const;
  void Forget() { shown_ = false; }

  // Scales the changed raster area and takes it in: the rows that now differ from what was
  // shown, from the top down (none when nothing differs).
  const std::vector<RowChange>& Update(const RasterView& view, const RasterRect& changed);

  int Width() const { return scaling_.TargetWidth(); }
  int Height() const { return scaling_.TargetHeight(); }
  const std::uint8_t* Row(int y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Width());
  }

 private:
  bool shown_ = false;
  TerminalSize size_;
  RasterScaling scaling_{1, 1, 1, 1};
  std::vector<std::uint8_t> pixels_;
  std::vector<std::uint8_t> fresh_;  // the scaled changed area
  std::vector<RowChange> changes_;
};

}  // namespace lcnet
