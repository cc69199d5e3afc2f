/*
 * Derives the graph screen's areas from the raster's size and current font, draws the frame and
 * measures the plot area. SetUpGraphScreen clears first, then calls DrawPlotFrame, which leaves
 * the plot area as the viewport, and reads the geometry back from that viewport, so this order
 * must hold.
 */
#include "ui/graph_layout.h"

namespace lcnet {

namespace {

ViewPortType Area(int left, int top, int right, int bottom) { return {left, top, right, bottom, true}; }

}  // namespace

ViewPortType GraphAreas::TopField(int x) const {
  return Area(x + textWidth, 0, x + 16 * textWidth, textHeight);
}

void SelectArea(Raster& raster, const ViewPortType& area) {
  raster.SetViewPort(area.x1, area.y1, area.x2, area.y2, area.clip);
}

GraphAreas GraphAreasOf(const Raster& raster) {
  GraphAreas areas;
  const int tw = raster.TextWidth("M");
  const int th = raster.TextHeight("M");
  const int maxX = raster.GetMaxX();
  const int maxY = raster.GetMaxY();
  // What makes the plot area's width a multiple of 10.
  const int r = (maxX - tw - 5) % 10;
  areas.textWidth = tw;
  areas.textHeight = th;
  // With 640 columns and an 8 pixel wide M, r is (639 - 8 - 5) % 10 = 6: the frame ends at 633 and
  // the plot runs 12..632, a width of 620.
  areas.frame = Area(tw + 3, th + 1, maxX - r, maxY);
  areas.plot = Area(tw + 4, th + 2, maxX - 1 - r, maxY - 1);
  areas.promptLine = Area(tw + 4, maxY - th - 3, maxX - 11, maxY - 1);
  areas.sideLabel = Area(0, 9, 9, maxY);
  return areas;
}

void DrawPlotFrame(const GraphDevice& device) {
  Raster& raster = *device.screen;
  const GraphAreas areas = GraphAreasOf(raster);
  SelectArea(raster, areas.frame);
  raster.SetColor(device.drawColour);
  raster.SetLineStyle(SolidLn, 0, NormWidth);
  // Drawing is relative to the viewport, so the corners are the area's extent, not its screen
  // coordinates.
  raster.Rectangle(0, 0, areas.frame.x2 - areas.frame.x1, areas.frame.y2 - areas.frame.y1);
  SelectArea(raster, areas.plot);
}

void SetUpGraphScreen(const GraphDevice& device, PlotGeometry& geometry) {
  Raster& raster = *device.screen;
  raster.SetColor(device.drawColour);
  raster.ClearDevice();
  DrawPlotFrame(device);
  const ViewPortType plot = raster.GetViewSettings();
  geometry.width = static_cast<std::uint16_t>(plot.x2 - plot.x1);
  geometry.height = static_cast<std::uint16_t>(plot.y2 - plot.y1);
  geometry.centreColumn = geometry.width / 2;
  geometry.columnStep = geometry.width / 10;
  geometry.rowStep = geometry.height / 10;
  // A height of 468 gives a rowStep of 46 and a baseline of 414, with one division and the 8
  // left-over rows below it.
  geometry.baseline = static_cast<std::uint16_t>(geometry.rowStep * 9);
  raster.SetTextJustify(LeftText, TopText);
}

}  // namespace lcnet
