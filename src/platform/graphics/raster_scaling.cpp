/*
 * Resamples a picture of colour indexes to another size, and derives cell and window sizes in
 * pixels from what a terminal reports. The constructor turns each axis into two tables holding the
 * source range under each target column or row, and nothing changes them afterwards. TargetOf
 * searches the tables to go from source to target; Scale reads them to go from target back to
 * source. Because both share the tables, a changed source rectangle passed through TargetOf gives
 * the target area to hand to Scale for redrawing.
 */
#include "platform/graphics/raster_scaling.h"

#include <algorithm>

#include "platform/graphics/pc_colours.h"

namespace lcnet {
namespace {

// Target pixel i of n covers source pixels [i * s / n, (i + 1) * s / n): scaled down, the
// source pixels are shared out among the target pixels without a gap, so each one lands in
// exactly one; scaled up, each target pixel takes the source pixel it falls on.
void MapAxis(int source, int target, std::vector<int>& start, std::vector<int>& end) {
  start.resize(static_cast<std::size_t>(target));
  end.resize(static_cast<std::size_t>(target));
  for (int i = 0; i < target; ++i) {
    // The product is taken in long long because position times size can exceed an int.
    const int first = static_cast<int>(static_cast<long long>(i) * source / target);
    const int last = static_cast<int>(static_cast<long long>(i + 1) * source / target);
    start[static_cast<std::size_t>(i)] = first;
    // Scaled up, the share can round to nothing, so at least one source pixel is forced: from 10
    // to 25, target 1 gets first 0 and last 0, and the end becomes 1.
    end[static_cast<std::size_t>(i)] = std::max(last, first + 1);
  }
}

// The target pixels [first, last] whose source pixels meet source pixels [low, high].
void TargetSpan(const std::vector<int>& start, const std::vector<int>& end, int low, int high,
                int& first, int& last) {
  // Both tables never decrease, which the binary searches need. Ends are exclusive, so the first
  // target is the one whose end exceeds low. From 10 to 25, source pixel 4 gives targets 10 to 12.
  first = static_cast<int>(std::upper_bound(end.begin(), end.end(), low) - end.begin());
  last = static_cast<int>(std::upper_bound(start.begin(), start.end(), high) - start.begin()) - 1;
}

}  // namespace

PixelSize CellPixels(const TerminalSize& size) {
  const int columns = std::max(size.columns, 1);
  const int rows = std::max(size.rows, 1);
  // With fewer pixels than cells, or zeros, the division would give a cell of size 0.
  if (size.pixelWidth >= columns && size.pixelHeight >= rows) {
    return {size.pixelWidth / columns, size.pixelHeight / rows};
  }
  return {8, 16};
}

PixelSize CellGridPixels(const TerminalSize& size) {
  const PixelSize cell = CellPixels(size);
  // Multiplying the rounded-down cell drops the remainder: 484 pixels over 80 columns give 6 a
  // cell, hence 480.
  return {std::max(size.columns, 1) * cell.width, std::max(size.rows, 1) * cell.height};
}

PixelSize WindowPixels(const TerminalSize& size) {
  const int columns = std::max(size.columns, 1);
  const int rows = std::max(size.rows, 1);
  // The same condition as in CellPixels, so both fall back to 8 x 16 for the same terminals.
  if (size.pixelWidth >= columns && size.pixelHeight >= rows) {
    return {size.pixelWidth, size.pixelHeight};
  }
  return {columns * 8, rows * 16};
}

RasterRect ClipToPicture(const RasterRect& rect, int width, int height) {
  RasterRect clipped{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, width - 1),
                     std::min(rect.bottom, height - 1)};
  // Any empty outcome becomes the default rectangle, so empty results compare equal.
  if (clipped.Empty()) return RasterRect{};
  return clipped;
}

RasterScaling::RasterScaling(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight)
    : sourceWidth_(std::max(sourceWidth, 1)), sourceHeight_(std::max(sourceHeight, 1)) {
  // Sizes below 1 count as 1, which keeps the tables non-empty and the divisor above zero.
  MapAxis(sourceWidth_, std::max(targetWidth, 1), columnStart_, columnEnd_);
  MapAxis(sourceHeight_, std::max(targetHeight, 1), rowStart_, rowEnd_);
}

RasterRect RasterScaling::TargetOf(const RasterRect& source) const {
  // After clipping, both searches find an entry: the first start is 0 and the last end is the
  // source size.
  const RasterRect clipped = ClipToPicture(source, sourceWidth_, sourceHeight_);
  if (clipped.Empty()) return RasterRect{};
  RasterRect target;
  TargetSpan(columnStart_, columnEnd_, clipped.left, clipped.right, target.left, target.right);
  TargetSpan(rowStart_, rowEnd_, clipped.top, clipped.bottom, target.top, target.bottom);
  return target;
}

void RasterScaling::Scale(const RasterView& source, const RasterRect& target,
                          std::vector<std::uint8_t>& out) const {
  const RasterRect area = ClipToPicture(target, TargetWidth(), TargetHeight());
  out.clear();
  // The tables index the source directly, so a view of another size leaves out empty and its
  // pixels unread.
  if (area.Empty() || source.width != sourceWidth_ || source.height != sourceHeight_) return;
  const int width = area.right - area.left + 1;
  const int height = area.bottom - area.top + 1;
  // Rows are packed at the clipped width, which is smaller than the requested one when the target
  // rectangle reaches outside.
  out.resize(static_cast<std::size_t>(width) * height);
  const int sourceLeft = columnStart_[static_cast<std::size_t>(area.left)];
  const int sourceRight = columnEnd_[static_cast<std::size_t>(area.right)];  // exclusive
  std::vector<std::uint8_t> merged(static_cast<std::size_t>(sourceRight - sourceLeft));
  for (int y = 0; y < height; ++y) {
    const int top = rowStart_[static_cast<std::size_t>(area.top + y)];
    const int bottom = rowEnd_[static_cast<std::size_t>(area.top + y)];
    // First the source rows under this target row, merged column by column...
    const std::uint8_t* row = source.pixels + static_cast<std::size_t>(top) * sourceWidth_;
    // A row range holds at least one row, so the first is copied and only further ones are merged;
    // scaled up, the loop below does not run.
    std::copy(row + sourceLeft, row + sourceRight, merged.begin());
    for (int sy = top + 1; sy < bottom; ++sy) {
      row = source.pixels + static_cast<std::size_t>(sy) * sourceWidth_;
      for (int sx = sourceLeft; sx < sourceRight; ++sx) {
        std::uint8_t& m = merged[static_cast<std::size_t>(sx - sourceLeft)];
        m = Brighter(m, row[sx]);
      }
    }
    // ...then the merged columns under each target pixel.
    std::uint8_t* line = out.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      // merged begins at sourceLeft, so table positions are shifted by it.
      const int first = columnStart_[static_cast<std::size_t>(area.left + x)] - sourceLeft;
      const int last = columnEnd_[static_cast<std::size_t>(area.left + x)] - sourceLeft;
      std::uint8_t colour = merged[static_cast<std::size_t>(first)];
      for (int sx = first + 1; sx < last; ++sx) colour = Brighter(colour, merged[static_cast<std::size_t>(sx)]);
      line[x] = colour;
    }
  }
}

}  // namespace lcnet
