#include "platform/graphics/sixel_presenter.h"

#include <gtest/gtest.h>

#include "platform/graphics/presenter_test_decoders.h"
#include "platform/graphics/presenter_test_pictures.h"

namespace lcnet {
namespace {

// The picture a window of the size shows: the raster scaled to its pixels.
std::vector<std::uint8_t> Scaled(const test::TestPicture& picture, const TerminalSize& size) {
  const PixelSize window = WindowPixels(size);
  const RasterScaling scaling(picture.width, picture.height, window.width, window.height);
  std::vector<std::uint8_t> out;
  scaling.Scale(picture.View(), RasterRect{0, 0, window.width - 1, window.height - 1}, out);
  return out;
}

// A graph screen with a few more colours than the graphs use, so the palette is exercised.
test::TestPicture ColouredGraph() {
  test::TestPicture picture = test::GraphScreen();
  picture.Line(20, 30, 600, 400, 12);
  picture.Bar(400, 100, 460, 131, 1);
  picture.Line(0, 479, 639, 479, 14);
  return picture;
}

const TerminalSize WindowSizes[] = {
    {80, 24, 640, 480},   // the mode's own size
    {80, 25, 480, 318},   // xterm's 6 x 13 font, without the last text row
    {80, 25, 720, 450},   // wider, lower: stretched and merged
    {100, 40, 1000, 760}, // larger: repeated
    {60, 20, 333, 251},   // much smaller, and not a whole number of bands
    {80, 25, 0, 0},       // pixels unknown: 8 x 16 a cell
};

TEST(SixelPresenter, WholePictureDecodesToTheScaledRaster) {
  if (!test::HaveSixelDecoder()) GTEST_SKIP() << "sixel2png (libsixel-bin) is not installed";
  const test::TestPicture picture = ColouredGraph();
  for (const TerminalSize& size : WindowSizes) {
    SixelPresenter presenter;
    const std::string stream = presenter.ShowAll(picture.View(), size);
    const PixelSize window = WindowPixels(size);
    const test::Canvas decoded = test::DecodeWithLibsixel(stream);
    EXPECT_EQ(test::CompareWithColours(decoded, Scaled(picture, size), window.width, window.height), "")
        << size.pixelWidth << "x" << size.pixelHeight;
    // The painter the change tests use agrees with libsixel.
    test::Canvas painted(window.width, window.height);
    test::PaintSixel(stream, painted);
    EXPECT_EQ(test::CompareWithColours(painted, Scaled(picture, size), window.width, window.height), "");
  }
}

// The marker moves: the old bar is put back, a new one drawn, and the read-out changes. The
// change image painted over the shown picture gives the new picture, and it is small.
TEST(SixelPresenter, ChangeRepaintsWhatChangedAndLittleElse) {
  for (const TerminalSize& size : WindowSizes) {
    const test::TestPicture before = test::GraphScreen(310);
    test::TestPicture after = test::GraphScreen(313);
    after.Bar(136, 0, 263, 7, 0);
    after.Text(136, 0, "-3.2210dB");
    SixelPresenter presenter;
    const std::string whole = presenter.ShowAll(before.View(), size);
    const PixelSize window = WindowPixels(size);
    test::Canvas canvas(window.width, window.height);
    test::PaintSixel(whole, canvas);

    // The rectangle a raster reports: everything from the read-out down to the bar.
    const std::string change = presenter.ShowChange(after.View(), RasterRect{130, 0, 340, 300}, size);
    test::PaintSixel(change, canvas);
    EXPECT_EQ(test::CompareWithColours(canvas, Scaled(after, size), window.width, window.height), "")
        << size.pixelWidth << "x" << size.pixelHeight;
    EXPECT_EQ(change.find("\x1b[2J"), std::string::npos);
    EXPECT_LT(change.size() * 10, whole.size()) << change.size() << " of " << whole.size();
    // Nothing differs any more: nothing to send.
    EXPECT_EQ(presenter.ShowChange(after.View(), RasterRect{130, 0, 340, 300}, size), "");
  }
}

TEST(SixelPresenter, ChangeAtAnotherWindowSizeSendsTheWholePicture) {
  const test::TestPicture picture = test::GraphScreen();
  SixelPresenter presenter;
  presenter.ShowAll(picture.View(), TerminalSize{80, 24, 640, 480});
  const TerminalSize resized{100, 30, 900, 588};
  const std::string stream = presenter.ShowChange(picture.View(), RasterRect{0, 0, 4, 4}, resized);
  test::Canvas canvas(900, 588);
  test::PaintSixel(stream, canvas);
  EXPECT_NE(stream.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(test::CompareWithColours(canvas, Scaled(picture, resized), 900, 588), "");
}

TEST(SixelPresenter, ClearErasesTheScreenAndEndsDisplayMode) {
  SixelPresenter presenter;
  const std::string clear = presenter.Clear(TerminalSize{});
  EXPECT_NE(clear.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(clear.find("\x1b[?80l"), std::string::npos);
}

}  // namespace
}  // namespace lcnet
