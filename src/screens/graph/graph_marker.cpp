/*
 * Keeps a narrow bar on the curve at the settings' marker column and holds the pixels beneath it,
 * so that the bar can be taken away without redrawing the graph. Drawing, saving and erasing each
 * work out the bar's place afresh from the shared settings, point table and device, so a bar must
 * be erased before its column, row or axis shift changes. A move therefore erases first, then
 * changes the column, draws again and writes that column's x and y on the top line.
 */
#include "screens/graph/graph_marker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "model/curve_points.h"
#include "model/eng_number.h"
#include "model/graph_settings.h"
#include "screens/graph/graph_state.h"
#include "ui/frequency_unit.h"
#include "ui/graph_device.h"
#include "ui/graph_layout.h"
#include "ui/graph_text_fields.h"

namespace lcnet {

namespace {

struct MarkerBar {
  int left, top, right, bottom;
  bool shown;  // a bar that would begin above the plot area is neither drawn nor saved
};

MarkerBar Bar() {
  const GraphSettings& s = TheGraphSettings;
  const int half = TheGraphDevice.markerHalfHeight;
  // The table's rows do not include the axis shift, so it is taken off here: row 200 with a shift
  // of 20 puts the middle of the bar at row 180.
  const int y = ThePointTable[s.markerColumn].row - s.axisShift;
  return {s.markerColumn - 2, y - half, s.markerColumn + 2, y + half, y - half >= 0};
}

// Three decimals, at least four characters wide.
std::string Fixed3(long double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%4.3Lf", v);
  return text;
}

std::string ValueReadout(long double v) {
  switch (TheGraphSettings.function) {
    case GraphFunction::Attenuation: return "Atten " + Fixed3(v) + "dB";
    case GraphFunction::Phase: return "Phase " + Fixed3(v) + (UseRadians ? "Rad" : "Deg");
    case GraphFunction::ReturnLoss: return "Ret Loss " + Fixed3(v) + "dB";
    case GraphFunction::Vswr: return "VSWR " + Fixed3(v);
    case GraphFunction::GroupDelay: return "Del " + FormatEngValue(v) + "Sec";
    default: return "Amp " + FormatEngValue(v);
  }
}

void KeepMarkerInside() {
  GraphSettings& s = TheGraphSettings;
  const int width = ThePlotGeometry.width;
  // The bar reaches two columns to each side, so a width of 620 allows columns 3 to 617. The inner
  // maximum keeps the upper limit from falling below 3 on a very narrow plot, which std::clamp
  // does not allow.
  s.markerColumn = static_cast<std::int16_t>(std::clamp<int>(s.markerColumn, 3, std::max(3, width - 3)));
}

}  // namespace

void SaveUnderMarker() {
  KeepMarkerInside();
  const MarkerBar bar = Bar();
  if (bar.shown) GraphScreen().GetImage(bar.left, bar.top, bar.right, bar.bottom, TheGraphDevice.markerImage);
}

void DrawMarker() {
  const MarkerBar bar = Bar();
  if (!bar.shown) return;
  Raster& raster = GraphScreen();
  // The pixels are taken before the bar is filled in; the other way round, erasing would put the
  // bar itself back.
  raster.GetImage(bar.left, bar.top, bar.right, bar.bottom, TheGraphDevice.markerImage);
  raster.SetFillStyle(SolidFill, TheGraphDevice.drawColour);
  raster.Bar(bar.left, bar.top, bar.right, bar.bottom);
}

void EraseMarker() {
  const MarkerBar bar = Bar();
  if (!bar.shown || TheGraphDevice.markerImage.empty()) return;
  GraphScreen().PutImage(bar.left, bar.top, TheGraphDevice.markerImage, CopyPut);
}

void MoveMarker(MarkerMove move, int step) {
  GraphSettings& s = TheGraphSettings;
  const PlotGeometry& p = ThePlotGeometry;
  const int tw = GraphScreen().TextWidth("M");
  ShowTopField(p.centreColumn, "Marker ");
  KeepMarkerInside();
  // This must come before the switch, because the erase finds the old bar through the column that
  // the switch changes.
  EraseMarker();
  switch (move) {
    case MarkerMove::By: s.markerColumn = static_cast<std::int16_t>(s.markerColumn + step); break;
    case MarkerMove::LeftEnd: s.markerColumn = 3; break;
    case MarkerMove::RightEnd: s.markerColumn = static_cast<std::int16_t>(p.width - 3); break;
    case MarkerMove::Centre: s.markerColumn = static_cast<std::int16_t>(p.centreColumn); break;
    case MarkerMove::Stay: break;
  }
  // A step may have led past either end, so the column is limited again before it is used as an
  // index into the point table.
  KeepMarkerInside();
  DrawMarker();
  const GraphPoint& point = ThePointTable[s.markerColumn];
  const std::string x = TransientMode ? "Time " + FormatEngValue(point.x)
                                      : "Freq " + FormatFrequency(point.x, UseRadians);
  ShowTopField(static_cast<std::uint16_t>(p.centreColumn + 7 * tw), x);
  const long double v = static_cast<long double>(point.value) - s.offsetValue;
  // A column that a stopped computation has not reached has no value to show.
  ShowTopField(static_cast<std::uint16_t>(p.centreColumn + 22 * tw), std::isnan(v) ? "" : ValueReadout(v));
}

}  // namespace lcnet
