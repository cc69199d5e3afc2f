/*
 * Encodes pictures and reads them back through libpng's own reader, comparing size, bit depth and
 * pixel colours with what went in. The refusal test needs no reader, since bad input must give an
 * empty string.
 */
#include "platform/graphics/png_image.h"

#include <gtest/gtest.h>

#include "platform/graphics/png_image_test_reader.h"

namespace lcnet {
namespace {

TEST(PngImage, IndexedPicturesComeBackPixelForPixelAtTheSmallestDepth) {
  const struct {
    std::size_t colours;
    // 16 and 17 colours lie on either side of the step from 4 to 8 bits, as 2 and 3 do for the
    // step from 1 to 2.
    int depth;
  } cases[] = {{2, 1}, {3, 2}, {16, 4}, {17, 8}, {256, 8}};
  for (const auto& c : cases) {
    std::vector<RgbColour> palette;
    for (std::size_t i = 0; i < c.colours; ++i) {
      // Red equals the index, so no two entries are alike and a wrong index shows as a wrong
      // colour.
      palette.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                         static_cast<std::uint8_t>(i * 7)});
    }
    // Odd sizes, so that the packed rows end inside a byte.
    const int width = 13, height = 5;
    std::vector<std::uint8_t> indexes;
    for (int i = 0; i < width * height; ++i) indexes.push_back(static_cast<std::uint8_t>((i * 5 + i / 3) % c.colours));
    const ReadPng back = ReadPngBytes(EncodeIndexedPng(width, height, indexes, palette));
    // Stops here on failure, because the pixel loop below would index an empty vector.
    ASSERT_TRUE(back.ok) << c.colours;
    EXPECT_EQ(back.width, width);
    EXPECT_EQ(back.height, height);
    EXPECT_EQ(back.bitDepth, c.depth);
    EXPECT_EQ(back.colourType, PNG_COLOR_TYPE_PALETTE);
    for (int i = 0; i < width * height; ++i) {
      ASSERT_TRUE(SameColour(back.pixels[i], palette[indexes[i]])) << c.colours << " colours, pixel " << i;
    }
  }
}

TEST(PngImage, RefusesAPictureThatDoesNotMatchItsPalette) {
  const RgbColour two[] = {{0, 0, 0}, {255, 255, 255}};
  const std::vector<std::uint8_t> pixels{0, 1, 1, 0, 2, 0};
  EXPECT_TRUE(EncodeIndexedPng(3, 2, pixels, two).empty());  // index 2 has no colour
  // Six pixels are given where 4 x 2 needs eight.
  EXPECT_TRUE(EncodeIndexedPng(4, 2, std::vector<std::uint8_t>(6, 0), two).empty());
  EXPECT_TRUE(EncodeIndexedPng(0, 0, {}, two).empty());
  EXPECT_TRUE(EncodeIndexedPng(1, 1, std::vector<std::uint8_t>{0}, {}).empty());
}

TEST(PngImage, TheRasterShowsInThePcColours) {
  Raster raster(640, 480);
  for (int colour = 0; colour < 16; ++colour) {
    raster.SetFillStyle(SolidFill, colour);
    // Sixteen bars of 40 pixels fill the 640 columns; colour 3, for instance, covers 120 to 159
    // and is sampled below at 140.
    raster.Bar(colour * 40, 0, colour * 40 + 39, 479);
  }
  const ReadPng back = ReadPngBytes(EncodeRasterPng(raster, 1));
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.bitDepth, 4);
  EXPECT_TRUE(SameColour(back.At(0, 0), (RgbColour{0, 0, 0})));
  EXPECT_TRUE(SameColour(back.At(639, 479), (RgbColour{255, 255, 255})));
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_TRUE(SameColour(back.At(colour * 40 + 20, 240), PcPalette[colour])) << colour;
  }
}

TEST(PngImage, ThePageIsOneBitADotBlackOnWhite) {
  Raster page(960, 432);
  page.SetColor(1);
  page.Line(0, 0, 959, 431);
  page.PutPixel(5, 400, 9);  // any colour but 0 is a dot
  const ReadPng back = ReadPngBytes(EncodePagePng(page));
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.width, 960);
  EXPECT_EQ(back.height, 432);
  EXPECT_EQ(back.bitDepth, 1);
  int dots = 0;
  for (int y = 0; y < 432; ++y) {
    for (int x = 0; x < 960; ++x) {
      // The expected colour is taken from the page itself, so this loop alone would also accept a
      // blank page; the count after it rules that out.
      const bool dot = page.PixelAt(x, y) != 0;
      ASSERT_TRUE(SameColour(back.At(x, y), (dot ? RgbColour{0, 0, 0} : RgbColour{255, 255, 255}))) << x << "," << y;
      dots += dot;
    }
  }
  // The line puts one dot in each of the 960 columns, and the single pixel at (5, 400), far from
  // the line, makes 961.
  EXPECT_EQ(dots, 961);
}

}  // namespace
}  // namespace lcnet
