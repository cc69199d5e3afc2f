/*
 * Holds the scaled picture last shown and narrows a raster change to the columns that differ.
 * Update compares against the pixels and scaling that ShowAll set, so ShowAll comes first.
 */
#include "platform/graphics/shown_picture.h"

#include <algorithm>

namespace lcnet {

void ShownPicture::ShowAll(const RasterView& view, const TerminalSize& size, PixelSize pixels) {
  scaling_ = RasterScaling(view.width, view.height, pixels.width, pixels.height);
  scaling_.Scale(view, RasterRect{0, 0, Width() - 1, Height() - 1}, pixels_);
  shown_ = true;
  size_ = size;
}

bool ShownPicture::Shows(const RasterView& view, const TerminalSize& size) const {
  return shown_ && SameWindow(size, size_) && view.width == scaling_.SourceWidth() &&
         view.height == scaling_.SourceHeight();
}

const std::vector<ShownPicture::RowChange>& ShownPicture::Update(const RasterView& view,
                                                                 const RasterRect& changed) {
  changes_.clear();
  const RasterRect target = scaling_.TargetOf(changed);
  if (target.Empty()) return changes_;
  scaling_.Scale(view, target, fresh_);
  const int width = target.right - target.left + 1;
  for (int y = target.top; y <= target.bottom; ++y) {
    // fresh_ is packed to the target's width, pixels_ to the whole picture's, so their row offsets
    // differ.
    const std::uint8_t* fresh = fresh_.data() + static_cast<std::size_t>(y - target.top) * width;
    std::uint8_t* shown = pixels_.data() + static_cast<std::size_t>(y) * Width() + target.left;
    int first = 0;
    while (first < width && fresh[first] == shown[first]) ++first;
    // Past this point a differing pixel exists, which stops the backward scan at first or later.
    if (first == width) continue;
    int last = width - 1;
    while (fresh[last] == shown[last]) --last;
    std::copy(fresh + first, fresh + last + 1, shown + first);
    // With target.left 10 and differences at offsets 1 and 3, columns 11 to 13 are reported, the
    // equal one between included.
    changes_.push_back(RowChange{y, target.left + first, target.left + last});
  }
  return changes_;
}

}  // namespace lcnet
