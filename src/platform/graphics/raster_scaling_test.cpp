/*
 * Checks the scaling by comparing its operations with each other instead of with stored pictures,
 * and the terminal size functions with worked numbers. Two parameterised tests run for each size
 * pair in the list near the end: one rebuilds the scaled picture through TargetOf and compares it
 * with Scale, the other compares a partial Scale with a full one. The remaining tests use fixed
 * sizes.
 */
#include "platform/graphics/raster_scaling.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/graphics/pc_colours.h"
#include "platform/graphics/presenter_test_pictures.h"

namespace lcnet {
namespace {

struct Sizes {
  int sourceWidth, sourceHeight, targetWidth, targetHeight;
};

class RasterScalingTest : public ::testing::TestWithParam<Sizes> {};

// Each target pixel is the brightest of the source pixels that TargetOf says it shows, and
// every source pixel is shown by at least one target pixel: nothing lit is ever dropped.
TEST_P(RasterScalingTest, EveryPixelIsShownAndTheBrightestWins) {
  const Sizes sizes = GetParam();
  test::TestPicture picture(sizes.sourceWidth, sizes.sourceHeight);
  // The fixed seed gives the same picture on each run, so a failure can be repeated. About four
  // pixels in five are 0, which leaves lit pixels standing alone among dark ones.
  std::mt19937 random(7);
  for (std::uint8_t& pixel : picture.pixels) pixel = random() % 5 == 0 ? random() % 16 : 0;
  const RasterScaling scaling(sizes.sourceWidth, sizes.sourceHeight, sizes.targetWidth, sizes.targetHeight);
  std::vector<std::uint8_t> out;
  scaling.Scale(picture.View(), RasterRect{0, 0, sizes.targetWidth - 1, sizes.targetHeight - 1}, out);
  ASSERT_EQ(out.size(), static_cast<std::size_t>(sizes.targetWidth) * sizes.targetHeight);

  // -1 marks a target pixel not yet claimed by a source pixel. No output byte can equal it, so a
  // target pixel that TargetOf never names fails the final comparison.
  std::vector<int> expected(out.size(), -1);
  for (int y = 0; y < sizes.sourceHeight; ++y) {
    for (int x = 0; x < sizes.sourceWidth; ++x) {
      const RasterRect shownBy = scaling.TargetOf(RasterRect{x, y, x, y});
      ASSERT_FALSE(shownBy.Empty()) << x << "," << y;
      for (int ty = shownBy.top; ty <= shownBy.bottom; ++ty) {
        for (int tx = shownBy.left; tx <= shownBy.right; ++tx) {
          int& e = expected[static_cast<std::size_t>(ty) * sizes.targetWidth + tx];
          // The first source pixel to reach a target pixel sets it and later ones compete. Scaled
          // down, several source pixels meet here; scaled up, one source pixel fills several
          // targets.
          e = e < 0 ? picture.At(x, y) : Brighter(static_cast<std::uint8_t>(e), picture.At(x, y));
        }
      }
    }
  }
  for (std::size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], expected[i]) << "target pixel " << i;
}

// A part of the target scales to the same pixels as the whole.
TEST_P(RasterScalingTest, PartEqualsTheWholeThere) {
  const Sizes sizes = GetParam();
  const test::TestPicture picture = [&] {
    test::TestPicture p(sizes.sourceWidth, sizes.sourceHeight);
    p.Line(0, 0, sizes.sourceWidth - 1, sizes.sourceHeight - 1, 15);
    // This second line, in another colour, slopes against the first, so where they meet the merge
    // has to choose between two lit colours.
    p.Line(3, sizes.sourceHeight - 1, sizes.sourceWidth - 1, 2, 12);
    return p;
  }();
  const RasterScaling scaling(sizes.sourceWidth, sizes.sourceHeight, sizes.targetWidth, sizes.targetHeight);
  std::vector<std::uint8_t> whole, part;
  scaling.Scale(picture.View(), RasterRect{0, 0, sizes.targetWidth - 1, sizes.targetHeight - 1}, whole);
  // The area starts away from the left and top edges, so the offsets inside Scale are not zero.
  // For a 29 x 17 target it is columns 9 to 14 and rows 4 to 16.
  const RasterRect area{sizes.targetWidth / 3, sizes.targetHeight / 4, sizes.targetWidth / 2,
                        sizes.targetHeight - 1};
  scaling.Scale(picture.View(), area, part);
  const int width = area.right - area.left + 1;
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      // part is packed at the area's own width, whole at the full target width, so the same pixel
      // has a different index in each.
      ASSERT_EQ(part[static_cast<std::size_t>(y - area.top) * width + (x - area.left)],
                whole[static_cast<std::size_t>(y) * sizes.targetWidth + x]);
    }
  }
}

// The pairs cover equal size, shrinking, enlarging, and 160 x 20, which enlarges across while
// shrinking down. Most ratios are not whole numbers, so the shares are uneven.
INSTANTIATE_TEST_SUITE_P(Sizes, RasterScalingTest,
                         ::testing::Values(Sizes{64, 48, 64, 48}, Sizes{64, 48, 29, 17},
                                           Sizes{64, 48, 100, 75}, Sizes{64, 48, 160, 20},
                                           Sizes{40, 30, 7, 5}),
                         [](const auto& info) {
                           const Sizes& s = info.param;
                           // Gives names such as 64x48To29x17; GoogleTest wants them unique and
                           // made of letters, digits or underscores.
                           return std::to_string(s.sourceWidth) + "x" + std::to_string(s.sourceHeight) + "To" +
                                  std::to_string(s.targetWidth) + "x" + std::to_string(s.targetHeight);
                         });

// Scaled up, a one-pixel line stays one solid run of target pixels as wide as its share.
TEST(RasterScaling, UpscaledLineStaysCrisp) {
  test::TestPicture picture(10, 10);
  picture.Line(0, 4, 9, 4, 15);
  const RasterScaling scaling(10, 10, 25, 25);
  std::vector<std::uint8_t> out;
  scaling.Scale(picture.View(), RasterRect{0, 0, 24, 24}, out);
  const RasterRect rows = scaling.TargetOf(RasterRect{0, 4, 9, 4});
  EXPECT_EQ(rows.left, 0);
  EXPECT_EQ(rows.right, 24);
  // One source row spans 25 / 10 = 2.5 target rows, so rounding gives two or three; row 4 gets
  // rows 10 to 12.
  EXPECT_GE(rows.bottom - rows.top + 1, 2);
  EXPECT_LE(rows.bottom - rows.top + 1, 3);
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 25; ++x) {
      EXPECT_EQ(out[static_cast<std::size_t>(y) * 25 + x], y >= rows.top && y <= rows.bottom ? 15 : 0);
    }
  }
}

TEST(RasterScaling, PixelsFromTheTerminalOrAssumed) {
  EXPECT_EQ(CellPixels(TerminalSize{80, 25, 720, 450}), (PixelSize{9, 18}));
  EXPECT_EQ(CellGridPixels(TerminalSize{80, 25, 720, 450}), (PixelSize{720, 450}));
  // A border counted in the window's size is left out.
  EXPECT_EQ(CellPixels(TerminalSize{80, 25, 484, 329}), (PixelSize{6, 13}));
  // 6 x 80 = 480 and 13 x 25 = 325, leaving out 4 pixels each way.
  EXPECT_EQ(CellGridPixels(TerminalSize{80, 25, 484, 329}), (PixelSize{480, 325}));
  EXPECT_EQ(CellPixels(TerminalSize{100, 30, 0, 0}), (PixelSize{8, 16}));
  EXPECT_EQ(CellGridPixels(TerminalSize{100, 30, 0, 0}), (PixelSize{800, 480}));
  // The reported size comes back unrounded: the cell here is 6 x 12, so CellGridPixels would give
  // a height of only 300.
  EXPECT_EQ(WindowPixels(TerminalSize{80, 25, 480, 318}), (PixelSize{480, 318}));
  EXPECT_EQ(WindowPixels(TerminalSize{100, 30, 0, 0}), (PixelSize{800, 480}));
}

}  // namespace
}  // namespace lcnet
