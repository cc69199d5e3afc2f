// What drawing an attenuation graph sends to a sixel or kitty terminal: the curve goes out as
// it grows, in all at most three times the bytes of the finished graph sent whole, however the
// clock runs, and the terminal is left showing exactly the finished graph.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/presenter_test_decoders.h"
#include "screens/graph/graph_presents_test_support.h"

namespace lcnet {
namespace {

const TerminalSize WindowOfTheMode{80, 24, 640, 480};  // one window pixel a raster pixel
const TerminalSize LargeWindow{80, 25, 1280, 800};

struct Clock {
  const char* name;
  double columnUs, byteUs;
};

// The computation of a column of this ladder takes a few microseconds; a terminal takes some
// megabytes a second. The worst clocks pass more than 1/60 s between every two columns.
const Clock Clocks[] = {
    {"fast computation, fast terminal", 3, 0.01},
    {"fast computation, slow terminal", 3, 1},
    {"17 ms a column", 17000, 0},
    {"a second a column", 1000000, 0},
};

struct Case {
  GraphicsKind kind;
  TerminalSize size;
};

std::vector<std::uint8_t> RasterColours(const Raster& raster) {
  std::vector<std::uint8_t> colours;
  for (int y = 0; y < raster.Height(); ++y) {
    for (int x = 0; x < raster.Width(); ++x) colours.push_back(static_cast<std::uint8_t>(raster.PixelAt(x, y)));
  }
  return colours;
}

// The window's pixels after a stream, as a terminal composes them.
test::Canvas Shown(GraphicsKind kind, const TerminalSize& size, const std::string& stream) {
  if (kind == GraphicsKind::Sixel) {
    const PixelSize window = WindowPixels(size);
    test::Canvas canvas(window.width, window.height);
    test::PaintSixel(stream, canvas);
    return canvas;
  }
  test::KittyScreen screen(size.columns, size.rows, CellPixels(size));
  EXPECT_TRUE(screen.Apply(stream)) << screen.Error();
  return screen.Compose();
}

bool SameCanvas(const test::Canvas& a, const test::Canvas& b) {
  if (a.width != b.width || a.height != b.height) return false;
  for (std::size_t i = 0; i < a.rgb.size(); ++i) {
    if (a.rgb[i].red != b.rgb[i].red || a.rgb[i].green != b.rgb[i].green || a.rgb[i].blue != b.rgb[i].blue) {
      return false;
    }
  }
  return true;
}

class GraphPresentsTest : public ::testing::TestWithParam<Case> {};

TEST_P(GraphPresentsTest, DrawingSendsAtMostThreeFinishedGraphsAndLeavesTheFinishedGraph) {
  const Case c = GetParam();
  for (const Clock& clock : Clocks) {
    SCOPED_TRACE(clock.name);
    test::DrawnAttenuationGraph graph(c.kind, c.size, clock.columnUs, clock.byteUs);
    ASSERT_TRUE(graph.Ready());
    const int picturesBefore = graph.Console().PicturesSent();
    const std::string drawing = graph.Draw();
    const std::string finished = graph.FinishedFrame();
    EXPECT_LE(drawing.size(), 3 * finished.size());
    // The curve was shown as it grew, not only at the end (the clocks that let a drawing
    // outlast 1/60 s).
    if (clock.columnUs * 620 > 1000.0 * 1000 / 60) {
      EXPECT_GE(graph.Console().PicturesSent() - picturesBefore, 8);
    }
    const test::Canvas shown = Shown(c.kind, c.size, graph.Console().Sent());
    EXPECT_TRUE(SameCanvas(shown, Shown(c.kind, c.size, finished))) << "not the finished graph";
    if (c.size.pixelWidth == GraphScreenWidth && c.size.pixelHeight == GraphScreenHeight) {
      EXPECT_EQ(test::CompareWithColours(shown, RasterColours(GraphScreen()), GraphScreenWidth, GraphScreenHeight), "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Presenters, GraphPresentsTest,
                         ::testing::Values(Case{GraphicsKind::Sixel, WindowOfTheMode},
                                           Case{GraphicsKind::Sixel, LargeWindow},
                                           Case{GraphicsKind::Kitty, WindowOfTheMode},
                                           Case{GraphicsKind::Kitty, LargeWindow}),
                         [](const auto& info) {
                           return std::string(info.param.kind == GraphicsKind::Sixel ? "Sixel" : "Kitty") +
                                  std::to_string(info.param.size.pixelWidth) + "x" +
                                  std::to_string(info.param.size.pixelHeight);
                         });

}  // namespace
}  // namespace lcnet
