#include "platform/graphics/raster.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/graphics/raster_test_picture.h"

namespace lcnet {
namespace {

struct PictureCase {
  const char* file;
  int width, height;
  std::function<void(Raster&)> draw;
};

const PictureCase PictureCases[] = {
    // Viewport (3,2)-(16,9): 14 x 8 pixels. Everything crosses an edge and stops at it.
    {"raster_clip_edges.txt", 20, 12,
     [](Raster& r) {
       r.SetViewPort(3, 2, 16, 9, true);
       r.SetColor(1);
       r.Line(-5, 3, 20, 3);  // through the left and the right edge
       r.SetColor(3);
       r.Line(6, -4, 6, 12);  // through the top and the bottom edge
       r.SetColor(4);
       r.Line(-3, -3, 3, 3);  // into the top-left corner
       r.SetFillStyle(SolidFill, 2);
       r.Bar(10, 5, 30, 30);  // over the bottom-right corner
       r.PutPixel(-1, 0, 5);
       r.PutPixel(14, 7, 5);
       r.PutPixel(0, 8, 5);
       r.PutPixel(13, 7, 5);  // the last pixel inside
       r.SetColor(6);
       r.Rectangle(9, -2, 20, 1);  // only its bottom side and left side show
     }},
    // The same viewport without clipping: coordinates stay relative, drawing goes beyond it.
    {"raster_clip_off.txt", 20, 12,
     [](Raster& r) {
       r.SetViewPort(3, 2, 16, 9, false);
       r.SetColor(1);
       r.Line(-3, 0, 30, 0);  // to the raster's edge
       r.PutPixel(-3, -2, 5);
       r.SetFillStyle(SolidFill, 2);
       r.Bar(12, 6, 18, 18);
     }},
    // End points included, in every direction; a line and its reverse are the same pixels.
    {"raster_line_ends.txt", 12, 12,
     [](Raster& r) {
       r.SetColor(1);
       r.Line(1, 1, 1, 1);
       r.SetColor(2);
       r.Line(3, 1, 8, 1);
       r.SetColor(3);
       r.Line(10, 10, 10, 3);
       r.SetColor(4);
       r.Line(1, 3, 7, 6);
       r.SetColor(5);
       r.Line(8, 11, 2, 8);  // the same slope, drawn backwards
       r.SetColor(6);
       r.MoveTo(11, 0);
       r.LineTo(8, 9);  // steep, right to left
     }},
    // Thickness 3: three rows across a flat line, three columns across a steep one, clipped.
    {"raster_thick_lines.txt", 16, 12,
     [](Raster& r) {
       r.SetLineStyle(SolidLn, 0, ThickWidth);
       r.SetColor(1);
       r.Line(2, 2, 8, 2);
       r.SetColor(2);
       r.Line(13, 1, 13, 7);
       r.SetColor(3);
       r.Line(1, 6, 9, 10);
       r.SetColor(4);
       r.Line(15, 9, 15, 11);  // on the right edge: one column clipped away
     }},
    // Bars: solid in the fill colour (any corner order, whatever the write mode); EmptyFill
    // clears; no outline.
    {"raster_bars.txt", 14, 10,
     [](Raster& r) {
       r.Bar(1, 1, 5, 4);  // default fill: solid in colour 15
       r.SetFillStyle(SolidFill, 6);
       r.SetWriteMode(XorPut);
       r.Bar(11, 8, 7, 2);
       r.SetFillStyle(EmptyFill, 6);
       r.Bar(3, 2, 8, 3);
       r.SetFillStyle(SolidFill, 9);
       r.SetViewPort(10, 6, 13, 9, true);
       r.Bar(-2, -2, 1, 1);  // clipped to the viewport
     }},
    // Exclusive-or: a line over a bar mixes the colours; the rectangle's corners are flipped once.
    {"raster_xor.txt", 14, 10,
     [](Raster& r) {
       r.SetFillStyle(SolidFill, 5);
       r.Bar(4, 1, 9, 8);
       r.SetWriteMode(XorPut);
       r.SetColor(3);
       r.Line(0, 4, 13, 4);
       r.SetColor(12);
       r.Rectangle(2, 2, 11, 7);
     }},
    // Horizontal texts at the justifications around the point (20,12) (under the "L"), and a
    // centred one of size 2.
    {"raster_text_justified.txt", 48, 40,
     [](Raster& r) {
       r.PutPixel(20, 12, 4);
       r.SetColor(1);
       r.OutTextXY(20, 12, "Lt");  // left, top
       r.SetTextJustify(RightText, BottomText);
       r.SetColor(2);
       r.OutTextXY(20, 12, "Rb");
       r.SetTextJustify(CenterText, CenterText);
       r.SetTextStyle(DefaultFont, HorizDir, 2);
       r.SetColor(3);
       r.OutTextXY(24, 30, "Cc");
     }},
    // Vertical texts read upwards: left/top at (1,1), centred on (20,12), and one whose first
    // character is cut by the viewport's bottom edge.
    {"raster_text_vertical.txt", 40, 28,
     [](Raster& r) {
       r.SetTextStyle(DefaultFont, VertDir, 1);
       r.SetColor(1);
       r.OutTextXY(1, 1, "Up");
       r.SetTextJustify(CenterText, CenterText);
       r.PutPixel(20, 12, 4);
       r.SetColor(2);
       r.OutTextXY(20, 12, "E4");
       r.SetViewPort(28, 0, 39, 23, true);
       r.SetTextJustify(LeftText, TopText);
       r.SetColor(3);
       r.OutTextXY(2, 10, "AB");  // the bottom rows of "A" are cut off
     }},
    // An image saved and put back in two places (one cut by the viewport), and once with
    // exclusive-or over a bar.
    {"raster_image_put.txt", 24, 12,
     [](Raster& r) {
       r.SetColor(1);
       r.Rectangle(0, 0, 3, 2);
       r.PutPixel(1, 1, 2);
       std::vector<std::uint8_t> image;
       r.GetImage(0, 0, 3, 2, image);
       r.PutImage(6, 1, image, CopyPut);
       r.SetFillStyle(SolidFill, 3);
       r.Bar(12, 0, 17, 4);
       r.PutImage(13, 1, image, XorPut);
       r.SetViewPort(19, 7, 23, 11, true);
       r.PutImage(2, 2, image, CopyPut);  // only its top-left 3 x 3 pixels fit
     }},
    // Ellipses: a circle of radius 4, one twice as wide as high, a thick one cut by the edge,
    // and a flat one of no height.
    {"raster_ellipses.txt", 32, 16,
     [](Raster& r) {
       r.SetColor(1);
       r.Ellipse(5, 5, 4, 4);
       r.SetColor(2);
       r.Ellipse(19, 4, 8, 3);
       r.SetColor(3);
       r.SetLineStyle(SolidLn, 0, ThickWidth);
       r.Ellipse(28, 12, 3, 2);
       r.SetLineStyle(SolidLn, 0, NormWidth);
       r.SetColor(4);
       r.Ellipse(8, 13, 3, 0);
     }},
};

TEST(Raster, DrawsThePicturesOfItsOperations) {
  for (const PictureCase& c : PictureCases) {
    Raster raster(c.width, c.height);
    c.draw(raster);
    EXPECT_EQ(RasterPicture(raster), RasterPictureFile(c.file)) << c.file;
  }
}

TEST(Raster, MakesEveryGraphicsModeWithItsLimits) {
  const struct {
    int width, height;
  } modes[] = {{640, 480}, {640, 350}, {640, 200}, {720, 348}};
  for (const auto& mode : modes) {
    Raster raster(mode.width, mode.height);
    EXPECT_EQ(raster.GetMaxX(), mode.width - 1);
    EXPECT_EQ(raster.GetMaxY(), mode.height - 1);
    EXPECT_EQ(raster.GetMaxColor(), 15);
    EXPECT_EQ(raster.GetViewSettings(), (ViewPortType{0, 0, mode.width - 1, mode.height - 1, true}));
    raster.PutPixel(raster.GetMaxX(), raster.GetMaxY(), 7);
    EXPECT_EQ(raster.GetPixel(raster.GetMaxX(), raster.GetMaxY()), 7);
  }
  Raster screen;
  EXPECT_EQ(screen.Width(), 640);
  EXPECT_EQ(screen.Height(), 480);
  EXPECT_EQ(screen.GetColor(), 15);
}

TEST(Raster, ViewPortCoordinatesAndClearing) {
  Raster raster(20, 10);
  raster.SetFillStyle(SolidFill, 2);
  raster.Bar(0, 0, 19, 9);
  raster.MoveTo(5, 5);
  raster.SetViewPort(4, 3, 9, 6, true);
  EXPECT_EQ(raster.GetX(), 0);  // a new viewport starts at its own origin
  EXPECT_EQ(raster.GetY(), 0);
  EXPECT_EQ(raster.GetPixel(0, 0), 2);
  raster.PutPixel(1, 1, 7);
  EXPECT_EQ(raster.PixelAt(5, 4), 7);
  raster.MoveTo(3, 2);
  raster.ClearViewPort();
  EXPECT_EQ(raster.GetX(), 0);
  int cleared = 0;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) cleared += raster.PixelAt(x, y) == 0;
  }
  EXPECT_EQ(cleared, 6 * 4);
  EXPECT_EQ(raster.PixelAt(3, 3), 2);
  EXPECT_EQ(raster.PixelAt(10, 6), 2);

  // Viewports outside the raster or with swapped corners are refused.
  const ViewPortType kept = raster.GetViewSettings();
  raster.SetViewPort(-1, 0, 5, 5, true);
  raster.SetViewPort(0, 0, 20, 5, true);
  raster.SetViewPort(5, 5, 4, 6, true);
  EXPECT_EQ(raster.GetViewSettings(), kept);

  raster.ClearDevice();
  for (std::uint8_t pixel : raster.Pixels()) ASSERT_EQ(pixel, 0);
  EXPECT_EQ(raster.GetViewSettings(), kept);
}

TEST(Raster, LinesAndRectanglesDrawnTwiceInXorLeaveNoTrace) {
  Raster raster(30, 20);
  raster.SetFillStyle(SolidFill, 9);
  raster.Bar(5, 5, 20, 15);
  raster.OutTextXY(0, 0, "x");
  const std::vector<std::uint8_t> before = raster.Pixels();
  raster.SetWriteMode(XorPut);
  for (int thickness : {NormWidth, ThickWidth}) {
    raster.SetLineStyle(SolidLn, 0, thickness);
    raster.SetColor(6);
    raster.Line(2, 3, 27, 17);
    raster.Line(27, 17, 2, 3);
    raster.Rectangle(1, 1, 25, 12);
    EXPECT_NE(raster.Pixels(), before);
    raster.Rectangle(25, 12, 1, 1);
    EXPECT_EQ(raster.Pixels(), before) << "thickness " << thickness;
  }
  raster.SetWriteMode(CopyPut);
  raster.Line(0, 19, 29, 19);
  raster.Line(0, 19, 29, 19);
  EXPECT_EQ(raster.PixelAt(10, 19), 6);
}

TEST(Raster, AFigureInXorKeepsThePixelsWhereItsStrokesMeet) {
  Raster raster(20, 20);
  raster.SetWriteMode(XorPut);
  raster.SetColor(1);
  raster.Line(0, 10, 19, 10);
  raster.Line(10, 0, 10, 19);
  EXPECT_EQ(raster.PixelAt(10, 10), 0);  // crossed twice: flipped back

  raster.ClearDevice();
  raster.BeginFigure();
  raster.Line(0, 10, 19, 10);
  raster.MoveTo(10, 0);
  raster.LineTo(10, 19);
  raster.Ellipse(10, 10, 5, 5);
  raster.Rectangle(0, 0, 19, 19);
  EXPECT_EQ(raster.PixelAt(10, 0), 0) << "nothing is drawn before the figure ends";
  raster.EndFigure();
  EXPECT_EQ(raster.PixelAt(10, 10), 1);
  EXPECT_EQ(raster.PixelAt(10, 5), 1);   // the circle meets the vertical line
  EXPECT_EQ(raster.PixelAt(10, 0), 1);   // the vertical line meets the frame
  EXPECT_EQ(raster.PixelAt(0, 0), 1);

  // An ellipse drawn twice in XorPut mode leaves nothing, thick or not.
  raster.ClearDevice();
  for (int thickness : {NormWidth, ThickWidth}) {
    raster.SetLineStyle(SolidLn, 0, thickness);
    raster.Ellipse(9, 9, 7, 3);
    EXPECT_EQ(raster.PixelAt(16, 9), 1);
    EXPECT_EQ(raster.PixelAt(9, 6), 1);
    raster.Ellipse(9, 9, 7, 3);
    for (std::uint8_t pixel : raster.Pixels()) ASSERT_EQ(pixel, 0);
  }
}

TEST(Raster, LineStyleAndTextSettingsAreKept) {
  Raster raster;
  raster.SetLineStyle(SolidLn, 0, ThickWidth);
  EXPECT_EQ(raster.GetLineSettings().thickness, ThickWidth);
  raster.SetLineStyle(SolidLn, 0, 2);  // not a thickness the library knows
  EXPECT_EQ(raster.GetLineSettings().thickness, ThickWidth);
  raster.SetTextStyle(DefaultFont, VertDir, 3);
  raster.SetTextJustify(RightText, BottomText);
  EXPECT_EQ(raster.GetTextSettings(), (TextSettingsType{DefaultFont, VertDir, 3, RightText, BottomText}));
  EXPECT_EQ(raster.TextWidth("M"), 24);
  EXPECT_EQ(raster.TextWidth("Hello"), 120);
  EXPECT_EQ(raster.TextHeight("M"), 24);
  raster.SetTextStyle(DefaultFont, HorizDir, 1);
  EXPECT_EQ(raster.TextWidth("M"), 8);
  EXPECT_EQ(raster.TextHeight("M"), 8);
  EXPECT_EQ(raster.TextWidth(""), 0);
}

TEST(Raster, OutTextAdvancesOnlyALeftJustifiedHorizontalText) {
  Raster raster;
  raster.MoveTo(10, 20);
  raster.OutText("abc");
  EXPECT_EQ(raster.GetX(), 34);
  EXPECT_EQ(raster.GetY(), 20);
  raster.OutText("d");
  EXPECT_EQ(raster.Texts().back(), (DrawnText{34, 20, "d", HorizDir, 1, 15}));
  raster.SetTextJustify(CenterText, TopText);
  raster.OutText("e");
  EXPECT_EQ(raster.GetX(), 42);
  raster.SetTextJustify(LeftText, TopText);
  raster.SetTextStyle(DefaultFont, VertDir, 1);
  raster.OutText("f");
  EXPECT_EQ(raster.GetX(), 42);
}

TEST(Raster, KeepsTheTextsStillVisible) {
  Raster raster(200, 100);
  raster.SetViewPort(10, 10, 109, 59, true);
  raster.SetColor(3);
  raster.OutTextXY(0, 0, "Gain");
  raster.SetTextStyle(DefaultFont, VertDir, 1);
  raster.SetTextJustify(CenterText, CenterText);
  raster.OutTextXY(50, 25, "dB");  // cells (56..63) x (27..42), "d" the lower one
  raster.SetTextStyle(DefaultFont, HorizDir, 2);
  raster.SetTextJustify(LeftText, TopText);
  raster.OutTextXY(80, 20, "Cut");  // only "C" fits: 16 x 16 cells, the viewport ends at 109
  raster.SetColor(0);
  raster.SetTextStyle(DefaultFont, HorizDir, 1);
  raster.OutTextXY(0, 45, "gone");  // colour 0 draws nothing to read
  ASSERT_EQ(raster.Texts().size(), 3u);
  EXPECT_EQ(raster.Texts()[0], (DrawnText{10, 10, "Gain", HorizDir, 1, 3}));
  EXPECT_EQ(raster.Texts()[1], (DrawnText{56, 35, "dB", VertDir, 1, 3}));
  EXPECT_EQ(raster.Texts()[2], (DrawnText{90, 30, "C", HorizDir, 2, 3}));
  EXPECT_EQ(TextCells(raster.Texts()[1]), (RasterRect{56, 27, 63, 42}));

  // Whatever covers a character cell makes the whole text unreadable, so it is forgotten.
  raster.SetFillStyle(SolidFill, 1);
  raster.Bar(25, 0, 25, 0);  // one pixel of the "i" of "Gain"
  ASSERT_EQ(raster.Texts().size(), 2u);
  raster.SetColor(5);
  raster.OutTextXY(47, 30, "x");  // overlaps the "d"
  ASSERT_EQ(raster.Texts().size(), 2u);
  EXPECT_EQ(raster.Texts()[1].text, "x");
  raster.ClearViewPort();
  EXPECT_TRUE(raster.Texts().empty());
}

TEST(Raster, ImagesComeBackWithTheirPixelsAndTexts) {
  Raster raster(640, 480);
  raster.SetViewPort(100, 50, 539, 449, true);
  raster.SetColor(7);
  raster.Line(0, 0, 352, 391);
  raster.OutTextXY(20, 30, "Help");
  raster.Rectangle(0, 0, 352, 391);
  // A help box of 353 x 392 pixels: more than 64 KB.
  const std::size_t size = raster.ImageSize(0, 0, 352, 391);
  EXPECT_GT(size, 353u * 392u);
  std::vector<std::uint8_t> image;
  raster.GetImage(0, 0, 352, 391, image);
  EXPECT_GE(image.size(), size);
  const std::vector<std::uint8_t> before = raster.Pixels();
  const std::vector<DrawnText> textsBefore = raster.Texts();

  raster.SetFillStyle(SolidFill, 4);
  raster.Bar(10, 10, 300, 300);
  EXPECT_TRUE(raster.Texts().empty());
  raster.PutImage(0, 0, image, CopyPut);
  EXPECT_EQ(raster.Pixels(), before);
  EXPECT_EQ(raster.Texts(), textsBefore);

  // Exclusive-or with itself clears the area.
  raster.PutImage(0, 0, image, XorPut);
  for (int y = 50; y <= 441; ++y) {
    for (int x = 100; x <= 452; ++x) ASSERT_EQ(raster.PixelAt(x, y), 0) << x << "," << y;
  }

  // A damaged image changes nothing.
  raster.PutImage(0, 0, std::vector<std::uint8_t>(image.begin(), image.begin() + 100), CopyPut);
  raster.PutImage(0, 0, {}, CopyPut);
  for (int y = 50; y <= 441; ++y) ASSERT_EQ(raster.PixelAt(200, y), 0);
}

TEST(Raster, TellsTheAreaChangedSinceItWasLastAsked) {
  Raster raster(100, 60);
  EXPECT_TRUE(raster.TakeChanged().Empty());
  raster.SetViewPort(10, 10, 89, 49, true);
  raster.Line(5, 5, 20, 8);
  raster.PutPixel(2, 30, 1);
  EXPECT_EQ(raster.TakeChanged(), (RasterRect{12, 15, 30, 40}));
  EXPECT_TRUE(raster.TakeChanged().Empty());
  raster.PutPixel(2, 30, 1);  // the same colour again changes nothing
  EXPECT_TRUE(raster.TakeChanged().Empty());
  raster.OutTextXY(40, 20, "AB");
  EXPECT_EQ(raster.TakeChanged(), (RasterRect{50, 30, 65, 37}));
  raster.SetFillStyle(EmptyFill, 0);
  raster.Bar(40, 20, 40, 20);  // a blank corner pixel: the text is forgotten all the same
  EXPECT_EQ(raster.TakeChanged(), (RasterRect{50, 30, 65, 37}));
  EXPECT_TRUE(raster.Texts().empty());
}

}  // namespace
}  // namespace lcnet
