// A raster: the pixel buffer of a graphics mode, one colour index (0 to 15) a pixel, drawn on
// with the operations of the classic PC graphics library and their published meanings.
// Coordinates are relative to the viewport; with clipping on, nothing is drawn outside it.
// The graph screen is a 640 x 480 raster shown by a presenter; the printed page is a raster
// at the printer's resolution.
//
// Besides the pixels, the raster keeps the texts drawn with OutText/OutTextXY that are still
// visible, so that a text presenter can write them as characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lcnet {

// Justification, as the library numbers it.
constexpr int LeftText = 0, CenterText = 1, RightText = 2;
constexpr int BottomText = 0, TopText = 2;
// Text direction and the one built-in font.
constexpr int HorizDir = 0, VertDir = 1;
constexpr int DefaultFont = 0;
// Line style and thickness.
constexpr int SolidLn = 0;
constexpr int NormWidth = 1, ThickWidth = 3;
// Write modes (lines, rectangles) and PutImage operations.
constexpr int CopyPut = 0, XorPut = 1;
// The fill of Bar.
constexpr int SolidFill = 1;

struct ViewPortType {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // screen coordinates, corners included
  bool clip = true;
};

struct TextSettingsType {
  int font = DefaultFont;
  int direction = HorizDir;
  int charSize = 1;
  int horiz = LeftText;
  int vert = TopText;
};

// A rectangle of raster pixels, corners included; empty when right < left or bottom < top.
struct RasterRect {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool Empty() const { return right < left || bottom < top; }
  friend bool operator==(const RasterRect&, const RasterRect&) = default;
};

// A text as drawn: screen pixel of the top-left corner of its first character cell, the
// characters, the direction (a vertical text runs upwards, as the library draws it), the
// size (8 x size pixels a character) and the colour.
struct DrawnText {
  int x = 0, y = 0;
  std::string text;
  int direction = HorizDir;
  int size = 1;
  std::uint8_t colour = 15;
};

class Raster {
 public:
  // A cleared raster (all pixels 0), viewport the whole raster with clipping on, colour
  // GetMaxColor, solid lines of normal width, copy mode, default font left/top justified.
  explicit Raster(int width = 640, int height = 480);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int GetMaxX() const { return width_ - 1; }
  int GetMaxY() const { return height_ - 1; }
  int GetMaxColor() const { return 15; }
  // Row by row, one colour index a pixel.
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  std::uint8_t PixelAt(int screenX, int screenY) const;  // 0 outside the raster

  void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
  ViewPortType GetViewSettings() const;
  // Fills the viewport with colour 0; the current position goes to (0, 0).
  void ClearViewPort();
  // Clears the whole raster, resets the viewport to the whole raster, position to (0, 0).
  void ClearDevice();

  void SetColor(int colour);
  int GetColor() const;
  void SetFillStyle(int pattern, int colour);
  void SetLineStyle(int style, unsigned pattern, int thickness);
  void SetWriteMode(int mode);

  void PutPixel(int x, int y, int colour);
  int GetPixel(int x, int y) const;
  void MoveTo(int x, int y);
  int GetX() const;
  int GetY() const;
  // Lines include both end points; LineTo moves the current position to its end.
  void LineTo(int x, int y);
  void Line(int x1, int y1, int x2, int y2);
  void Rectangle(int left, int top, int right, int bottom);
  // A filled rectangle in the fill colour, without outline.
  void Bar(int left, int top, int right, int bottom);

  void SetTextStyle(int font, int direction, int charSize);
  void SetTextJustify(int horiz, int vert);
  TextSettingsType GetTextSettings() const;
  // Draws at the current position (which a horizontal left-justified text advances).
  void OutText(std::string_view text);
  void OutTextXY(int x, int y, std::string_view text);
  int TextWidth(std::string_view text) const;
  int TextHeight(std::string_view text) const;

  // The bytes an image of the rectangle needs (a small header and one byte a pixel).
  std::size_t ImageSize(int left, int top, int right, int bottom) const;
  // Saves the rectangle (viewport coordinates) into image, resized to ImageSize.
  void GetImage(int left, int top, int right, int bottom, std::vector<std::uint8_t>& image) const;
  // Puts a saved image back with its top-left corner at (left, top), CopyPut or XorPut.
  void PutImage(int left, int top, const std::vector<std::uint8_t>& image, int op);

  // The texts drawn and still visible: a text is forgotten when a later drawing covers any of
  // its character cells (ClearViewPort, ClearDevice, Bar, PutImage, another text).
  const std::vector<DrawnText>& Texts() const { return texts_; }

  // The smallest rectangle that holds every pixel changed since the last call (and every
  // text drawn or forgotten); empty when nothing changed.
  RasterRect TakeChanged();

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  std::vector<DrawnText> texts_;
  // The implementation keeps its drawing state here.
  ViewPortType viewPort_;
  int colour_ = 15;
  int fillColour_ = 15;
  int lineThickness_ = NormWidth;
  int writeMode_ = CopyPut;
  int x_ = 0, y_ = 0;
  TextSettingsType text_;
  RasterRect changed_;
};

}  // namespace lcnet
