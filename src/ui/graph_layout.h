// The layout of the graph screen: a frame around the plot area, the plot area in which every
// graph is drawn, the prompt line over the plot area's bottom rows, the fields of the top line
// above the frame and the vertical label in the left margin. All areas follow from the size
// of the graphics mode and the width and height of "M" in the default font.
#pragma once

#include <cstdint>

#include "platform/graphics/raster.h"
#include "ui/graph_device.h"

namespace lcnet {

// Filled by SetUpGraphScreen. The plot area's x runs 0..width, y runs 0..height downwards.
struct PlotGeometry {
  std::uint16_t width = 0;         // always a multiple of 10
  std::uint16_t height = 0;
  std::uint16_t centreColumn = 0;  // width div 2
  std::uint16_t columnStep = 0;    // width div 10
  std::uint16_t rowStep = 0;       // height div 10: one vertical division
  std::uint16_t baseline = 0;      // rowStep x 9: the X axis before any axis shift
};

// The screen areas (screen coordinates, clipping on) on a raster with its current font.
struct GraphAreas {
  int textWidth = 8, textHeight = 8;  // of "M"
  ViewPortType frame;                 // the frame is drawn on its border
  ViewPortType plot;
  ViewPortType promptLine;
  ViewPortType sideLabel;
  // The top-line field that begins at x (text up to 15 character widths).
  ViewPortType TopField(int x) const;
};

GraphAreas GraphAreasOf(const Raster& raster);
// Makes the area the raster's viewport.
void SelectArea(Raster& raster, const ViewPortType& area);

// Clears the device's screen, draws the frame, selects the plot area and fills the geometry
// from it; texts are then justified left and top.
void SetUpGraphScreen(const GraphDevice& device, PlotGeometry& geometry);
// The frame one pixel outside the plot area, in the drawing colour; the plot area is selected
// afterwards.
void DrawPlotFrame(const GraphDevice& device);

}  // namespace lcnet
