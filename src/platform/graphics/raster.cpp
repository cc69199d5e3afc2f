/*
 * Draws lines, ellipses, bars, 8 x 8 glyph texts and saved images into an array of one-byte
 * pixels, and keeps the drawn texts as records beside it. Drawing calls take coordinates relative
 * to the viewport, shift them to screen coordinates and clip them before a pixel is written. Pixel
 * writes end in SetPixelAt or FillArea, which grow one changed rectangle until TakeChanged hands
 * it over and resets it. Bars, clears, new texts and placed images drop the text records they
 * touch, while strokes and single pixels leave them. Between BeginFigure and EndFigure strokes are
 * gathered, so that a shared pixel is stroked once.
 */
#include "platform/graphics/raster.h"

#include <algorithm>
#include <cstdlib>

#include "platform/graphics/font8x8.h"

namespace lcnet {

namespace {

// The width and height words that GetImage writes ahead of the pixels, 4 bytes each.
constexpr std::size_t ImageHeaderBytes = 8;

// Rectangles that do not meet give right < left or bottom < top (0..4 with 6..9 gives 6..4), over
// which the loops of FillArea and PutImage run zero times.
RasterRect Intersection(const RasterRect& a, const RasterRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

bool Intersects(const RasterRect& a, const RasterRect& b) { return !Intersection(a, b).Empty(); }

// Least significant byte first, the order TakeWord reads: 640 becomes 128, 2, 0, 0.
void PutWord(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Reads a 32-bit word at `at`, moving past it; false when the bytes end first.
bool TakeWord(const std::vector<std::uint8_t>& bytes, std::size_t& at, std::uint32_t& value) {
  // The size is tested first because size() - 4 is unsigned and would wrap round for a shorter
  // vector.
  if (bytes.size() < 4 || at > bytes.size() - 4) return false;
  value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
  at += 4;
  return true;
}

}  // namespace

// Edges are inclusive, so a rectangle is inside itself.
bool Inside(const RasterRect& inner, const RasterRect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The bounding box of both, which may cover pixels in neither: (0, 0) and (100, 100) give 101 x
// 101 pixels. An empty side is left out, as its coordinates would stretch the box.
RasterRect Union(const RasterRect& a, const RasterRect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// The anchor is the top-left corner of the first character, which is the lowest one in a vertical
// text. Three vertical characters of size 1 at (10, 50) cover columns 10..17 and rows 34..57.
RasterRect TextCells(const DrawnText& text) {
  const int cell = 8 * text.size;
  const int count = static_cast<int>(text.text.size());
  if (count == 0) return {};
  if (text.direction == VertDir) {
    return {text.x, text.y - cell * (count - 1), text.x + cell - 1, text.y + cell - 1};
  }
  return {text.x, text.y, text.x + cell * count - 1, text.y + cell - 1};
}

Raster::Raster(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {
  // Uses the clamped members, not the arguments: a raster asked for with 0 x 0 has one pixel and
  // the viewport 0..0.
  viewPort_ = {0, 0, width_ - 1, height_ - 1, true};
}

// Reads outside the screen give 0, which lets GetImage and GetPixel reach over the edge.
std::uint8_t Raster::PixelAt(int screenX, int screenY) const {
  if (screenX < 0 || screenY < 0 || screenX >= width_ || screenY >= height_) return 0;
  return pixels_[static_cast<std::size_t>(screenY) * width_ + screenX];
}

// Either result lies within the screen, since SetViewPort refuses a viewport that does not. A
// coordinate that passes this clipping is therefore a valid index for SetPixelAt.
RasterRect Raster::ClipArea() const {
  if (viewPort_.clip) return {viewPort_.x1, viewPort_.y1, viewPort_.x2, viewPort_.y2};
  return {0, 0, width_ - 1, height_ - 1};
}

void Raster::MarkChanged(const RasterRect& area) {
  changed_ = Union(changed_, Intersection(area, {0, 0, width_ - 1, height_ - 1}));
}

// There is no range check here, so callers must clip first. A pixel that already has the colour is
// not marked, and redrawing the same picture leaves the changed area as it was.
void Raster::SetPixelAt(int screenX, int screenY, std::uint8_t colour) {
  std::uint8_t& pixel = pixels_[static_cast<std::size_t>(screenY) * width_ + screenX];
  if (pixel == colour) return;
  pixel = colour;
  MarkChanged({screenX, screenY, screenX, screenY});
}

void Raster::FillArea(RasterRect area, std::uint8_t colour) {
  area = Intersection(area, {0, 0, width_ - 1, height_ - 1});
  for (int y = area.top; y <= area.bottom; ++y) {
    std::uint8_t* row = &pixels_[static_cast<std::size_t>(y) * width_];
    // The first and last columns that really changed in this row; if only columns 3 and 9 differ,
    // 3..9 is marked rather than the whole width.
    int first = -1, last = -1;
    for (int x = area.left; x <= area.right; ++x) {
      if (row[x] == colour) continue;
      row[x] = colour;
      if (first < 0) first = x;
      last = x;
    }
    if (first >= 0) MarkChanged({first, y, last, y});
  }
}

// One shared pixel is enough to drop a whole record. All its cells are marked, including those
// outside the area and those whose pixels keep their colours, because the text is gone there too.
void Raster::ForgetTextsIn(const RasterRect& area) {
  if (area.Empty()) return;
  std::erase_if(texts_, [&](const DrawnText& text) {
    const RasterRect cells = TextCells(text);
    if (!Intersects(cells, area)) return false;
    MarkChanged(cells);
    return true;
  });
}

// Colour 0 is what the clears paint, so a text in it only erases and is not recorded. The cells
// are marked here as a whole, since SetPixelAt marks just the pixels whose colour changed.
void Raster::KeepText(DrawnText text) {
  if (text.colour == 0 || text.text.empty()) return;
  MarkChanged(TextCells(text));
  texts_.push_back(std::move(text));
}

// A bad rectangle is refused as a whole, leaving the former viewport and position. The position is
// relative to the viewport, so it starts again at the new corner.
void Raster::SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  if (x1 < 0 || y1 < 0 || x2 >= width_ || y2 >= height_ || x1 > x2 || y1 > y2) return;
  viewPort_ = {x1, y1, x2, y2, clip};
  x_ = y_ = 0;
}

ViewPortType Raster::GetViewSettings() const { return viewPort_; }

// Clears the full viewport to 0 whatever its clip flag or the fill style.
void Raster::ClearViewPort() {
  const RasterRect area{viewPort_.x1, viewPort_.y1, viewPort_.x2, viewPort_.y2};
  ForgetTextsIn(area);
  FillArea(area, 0);
  x_ = y_ = 0;
}

// The viewport itself stays as set; the position returns to its corner, not to that of the screen.
void Raster::ClearDevice() {
  const RasterRect all{0, 0, width_ - 1, height_ - 1};
  ForgetTextsIn(all);
  FillArea(all, 0);
  x_ = y_ = 0;
}

// The low four bits are kept, so 16 becomes 0.
void Raster::SetColor(int colour) { colour_ = colour & 0x0F; }
int Raster::GetColor() const { return colour_; }

void Raster::SetFillStyle(int pattern, int colour) { fill_ = {pattern, colour & 0x0F}; }
FillSettingsType Raster::GetFillSettings() const { return fill_; }

void Raster::SetLineStyle(int style, unsigned pattern, int thickness) {
  if (thickness != NormWidth && thickness != ThickWidth) return;
  line_ = {style, pattern, thickness};
}
LineSettingsType Raster::GetLineSettings() const { return line_; }

// The mode acts in StrokePixel, thus on lines, rectangles and ellipses; PutPixel, Bar and texts
// overwrite in either mode.
void Raster::SetWriteMode(int mode) {
  if (mode == CopyPut || mode == XorPut) writeMode_ = mode;
}

void Raster::PutPixel(int x, int y, int colour) {
  const int sx = viewPort_.x1 + x, sy = viewPort_.y1 + y;
  const RasterRect clip = ClipArea();
  if (sx < clip.left || sx > clip.right || sy < clip.top || sy > clip.bottom) return;
  SetPixelAt(sx, sy, static_cast<std::uint8_t>(colour & 0x0F));
}

// Not clipped by the viewport: a pixel beyond it is still read if it is on the screen.
int Raster::GetPixel(int x, int y) const { return PixelAt(viewPort_.x1 + x, viewPort_.y1 + y); }

void Raster::MoveTo(int x, int y) {
  x_ = x;
  y_ = y;
}
int Raster::GetX() const { return x_; }
int Raster::GetY() const { return y_; }

// In XorPut a second stroke undoes the first: 5 ^ 15 is 10, and 10 ^ 15 is 5 again. That is why a
// figure must stroke a shared pixel once.
void Raster::StrokePixel(int screenX, int screenY) {
  const std::uint8_t colour = static_cast<std::uint8_t>(colour_);
  if (writeMode_ == XorPut) {
    SetPixelAt(screenX, screenY, PixelAt(screenX, screenY) ^ colour);
  } else {
    SetPixelAt(screenX, screenY, colour);
  }
}

// A line is walked along its major axis from the end with the smaller coordinate there, so
// that a line and its reverse cover the same pixels (drawing one over the other in XorPut mode
// erases it). The pixel of step i is the one nearest the ideal line, halves rounded towards
// the far end, and only the steps inside the clipping are visited.
void Raster::DrawLinePixels(int x1, int y1, int x2, int y2,
                            std::vector<std::pair<int, int>>* collect) {
  const RasterRect clip = ClipArea();
  const bool thick = line_.thickness == ThickWidth;
  // The loop below limits just the major axis; this test clips the minor one and the brush. It
  // compares before narrowing to int, so far-off coordinates are dropped rather than wrapped.
  auto plot = [&](long long x, long long y) {
    if (x < clip.left || x > clip.right || y < clip.top || y > clip.bottom) return;
    if (collect != nullptr) {
      collect->emplace_back(static_cast<int>(x), static_cast<int>(y));
    } else {
      StrokePixel(static_cast<int>(x), static_cast<int>(y));
    }
  };
  const bool xMajor = std::llabs(static_cast<long long>(x2) - x1) >=
                      std::llabs(static_cast<long long>(y2) - y1);
  if ((xMajor && x2 < x1) || (!xMajor && y2 < y1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  // Along the major axis a runs from a1 to a2 (a2 >= a1); the minor coordinate b from b1 by
  // `minorStep`.
  const long long a1 = xMajor ? x1 : y1, a2 = xMajor ? x2 : y2;
  const long long b1 = xMajor ? y1 : x1, b2 = xMajor ? y2 : x2;
  const long long major = a2 - a1;
  const long long minor = std::llabs(b2 - b1);
  const int minorStep = b2 >= b1 ? 1 : -1;
  const long long low = xMajor ? clip.left : clip.top;
  const long long high = xMajor ? clip.right : clip.bottom;
  // Steps before the clipping are skipped, not walked: a line starting 100 pixels left of it
  // begins at step 100. A line beyond it has first > last and draws nothing.
  const long long first = std::max(low - a1, 0LL);
  const long long last = std::min(high - a1, major);
  for (long long i = first; i <= last; ++i) {
    const long long a = a1 + i;
    // Worked out from i alone, so skipping steps cannot shift the line. From (0, 0) to (4, 2) the
    // rows are 0, 1, 1, 2, 2. A single point has major 0 and must not reach the division.
    const long long b = b1 + minorStep * (major == 0 ? 0 : (2 * i * minor + major) / (2 * major));
    // A thick line is three pixels across the minor axis.
    for (int across = thick ? -1 : 0; across <= (thick ? 1 : 0); ++across) {
      if (xMajor) {
        plot(a, b + across);
      } else {
        plot(b + across, a);
      }
    }
  }
}

// Sorts and thins the caller's list in place, so that corners and mirrored points are stroked
// once; in XorPut a pair would cancel out. While a figure is open the points are just added to it.
void Raster::StrokeAll(std::vector<std::pair<int, int>>& points) {
  if (figureOpen_) {
    figure_.insert(figure_.end(), points.begin(), points.end());
    return;
  }
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  for (const auto& [x, y] : points) StrokePixel(x, y);
}

// Points left from a figure that was not ended are dropped.
void Raster::BeginFigure() {
  figureOpen_ = true;
  figure_.clear();
}

void Raster::EndFigure() {
  // Must come before StrokeAll, which would otherwise append the figure to itself and draw
  // nothing. The points carry no colour, so the colour and write mode set at this moment apply to
  // the whole figure.
  figureOpen_ = false;
  StrokeAll(figure_);
  figure_.clear();
}

// Both ends of a line are drawn, so consecutive calls share the joint pixel; inside a figure it is
// stroked once.
void Raster::LineTo(int x, int y) {
  Line(x_, y_, x, y);
  x_ = x;
  y_ = y;
}

// A lone line is stroked directly, without StrokeAll, as no pixel occurs twice in it.
void Raster::Line(int x1, int y1, int x2, int y2) {
  DrawLinePixels(viewPort_.x1 + x1, viewPort_.y1 + y1, viewPort_.x1 + x2, viewPort_.y1 + y2,
                 figureOpen_ ? &figure_ : nullptr);
}

void Raster::Rectangle(int left, int top, int right, int bottom) {
  const int l = viewPort_.x1 + std::min(left, right), r = viewPort_.x1 + std::max(left, right);
  const int t = viewPort_.y1 + std::min(top, bottom), b = viewPort_.y1 + std::max(top, bottom);
  // The four sides share their corners, so they are collected first and stroked together.
  std::vector<std::pair<int, int>> outline;
  DrawLinePixels(l, t, r, t, &outline);
  DrawLinePixels(r, t, r, b, &outline);
  DrawLinePixels(r, b, l, b, &outline);
  DrawLinePixels(l, b, l, t, &outline);
  StrokeAll(outline);
}

// The midpoint method, one quadrant mirrored into the other three; the first region steps
// across while the slope is below one, the second steps down.
void Raster::Ellipse(int x, int y, int xRadius, int yRadius) {
  const long long cx = viewPort_.x1 + static_cast<long long>(x);
  const long long cy = viewPort_.y1 + static_cast<long long>(y);
  const long long rx = std::llabs(xRadius), ry = std::llabs(yRadius);
  const RasterRect clip = ClipArea();
  const bool thick = line_.thickness == ThickWidth;
  std::vector<std::pair<int, int>> points;
  auto plot = [&](long long px, long long py) {
    if (px < clip.left || px > clip.right || py < clip.top || py > clip.bottom) return;
    points.emplace_back(static_cast<int>(px), static_cast<int>(py));
  };
  // The thick brush is a plus of five pixels; neighbouring ones overlap, which StrokeAll evens
  // out.
  auto plotBrush = [&](long long px, long long py) {
    plot(px, py);
    if (!thick) return;
    plot(px - 1, py);
    plot(px + 1, py);
    plot(px, py - 1);
    plot(px, py + 1);
  };
  auto plotFour = [&](long long dx, long long dy) {
    plotBrush(cx + dx, cy + dy);
    plotBrush(cx - dx, cy + dy);
    plotBrush(cx + dx, cy - dy);
    plotBrush(cx - dx, cy - dy);
  };
  // A zero radius gives a straight segment, or one point when both are zero. With yRadius 0 the
  // loops below would plot just the centre.
  if (rx == 0 || ry == 0) {
    for (long long d = 0; d <= std::max(rx, ry); ++d) plotFour(rx == 0 ? 0 : d, ry == 0 ? 0 : d);
  } else {
    const double rx2 = static_cast<double>(rx * rx), ry2 = static_cast<double>(ry * ry);
    long long px = 0, py = ry;
    double decision = ry2 - rx2 * static_cast<double>(ry) + rx2 / 4.0;
    // For both radii 3 this loop plots (0, 3) and (1, 3) and stops at (2, 2), where both products
    // are 18.
    while (ry2 * static_cast<double>(px) < rx2 * static_cast<double>(py)) {
      plotFour(px, py);
      ++px;
      if (decision < 0) {
        decision += ry2 * (2.0 * static_cast<double>(px) + 1.0);
      } else {
        --py;
        decision += ry2 * (2.0 * static_cast<double>(px) + 1.0) - 2.0 * rx2 * static_cast<double>(py);
      }
    }
    // The decision is evaluated afresh for steps down. With radii 3 it starts at -15.75, and the
    // loop plots (2, 2), (3, 1) and (3, 0).
    decision = ry2 * (static_cast<double>(px) + 0.5) * (static_cast<double>(px) + 0.5) +
               rx2 * static_cast<double>((py - 1) * (py - 1)) - rx2 * ry2;
    while (py >= 0) {
      plotFour(px, py);
      --py;
      if (decision > 0) {
        decision += rx2 * (1.0 - 2.0 * static_cast<double>(py));
      } else {
        ++px;
        decision += ry2 * 2.0 * static_cast<double>(px) + rx2 * (1.0 - 2.0 * static_cast<double>(py));
      }
    }
  }
  // Mirroring a point on an axis yields it twice, so the list must go through StrokeAll.
  StrokeAll(points);
}

// Corners may come in any order and are included: Bar(308, 0, 312, 10) is 5 x 11 pixels. EmptyFill
// paints colour 0.
void Raster::Bar(int left, int top, int right, int bottom) {
  const RasterRect area = Intersection(
      {viewPort_.x1 + std::min(left, right), viewPort_.y1 + std::min(top, bottom),
       viewPort_.x1 + std::max(left, right), viewPort_.y1 + std::max(top, bottom)},
      ClipArea());
  ForgetTextsIn(area);
  FillArea(area, fill_.pattern == EmptyFill ? 0 : static_cast<std::uint8_t>(fill_.colour));
}

void Raster::SetTextStyle(int /*font*/, int direction, int charSize) {
  text_.font = DefaultFont;
  text_.direction = direction == VertDir ? VertDir : HorizDir;
  text_.charSize = std::clamp(charSize, 1, 10);
}

// One value out of range leaves both settings unchanged.
void Raster::SetTextJustify(int horiz, int vert) {
  if (horiz < LeftText || horiz > RightText || vert < BottomText || vert > TopText) return;
  text_.horiz = horiz;
  text_.vert = vert;
}

TextSettingsType Raster::GetTextSettings() const { return text_; }

// The length along the text's direction, vertical texts included: nine characters take 72 pixels
// at size 1 and 144 at size 2.
int Raster::TextWidth(std::string_view text) const {
  return 8 * text_.charSize * static_cast<int>(text.size());
}

int Raster::TextHeight(std::string_view /*text*/) const { return 8 * text_.charSize; }

void Raster::DrawText(int x, int y, std::string_view text) {
  if (text.empty()) return;
  const int size = text_.charSize;
  const int cell = 8 * size;
  const int count = static_cast<int>(text.size());
  const int length = cell * count;
  const bool vertical = text_.direction == VertDir;
  // The box the text fills: `length` along its direction, `cell` across.
  const int boxWidth = vertical ? cell : length;
  const int boxHeight = vertical ? length : cell;
  int left = viewPort_.x1 + x, top = viewPort_.y1 + y;
  // The given point becomes the middle or the far edge of the box. "10dB/div" is 64 wide, so
  // RightText at x 620 covers 556..619 in the viewport.
  if (text_.horiz == CenterText) left -= boxWidth / 2;
  if (text_.horiz == RightText) left -= boxWidth;
  if (text_.vert == CenterText) top -= boxHeight / 2;
  if (text_.vert == BottomText) top -= boxHeight;

  const RasterRect clip = ClipArea();
  ForgetTextsIn(Intersection({left, top, left + boxWidth - 1, top + boxHeight - 1}, clip));

  // Collects the characters whose cells are wholly inside the clipping. The cells stand in a row
  // and the clipping is one rectangle, so these characters are consecutive and the record has no
  // gaps.
  DrawnText kept{0, 0, "", text_.direction, size, static_cast<std::uint8_t>(colour_)};
  for (int i = 0; i < count; ++i) {
    // A vertical text reads upwards: its first character is the lowest.
    const int cellLeft = vertical ? left : left + i * cell;
    const int cellTop = vertical ? top + length - (i + 1) * cell : top;
    const RasterRect cellArea{cellLeft, cellTop, cellLeft + cell - 1, cellTop + cell - 1};
    if (!Intersects(cellArea, clip)) continue;
    const Glyph8x8& glyph = Font8x8[static_cast<std::uint8_t>(text[i])];
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        // Unlit bits leave the pixel as it is, so the background shows through.
        if ((glyph[row] & (0x80 >> column)) == 0) continue;
        // Turned a quarter counter-clockwise, the glyph's top row becomes its left column.
        const int px = vertical ? row : column;
        // The glyph's left column goes to the bottom row, 7, so the character reads upwards like
        // the text.
        const int py = vertical ? 7 - column : row;
        for (int dy = 0; dy < size; ++dy) {
          for (int dx = 0; dx < size; ++dx) {
            const int sx = cellLeft + px * size + dx, sy = cellTop + py * size + dy;
            if (sx >= clip.left && sx <= clip.right && sy >= clip.top && sy <= clip.bottom) {
              SetPixelAt(sx, sy, static_cast<std::uint8_t>(colour_));
            }
          }
        }
      }
    }
    // A character cut by the clipping is drawn but not recorded. "ABCD" starting 4 pixels left of
    // the clipping is kept as "BCD", anchored at the cell of B.
    if (!Inside(cellArea, clip)) continue;
    if (kept.text.empty()) {
      kept.x = cellLeft;
      kept.y = cellTop;
    }
    kept.text += text[i];
  }
  KeepText(std::move(kept));
}

// Only a horizontal, left-justified text moves the position, so that the next call goes on after
// it.
void Raster::OutText(std::string_view text) {
  DrawText(x_, y_, text);
  if (text_.direction == HorizDir && text_.horiz == LeftText) x_ += TextWidth(text);
}

void Raster::OutTextXY(int x, int y, std::string_view text) { DrawText(x, y, text); }

// Header and pixels alone, 8 + 55 = 63 bytes for 5 x 11; the text records of GetImage come on top,
// so its vector may outgrow this reserve.
std::size_t Raster::ImageSize(int left, int top, int right, int bottom) const {
  const std::size_t columns = static_cast<std::size_t>(std::abs(right - left)) + 1;
  const std::size_t rows = static_cast<std::size_t>(std::abs(bottom - top)) + 1;
  return ImageHeaderBytes + columns * rows;
}

// The image: width and height as 32-bit words, the pixels row by row, then for each text
// wholly inside: its offset from the corner, direction, size, colour, length and characters.
void Raster::GetImage(int left, int top, int right, int bottom,
                      std::vector<std::uint8_t>& image) const {
  const RasterRect area{viewPort_.x1 + std::min(left, right), viewPort_.y1 + std::min(top, bottom),
                        viewPort_.x1 + std::max(left, right), viewPort_.y1 + std::max(top, bottom)};
  image.clear();
  image.reserve(ImageSize(left, top, right, bottom));
  PutWord(image, static_cast<std::uint32_t>(area.right - area.left + 1));
  PutWord(image, static_cast<std::uint32_t>(area.bottom - area.top + 1));
  for (int y = area.top; y <= area.bottom; ++y) {
    // No clipping: parts off the screen are stored as 0, so the pixel count matches the header.
    for (int x = area.left; x <= area.right; ++x) image.push_back(PixelAt(x, y));
  }
  for (const DrawnText& text : texts_) {
    // A text partly outside is saved as pixels only.
    if (!Inside(TextCells(text), area)) continue;
    // Offsets from the corner let PutImage restore the text at another place.
    PutWord(image, static_cast<std::uint32_t>(text.x - area.left));
    PutWord(image, static_cast<std::uint32_t>(text.y - area.top));
    image.push_back(static_cast<std::uint8_t>(text.direction));
    image.push_back(static_cast<std::uint8_t>(text.size));
    image.push_back(text.colour);
    PutWord(image, static_cast<std::uint32_t>(text.text.size()));
    image.insert(image.end(), text.text.begin(), text.text.end());
  }
}

void Raster::PutImage(int left, int top, const std::vector<std::uint8_t>& image, int op) {
  std::size_t at = 0;
  std::uint32_t columns = 0, rows = 0;
  if (!TakeWord(image, at, columns) || !TakeWord(image, at, rows)) return;
  // Dividing the bytes left avoids overflow in columns * rows, and the zero tests guard the
  // division. An image too short for its pixels draws nothing.
  if (columns == 0 || rows == 0 || columns > (image.size() - at) / rows) return;
  const int originX = viewPort_.x1 + left, originY = viewPort_.y1 + top;
  const RasterRect area = Intersection(
      {originX, originY, originX + static_cast<int>(columns) - 1, originY + static_cast<int>(rows) - 1},
      ClipArea());
  ForgetTextsIn(area);
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      // Indexed from the unclipped origin, so a cut image keeps its proper part: with originX -2,
      // screen column 0 takes image column 2.
      const std::uint8_t saved =
          image[at + static_cast<std::size_t>(y - originY) * columns + static_cast<std::size_t>(x - originX)];
      SetPixelAt(x, y, op == XorPut ? static_cast<std::uint8_t>(PixelAt(x, y) ^ saved) : saved);
    }
  }
  // Pixels mixed by XorPut need not show the saved characters, so no records are restored.
  if (op == XorPut) return;
  at += static_cast<std::size_t>(columns) * rows;
  while (at < image.size()) {
    std::uint32_t dx = 0, dy = 0, length = 0;
    // `at` does not pass the end, so the subtraction cannot wrap. A record cut short ends the
    // loop, while the pixels and the texts before it stay.
    if (!TakeWord(image, at, dx) || !TakeWord(image, at, dy) || image.size() - at < 3) return;
    DrawnText text;
    text.x = originX + static_cast<std::int32_t>(dx);
    text.y = originY + static_cast<std::int32_t>(dy);
    text.direction = image[at] == VertDir ? VertDir : HorizDir;
    text.size = std::clamp<int>(image[at + 1], 1, 10);
    text.colour = image[at + 2] & 0x0F;
    at += 3;
    if (!TakeWord(image, at, length) || length > image.size() - at) return;
    text.text.assign(image.begin() + static_cast<std::ptrdiff_t>(at),
                     image.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
    // Texts reaching over the clipped area are left out, the same rule DrawText applies to single
    // characters.
    if (Inside(TextCells(text), area)) KeepText(std::move(text));
  }
}

// Hands over the box of everything changed since the last call and starts a new one. Several
// operations before one call, such as restoring and redrawing a marker, come out as a single
// rectangle.
RasterRect Raster::TakeChanged() {
  const RasterRect changed = changed_;
  changed_ = {};
  return changed;
}

}  // namespace lcnet
