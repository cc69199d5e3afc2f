/*
 * Pins the graph screen's layout in pixels. The mode tests set up a screen of each listed size and
 * compare the geometry, the selected viewport and then the whole raster, so a stray lit pixel
 * anywhere fails. The other two tests fix the area coordinates at 640 by 480 and show that setting
 * up wipes old drawing while redrawing the frame alone keeps it.
 */
#include "ui/graph_layout.h"

#include <gtest/gtest.h>

#include "ui/graph_device.h"
#include "ui/screen_test_fixture.h"

namespace lcnet {
namespace {

struct ModeCase {
  int width, height;
  PlotGeometry geometry;
};

class GraphLayoutModes : public ScreenTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GraphLayoutModes, PlotAreaIsAMultipleOfTenWideWithTenDivisionsHigh) {
  const ModeCase mode = GetParam();
  Raster raster(mode.width, mode.height);
  GraphDevice device;
  OpenGraphDevice(device, raster, 50, 50);
  // Set to the opposite corner first, so that finding left and top afterwards proves that
  // SetUpGraphScreen set them.
  raster.SetTextJustify(RightText, BottomText);
  PlotGeometry g;
  SetUpGraphScreen(device, g);

  EXPECT_EQ(g.width, mode.geometry.width);
  EXPECT_EQ(g.width % 10, 0);
  EXPECT_EQ(g.height, mode.geometry.height);
  EXPECT_EQ(g.centreColumn, mode.geometry.centreColumn);
  EXPECT_EQ(g.columnStep, mode.geometry.columnStep);
  EXPECT_EQ(g.rowStep, mode.geometry.rowStep);
  EXPECT_EQ(g.baseline, mode.geometry.baseline);

  // The plot area is selected: it starts after the margin and the top line, ends a pixel
  // inside the frame.
  const ViewPortType plot = raster.GetViewSettings();
  EXPECT_EQ(plot.x1, 12);
  EXPECT_EQ(plot.y1, 10);
  EXPECT_EQ(plot.x2, 12 + g.width);
  EXPECT_EQ(plot.y2, mode.height - 2);
  EXPECT_TRUE(plot.clip);
  const TextSettingsType text = raster.GetTextSettings();
  EXPECT_EQ(text.horiz, LeftText);
  EXPECT_EQ(text.vert, TopText);

  // The frame is the rectangle one pixel outside the plot area, and nothing else is lit.
  const int left = plot.x1 - 1, top = plot.y1 - 1, right = plot.x2 + 1, bottom = plot.y2 + 1;
  int lit = 0;
  for (int y = 0; y < mode.height; ++y) {
    for (int x = 0; x < mode.width; ++x) {
      if (raster.PixelAt(x, y) == 0) continue;
      ++lit;
      const bool onFrame = ((x == left || x == right) && y >= top && y <= bottom) ||
                           ((y == top || y == bottom) && x >= left && x <= right);
      EXPECT_TRUE(onFrame) << x << "," << y;
      EXPECT_EQ(raster.PixelAt(x, y), 15);
    }
  }
  // Two full rows and two full columns count each corner twice, hence the 4 taken off; at 640 by
  // 480 that is 2 * 623 + 2 * 471 - 4 = 2184.
  EXPECT_EQ(lit, 2 * (right - left + 1) + 2 * (bottom - top + 1) - 4);
  EXPECT_EQ(bottom, mode.height - 1);  // the frame's bottom is the screen's last row
}

// The geometry is listed in member order: width, height, centreColumn, columnStep, rowStep,
// baseline. At 200 lines the height 188 gives a rowStep of 18, the fraction dropped, and a
// baseline of 18 * 9 = 162.
INSTANTIATE_TEST_SUITE_P(
    EveryMode, GraphLayoutModes,
    ::testing::Values(ModeCase{640, 480, {620, 468, 310, 62, 46, 414}},
                      ModeCase{640, 350, {620, 338, 310, 62, 33, 297}},
                      ModeCase{640, 200, {620, 188, 310, 62, 18, 162}},
                      ModeCase{720, 348, {700, 336, 350, 70, 33, 297}}),
    [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

using GraphLayoutTest = ScreenTest;

TEST_F(GraphLayoutTest, AreasOfThe640By480Screen) {
  Raster raster;
  const GraphAreas areas = GraphAreasOf(raster);
  const auto expect = [](const ViewPortType& area, int x1, int y1, int x2, int y2) {
    EXPECT_EQ(area.x1, x1);
    EXPECT_EQ(area.y1, y1);
    EXPECT_EQ(area.x2, x2);
    EXPECT_EQ(area.y2, y2);
    EXPECT_TRUE(area.clip);
  };
  expect(areas.frame, 11, 9, 633, 479);
  expect(areas.plot, 12, 10, 632, 478);
  expect(areas.promptLine, 12, 468, 628, 478);  // the plot area's bottom 11 rows
  expect(areas.sideLabel, 0, 9, 9, 479);
  expect(areas.TopField(0), 8, 0, 128, 8);
  // A field starts one character right of x and ends 16 characters right of it: 310 + 8 = 318 and
  // 310 + 128 = 438.
  expect(areas.TopField(310), 318, 0, 438, 8);
}

TEST_F(GraphLayoutTest, SetUpClearsWhatWasOnTheScreenAndFrameDrawingKeepsThePlotAreaSelected) {
  GraphDevice device;
  ASSERT_TRUE(EnterGraphMode(device, 50, 50));
  Raster& screen = GraphScreen();
  screen.SetViewPort(0, 0, 639, 479, true);
  screen.Bar(100, 100, 200, 200);
  PlotGeometry plot;
  SetUpGraphScreen(device, plot);
  EXPECT_EQ(screen.PixelAt(150, 150), 0);

  // Drawn again over a tick that reaches the plot area's edge, the frame stays whole.
  screen.Line(0, 0, 0, 5);
  // With the whole screen selected here, the viewport checks below pass only if DrawPlotFrame
  // selects the plot area itself.
  screen.SetViewPort(0, 0, 639, 479, true);
  DrawPlotFrame(device);
  EXPECT_EQ(screen.GetViewSettings().x1, 12);
  EXPECT_EQ(screen.GetViewSettings().y2, 478);
  EXPECT_EQ(screen.PixelAt(11, 9), 15);
  EXPECT_EQ(screen.PixelAt(633, 479), 15);
  // The tick at plot column 0, rows 0..5, is screen column 12, rows 10..15, just right of the
  // frame's left edge at 11; it survives because DrawPlotFrame does not clear.
  EXPECT_EQ(screen.PixelAt(12, 12), 15);  // the tick, inside the frame
}

}  // namespace
}  // namespace lcnet
