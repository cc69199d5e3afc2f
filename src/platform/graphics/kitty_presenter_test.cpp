/*
 * Plays the presenter's output into a KittyScreen, which keeps the images as a terminal would, and
 * compares what it composes with the raster scaled directly. Each test keeps one presenter and one
 * screen in step: the strings must be applied in the order they were made, since a change only
 * makes sense above the images sent before it. Besides the pixels, the tests hold the number of
 * images, their placement and the bytes sent within limits.
 */
#include "platform/graphics/kitty_presenter.h"

#include <gtest/gtest.h>

#include "platform/graphics/presenter_test_decoders.h"
#include "platform/graphics/presenter_test_pictures.h"

namespace lcnet {
namespace {

// The picture the window's cells show: the raster scaled to the cells' pixels.
std::vector<std::uint8_t> Scaled(const test::TestPicture& picture, const TerminalSize& size) {
  // The rectangle handed to Scale names its last column and row, not the size, hence the 1 taken
  // off each. The expected pixels come from the same RasterScaling type, so these tests check what
  // is sent and where it lands, not the scaling rule itself.
  const PixelSize cell = CellPixels(size);
  const int width = size.columns * cell.width, height = size.rows * cell.height;
  const RasterScaling scaling(picture.width, picture.height, width, height);
  std::vector<std::uint8_t> out;
  scaling.Scale(picture.View(), RasterRect{0, 0, width - 1, height - 1}, out);
  return out;
}

// Empty when the screen shows the picture, otherwise a text naming the first wrong pixel, which is
// why the tests compare it with "". The size is counted in whole cells, because images are placed
// on cells and not on window pixels.
std::string Compare(const test::KittyScreen& screen, const test::TestPicture& picture,
                    const TerminalSize& size) {
  const PixelSize cell = CellPixels(size);
  return test::CompareWithColours(screen.Compose(), Scaled(picture, size), size.columns * cell.width,
                                  size.rows * cell.height);
}

// 1210 pixels do not divide evenly among 120 columns, nor 815 among 40 rows, and the last window
// reports no pixel size at all, so its cell size must come from CellPixels without one.
const TerminalSize WindowSizes[] = {
    {80, 24, 640, 480}, {80, 25, 720, 450}, {120, 40, 1210, 815}, {80, 25, 0, 0}};

TEST(KittyPresenter, WholePictureIsOneImageOverEveryCell) {
  test::TestPicture picture = test::GraphScreen();
  picture.Line(20, 30, 600, 400, 12);
  picture.Bar(400, 100, 460, 131, 1);
  for (const TerminalSize& size : WindowSizes) {
    KittyPresenter presenter;
    test::KittyScreen screen(size.columns, size.rows, CellPixels(size));
    ASSERT_TRUE(screen.Apply(presenter.ShowAll(picture.View(), size))) << screen.Error();
    ASSERT_EQ(screen.Images().size(), 1u);
    const auto& image = screen.Images().front();
    EXPECT_EQ(image.column, 0);
    EXPECT_EQ(image.row, 0);
    EXPECT_EQ(image.columns, size.columns);
    EXPECT_EQ(image.rows, size.rows);
    // Sent at the cells' own pixels, so the terminal does not scale it again.
    EXPECT_EQ(image.pixels.width, size.columns * CellPixels(size).width);
    EXPECT_EQ(Compare(screen, picture, size), "") << size.pixelWidth << "x" << size.pixelHeight;
  }
}

// The marker goes from column 310 to 313 and the read-out at the top changes; the rectangle given
// to ShowChange encloses both with much unchanged picture between them. Three images are then
// expected: the whole picture and one for each changed place.
TEST(KittyPresenter, MarkerMoveSendsSmallImagesOfTheChangedCells) {
  for (const TerminalSize& size : WindowSizes) {
    KittyPresenter presenter;
    test::KittyScreen screen(size.columns, size.rows, CellPixels(size));
    const test::TestPicture before = test::GraphScreen(310);
    const std::string whole = presenter.ShowAll(before.View(), size);
    ASSERT_TRUE(screen.Apply(whole));
    test::TestPicture after = test::GraphScreen(313);
    // The strip is filled before the text is written; the other way round the bar would cover the
    // new read-out.
    after.Bar(136, 0, 263, 7, 0);
    after.Text(136, 0, "-3.2210dB");
    const std::string change = presenter.ShowChange(after.View(), RasterRect{130, 0, 340, 300}, size);
    ASSERT_TRUE(screen.Apply(change)) << screen.Error();
    EXPECT_EQ(Compare(screen, after, size), "") << size.pixelWidth << "x" << size.pixelHeight;
    // The read-out and the bar, each a few cells.
    EXPECT_EQ(screen.Images().size(), 3u);
    EXPECT_LT(change.size() * 5, whole.size()) << change.size() << " of " << whole.size();
    // The same picture again sends nothing, as the presenter compares with what it last showed and
    // does not take the rectangle as proof of a change.
    EXPECT_EQ(presenter.ShowChange(after.View(), RasterRect{130, 0, 340, 300}, size), "");
  }
}

// Many changes leave few images on the terminal, and the picture stays right.
TEST(KittyPresenter, ManyChangesKeepFewImages) {
  const TerminalSize size{80, 25, 720, 450};
  KittyPresenter presenter;
  test::KittyScreen screen(size.columns, size.rows, CellPixels(size));
  ASSERT_TRUE(screen.Apply(presenter.ShowAll(test::GraphScreen(10).View(), size)));
  test::TestPicture picture;
  // Columns 20 to 594 in steps of 7 make 83 changes, well beyond the 48 patches allowed, so the
  // limit is really reached if each sends an image.
  for (int column = 20; column < 600; column += 7) {
    picture = test::GraphScreen(column);
    ASSERT_TRUE(screen.Apply(presenter.ShowChange(picture.View(), RasterRect{0, 0, 639, 479}, size)))
        << screen.Error();
    // The one extra image is the whole picture beneath the patches.
    ASSERT_LE(screen.Images().size(), static_cast<std::size_t>(KittyPresenter::MaxPatches) + 1);
  }
  EXPECT_EQ(Compare(screen, picture, size), "");
}

TEST(KittyPresenter, ChangeAtAnotherWindowSizeSendsTheWholePicture) {
  const test::TestPicture picture = test::GraphScreen();
  KittyPresenter presenter;
  // This output is dropped on purpose: it only makes the presenter remember a picture at the old
  // size. The screen below starts empty, so a mere patch for the 5 by 5 pixel change could not
  // pass.
  presenter.ShowAll(picture.View(), TerminalSize{80, 25, 720, 450});
  const TerminalSize resized{100, 30, 1000, 600};
  test::KittyScreen screen(resized.columns, resized.rows, CellPixels(resized));
  ASSERT_TRUE(screen.Apply(presenter.ShowChange(picture.View(), RasterRect{0, 0, 4, 4}, resized)));
  ASSERT_EQ(screen.Images().size(), 1u);
  EXPECT_EQ(screen.Images().front().columns, 100);
  EXPECT_EQ(Compare(screen, picture, resized), "");
}

TEST(KittyPresenter, ClearRemovesEveryImage) {
  const TerminalSize size{80, 25, 720, 450};
  KittyPresenter presenter;
  test::KittyScreen screen(size.columns, size.rows, CellPixels(size));
  ASSERT_TRUE(screen.Apply(presenter.ShowAll(test::GraphScreen(10).View(), size)));
  ASSERT_TRUE(screen.Apply(presenter.ShowChange(test::GraphScreen(20).View(), RasterRect{0, 0, 639, 479}, size)));
  // Without this check the test would also pass if nothing had ever been shown.
  ASSERT_FALSE(screen.Images().empty());
  ASSERT_TRUE(screen.Apply(presenter.Clear(size)));
  EXPECT_TRUE(screen.Images().empty());
}

// In the kitty protocol q=2 silences both success and error replies, which would otherwise arrive
// on the program's input among the keys. The continuation chunks of a long image are commands too
// and are checked alike.
TEST(KittyPresenter, EveryCommandAsksForNoReply) {
  const TerminalSize size{80, 25, 720, 450};
  KittyPresenter presenter;
  const std::string stream = presenter.ShowAll(test::GraphScreen().View(), size) +
                             presenter.ShowChange(test::GraphScreen(300).View(), RasterRect{0, 0, 639, 479}, size) +
                             presenter.Clear(size);
  std::size_t commands = 0;
  for (std::size_t at = stream.find("\x1b_G"); at != std::string::npos; at = stream.find("\x1b_G", at + 1)) {
    // The keys end at the semicolon before the payload or, in a command without one, at the escape
    // that closes it.
    const std::size_t end = stream.find_first_of(";\x1b", at + 3);
    EXPECT_NE(stream.substr(at, end - at).find("q=2"), std::string::npos) << stream.substr(at, end - at);
    ++commands;
  }
  EXPECT_GT(commands, 3u);
}

}  // namespace
}  // namespace lcnet
