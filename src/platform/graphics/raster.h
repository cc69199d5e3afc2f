// A raster: the pixel buffer of a graphics mode, one colour index (0 to 15) a pixel, drawn on
// with the operations of the classic PC graphics library and their published meanings.
// Coordinates are relative to the viewport; with clipping on, nothing is drawn outside it.
// The graph screen is a 640 x 480 raster shown by a presenter; the printed page is a raster
// at the printer's resolution.
//
// Besides the pixels, the raster keeps the texts drawn with OutText/OutTextXY that are still
// visible, so that a text presenter can write them as characters, and the rectangle changed
// since it was last asked, so that a presenter sends only that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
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
// The fills of Bar: the background colour (0), or the fill colour.
constexpr int EmptyFill = 0, SolidFill = 1;

struct ViewPortType {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // screen coordinates, corners included
  bool clip = true;
  friend bool operator==(const ViewPortType&, const ViewPortType&) = default;
};

struct TextSettingsType {
  int font = DefaultFont;
  int direction = HorizDir;
  int charSize = 1;
  int horiz = LeftText;
  int vert = TopText;
  friend bool operator==(const TextSettingsType&, const TextSettingsType&) = default;
};

struct LineSettingsType {
  int lineStyle = SolidLn;
  unsigned pattern = 0;
  int thickness = NormWidth;
  friend bool operator==(const LineSettingsType&, const LineSettingsType&) = default;
};

struct FillSettingsType {
  int pattern = SolidFill;
  int colour = 15;
  friend bool operator==(const FillSettingsType&, const FillSettingsType&) = default;
};

// A rectangle of raster pixels, corners included; empty when right < left or bottom < top.
struct RasterRect {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool Empty() const { return right < left || bottom < top; }
  friend bool operator==(const RasterRect&, const RasterRect&) = default;
};

// The smallest rectangle that holds both; an empty one adds nothing.
RasterRect Union(const RasterRect& a, const RasterRect& b);
// True when every pixel of `inner` lies within `outer`.
bool Inside(const RasterRect& inner, const RasterRect& outer);

// A text as drawn: screen pixel of the top-left corner of its first character cell, the
// characters (code page 437), the direction (a vertical text runs upwards, as the library
// draws it: the first character is the lowest, the next one 8 x size pixels higher), the
// size (8 x size pixels a character) and the colour. Only the characters that were drawn
// whole are kept: a text cut by the clipping keeps its visible run.
struct DrawnText {
  int x = 0, y = 0;
  std::string text;
  int direction = HorizDir;
  int size = 1;
  std::uint8_t colour = 15;
  friend bool operator==(const DrawnText&, const DrawnText&) = default;
};

class Raster {
 public:
  // A cleared raster (all pixels 0), viewport the whole raster with clipping on, colour
  // GetMaxColor, solid fill in GetMaxColor, solid lines of normal width, copy mode, default
  // font left/top justified, position (0, 0). Any size; the graph modes are 640 x 480
  // (the screen), 640 x 350, 640 x 200 and 720 x 348.
  explicit Raster(int width = 640, int height = 480);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int GetMaxX() const { return width_ - 1; }
  int GetMaxY() const { return height_ - 1; }
  int GetMaxColor() const { return 15; }
  // Row by row, one colour index a pixel.
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  std::uint8_t PixelAt(int screenX, int screenY) const;  // 0 outside the raster

  // Corners in screen coordinates; the position goes to (0, 0). A viewport that does not lie
  // within the raster (or whose corners are swapped) is refused and the old one stays.
  void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
  ViewPortType GetViewSettings() const;
  // Fills the viewport with colour 0; the current position goes to (0, 0).
  void ClearViewPort();
  // Fills the whole raster with colour 0; the viewport stays, the position goes to (0, 0).
  void ClearDevice();

  // Colours are taken modulo 16.
  void SetColor(int colour);
  int GetColor() const;
  // EmptyFill fills with colour 0, every other pattern as SolidFill in the colour.
  void SetFillStyle(int pattern, int colour);
  FillSettingsType GetFillSettings() const;
  // Only solid lines are drawn; a thickness other than NormWidth or ThickWidth is refused.
  void SetLineStyle(int style, unsigned pattern, int thickness);
  LineSettingsType GetLineSettings() const;
  // CopyPut or XorPut; it applies to Line, LineTo and Rectangle only, as in the library.
  void SetWriteMode(int mode);

  void PutPixel(int x, int y, int colour);
  int GetPixel(int x, int y) const;
  void MoveTo(int x, int y);
  int GetX() const;
  int GetY() const;
  // Lines include both end points; LineTo moves the current position to its end. A thick line
  // is three pixels wide across its direction: three rows for a line more horizontal than
  // vertical, three columns otherwise.
  void LineTo(int x, int y);
  void Line(int x1, int y1, int x2, int y2);
  // The four sides as lines; each pixel of the outline is drawn once, so that drawing a
  // rectangle twice in XorPut mode restores what was there.
  void Rectangle(int left, int top, int right, int bottom);
  // A filled rectangle in the fill colour, without outline, whatever the write mode.
  void Bar(int left, int top, int right, int bottom);
  // A whole ellipse around (x, y) with the radii across and down, in the current colour,
  // thickness and write mode, each pixel once: the aspect-corrected circles of the printed
  // page, whose dots are not square.
  void Ellipse(int x, int y, int xRadius, int yRadius);
  // Between BeginFigure and EndFigure, lines, rectangles and ellipses only gather their
  // pixels; EndFigure draws every gathered pixel once. A figure of many strokes (a text of a
  // stroked font) drawn so in XorPut mode keeps the pixels where its strokes meet.
  void BeginFigure();
  void EndFigure();

  // Only the default font exists; a size outside 1..10 becomes the nearest of them.
  void SetTextStyle(int font, int direction, int charSize);
  void SetTextJustify(int horiz, int vert);
  TextSettingsType GetTextSettings() const;
  // Draws at the current position, which a horizontal left-justified text advances by its
  // width. Only the glyphs' pixels are drawn, in the current colour.
  void OutText(std::string_view text);
  void OutTextXY(int x, int y, std::string_view text);
  int TextWidth(std::string_view text) const;   // 8 x size x characters
  int TextHeight(std::string_view text) const;  // 8 x size

  // The bytes an image of the rectangle needs: a header and one byte a pixel. GetImage adds
  // the drawn texts that lie wholly inside the rectangle (the image grows by them), so that
  // PutImage gives them back.
  std::size_t ImageSize(int left, int top, int right, int bottom) const;
  // Saves the rectangle (viewport coordinates, read whatever the clipping) into image.
  void GetImage(int left, int top, int right, int bottom, std::vector<std::uint8_t>& image) const;
  // Puts a saved image back with its top-left corner at (left, top), CopyPut or XorPut;
  // clipped like any drawing.
  void PutImage(int left, int top, const std::vector<std::uint8_t>& image, int op);

  // The texts drawn and still visible: a text is forgotten when a later drawing covers any of
  // its character cells (ClearViewPort, ClearDevice, Bar, PutImage, another text). A text in
  // colour 0 is drawn (it covers) but is not kept.
  const std::vector<DrawnText>& Texts() const { return texts_; }

  // The smallest rectangle that holds every pixel changed since the last call (and every
  // text drawn or forgotten); empty when nothing changed.
  RasterRect TakeChanged();
  // True when something changed since the last TakeChanged (it stays to be taken).
  bool HasChanged() const { return !changed_.Empty(); }

 private:
  RasterRect ClipArea() const;
  void SetPixelAt(int screenX, int screenY, std::uint8_t colour);
  void MarkChanged(const RasterRect& area);
  void FillArea(RasterRect area, std::uint8_t colour);
  void ForgetTextsIn(const RasterRect& area);
  void KeepText(DrawnText text);
  void DrawLinePixels(int x1, int y1, int x2, int y2, std::vector<std::pair<int, int>>* collect);
  void StrokePixel(int screenX, int screenY);
  // Draws gathered pixels once each, or adds them to the open figure.
  void StrokeAll(std::vector<std::pair<int, int>>& points);
  void DrawText(int x, int y, std::string_view text);

  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  std::vector<DrawnText> texts_;
  ViewPortType viewPort_;
  int colour_ = 15;
  FillSettingsType fill_;
  LineSettingsType line_;
  int writeMode_ = CopyPut;
  int x_ = 0, y_ = 0;
  TextSettingsType text_;
  RasterRect changed_;
  bool figureOpen_ = false;
  std::vector<std::pair<int, int>> figure_;
};

// The screen rectangle of a drawn text's character cells.
RasterRect TextCells(const DrawnText& text);

}  // namespace lcnet
