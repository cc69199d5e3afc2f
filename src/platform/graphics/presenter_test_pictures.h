// Pictures for the presenter tests and benchmarks, drawn straight into a pixel buffer: lines,
// rectangles, bars and texts (recorded as drawn, their glyphs as a simple pattern of pixels),
// and a graph screen laid out like the real one: frame, X axis with ticks, a curve, top
// fields, a side label, a prompt and a marker bar.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/graphics/raster.h"
#include "platform/graphics/raster_scaling.h"

namespace lcnet::test {

struct TestPicture {
  int width = 640, height = 480;
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(640 * 480, 0);
  std::vector<DrawnText> texts;

  TestPicture() = default;
  TestPicture(int w, int h)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0) {}

  RasterView View() const { return {width, height, pixels.data(), &texts}; }

  void Put(int x, int y, std::uint8_t colour) {
    if (x >= 0 && y >= 0 && x < width && y < height) {
      pixels[static_cast<std::size_t>(y) * width + x] = colour;
    }
  }
  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

  void Line(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
      Put(x1, y1, colour);
      if (x1 == x2 && y1 == y2) break;
      const int twice = 2 * error;
      if (twice >= dy) error += dy, x1 += sx;
      if (twice <= dx) error += dx, y1 += sy;
    }
  }
  void Rectangle(int left, int top, int right, int bottom, std::uint8_t colour) {
    Line(left, top, right, top, colour);
    Line(right, top, right, bottom, colour);
    Line(right, bottom, left, bottom, colour);
    Line(left, bottom, left, top, colour);
  }
  void Bar(int left, int top, int right, int bottom, std::uint8_t colour) {
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) Put(x, y, colour);
    }
  }
  // A text at the top-left corner of its first character (a vertical one runs upwards); each
  // glyph lights a few pixels of its 8 x 8 cell in a pattern of the character's code.
  void Text(int x, int y, const std::string& text, int direction = HorizDir,
            std::uint8_t colour = 15) {
    texts.push_back(DrawnText{x, y, text, direction, 1, colour});
    for (std::size_t i = 0; i < text.size(); ++i) {
      const int cellX = direction == VertDir ? x : x + 8 * static_cast<int>(i);
      const int cellY = direction == VertDir ? y - 8 * static_cast<int>(i) : y;
      const unsigned code = static_cast<unsigned char>(text[i]);
      if (code == ' ') continue;
      for (int row = 1; row < 7; ++row) {
        for (int column = 1; column < 7; ++column) {
          if (((code >> ((row + column) % 7)) & 1u) != 0 || column == 1) {
            Put(cellX + column, cellY + row, colour);
          }
        }
      }
    }
  }
};

// The graph screen of a 640 x 480 mode with a frequency curve, its read-out and its marker.
// The marker bar (5 x 11 pixels) stands on the curve at plot column `markerColumn`.
inline TestPicture GraphScreen(int markerColumn = 310) {
  TestPicture picture;
  const std::uint8_t white = 15;
  const int left = 12, top = 10, width = 620, height = 468;  // plot viewport 12..632 x 10..478
  picture.Rectangle(left - 1, top - 1, left + width + 1, 479, white);
  const int axis = top + 414;
  picture.Line(left, axis, left + width, axis, white);
  for (int i = 1; i <= 9; ++i) {
    const int x = left + i * 62;
    picture.Line(x, top, x, top + 2, white);
    picture.Line(x, axis - 2, x, axis + 2, white);
    picture.Put(x, top + height, white);
  }
  picture.Line(left + 310, axis - 4, left + 310, axis + 4, white);
  for (int i = 1; i <= 10; ++i) {
    const int row = axis - i * 46;
    if (row < top) break;
    picture.Line(left, row, left + 5, row, white);
    picture.Line(left + width - 5, row, left + width, row, white);
  }
  auto curve = [&](int column) {
    const double f = column / 620.0;
    return axis - static_cast<int>(std::lround(380.0 / (1.0 + std::pow(f / 0.55, 10.0)) +
                                               20.0 * std::sin(f * 25.0)));
  };
  for (int j = 1; j < width; ++j) {
    picture.Line(left + j, curve(j), left + j + 1, curve(j + 1), white);
  }
  picture.Text(8, 0, "1.0000MHz");
  picture.Text(136, 0, "-3.0103dB");
  picture.Text(264, 0, "10dB/div");
  picture.Text(0, 240 + 4 * 8, "Atten. dB", VertDir);
  picture.Text(left + width - 8 * 10, axis + 4, "0.0dB axis");
  picture.Text(left + 1, 480 - 8 - 3 + 1, "Arrows move the marker  F1 Help  Esc Exit");
  const int y = curve(markerColumn);
  picture.Bar(left + markerColumn - 2, y - 5, left + markerColumn + 2, y + 5, white);
  return picture;
}

// The row of the curve of DrawGraphScreen at a plot column (plot coordinates).
inline int GraphCurveRow(int column) {
  const double f = column / 620.0;
  return 414 - static_cast<int>(std::lround(380.0 / (1.0 + std::pow(f / 0.55, 10.0))));
}

// The graph screen drawn on a raster with its own operations, laid out like the real one:
// frame and plot viewport, axis and ticks, a curve, top fields, the side label, the prompt
// and the marker bar at plot column `markerColumn` (none when it is negative); the viewport
// is left on the plot area.
inline void DrawGraphScreen(Raster& raster, int markerColumn = 310) {
  raster.ClearDevice();
  raster.SetColor(15);
  raster.SetViewPort(11, 9, 633, 479, true);
  raster.Rectangle(0, 0, 622, 470);
  raster.SetViewPort(12, 10, 632, 478, true);
  const int axis = 414;
  raster.Line(0, axis, 620, axis);
  for (int i = 1; i <= 9; ++i) {
    raster.Line(i * 62, 0, i * 62, 2);
    raster.Line(i * 62, axis + 2, i * 62, axis - 2);
  }
  for (int i = 1; i <= 10; ++i) {
    raster.Line(0, axis - i * 46, 5, axis - i * 46);
    raster.Line(615, axis - i * 46, 620, axis - i * 46);
  }
  raster.MoveTo(1, GraphCurveRow(1));
  for (int j = 2; j <= 620; ++j) raster.LineTo(j, GraphCurveRow(j));
  raster.SetTextJustify(RightText, TopText);
  raster.OutTextXY(620, axis + 4, "10dB/div");
  raster.SetTextJustify(LeftText, TopText);
  auto field = [&](int x, const char* text) {
    raster.SetViewPort(x + 8, 0, x + 128, 8, true);
    raster.ClearViewPort();
    raster.OutTextXY(0, 0, text);
  };
  field(0, "1.0000MHz");
  field(128, "-3.0103dB");
  raster.SetViewPort(12, 468, 628, 478, true);
  raster.ClearViewPort();
  raster.OutTextXY(1, 1, "Arrows: marker  F1 Help  Esc Exit");
  raster.SetViewPort(0, 9, 9, 479, true);
  raster.ClearViewPort();
  raster.SetTextStyle(DefaultFont, VertDir, 1);
  raster.SetTextJustify(CenterText, CenterText);
  raster.OutTextXY(4, 235, "Attenuation dB");
  raster.SetTextStyle(DefaultFont, HorizDir, 1);
  raster.SetTextJustify(LeftText, TopText);
  raster.SetViewPort(12, 10, 632, 478, true);
  if (markerColumn < 0) return;
  const int y = GraphCurveRow(markerColumn);
  raster.SetFillStyle(SolidFill, 15);
  raster.Bar(markerColumn - 2, y - 5, markerColumn + 2, y + 5);
}

}  // namespace lcnet::test
