/*
 * Draws, erases and moves a small bar on the curve and writes the x and y of its column on the top
 * line. Bar works out the rectangle afresh from the marker column, the curve's row there and the
 * axis shift, while device.markerImage holds the pixels the bar covers. Erasing therefore has to
 * happen before any of those three change, and drawing after, which is the order MoveMarker keeps.
 */
#include "screens/graph/graph_marker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "model/curve_points.h"
#include "model/eng_number.h"
#include "model/graph_settings.h"
#include "ui/graph_device.h"
#include "ui/graph_layout.h"
#include "ui/graph_text_fields.h"

namespace lcnet {

namespace {

struct MarkerBar {
  int left, top, right, bottom;
  bool shown;  // a bar that would begin above the plot area is neither drawn nor saved
};

// Reads the point table at markerColumn, so the column must already be in range. With row 80,
// shift 10 and half height 4 the bar covers rows 66 to 74; with row 12 its top would be -2 and it
// is not shown.
MarkerBar Bar(const GraphSession& session) {
  const GraphSettings& s = session.settings;
  const int half = session.device.markerHalfHeight;
  const int y = session.points[s.markerColumn].row - s.axisShift;
  return {s.markerColumn - 2, y - half, s.markerColumn + 2, y + half, y - half >= 0};
}

// Three decimals, at least four characters wide.
std::string Fixed3(long double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%4.3Lf", v);
  return text;
}

std::string ValueReadout(const GraphSession& session, long double v) {
  switch (session.settings.function) {
    case GraphFunction::Attenuation: return "Atten " + Fixed3(v) + "dB";
    case GraphFunction::Phase: return "Phase " + Fixed3(v) + (session.useRadians ? "Rad" : "Deg");
    case GraphFunction::ReturnLoss: return "Ret Loss " + Fixed3(v) + "dB";
    case GraphFunction::Vswr: return "VSWR " + Fixed3(v);
    case GraphFunction::GroupDelay: return "Del " + FormatEngValue(v) + "Sec";
    default: return "Amp " + FormatEngValue(v);
  }
}

void KeepMarkerInside(GraphSession& session) {
  GraphSettings& s = session.settings;
  const int width = session.plot.width;
  // The bar reaches two columns to each side, so it stays within columns 1 to width - 1. The inner
  // max keeps the upper bound from falling below 3 on a narrow plot, which std::clamp does not
  // allow.
  s.markerColumn = static_cast<std::int16_t>(std::clamp<int>(s.markerColumn, 3, std::max(3, width - 3)));
}

}  // namespace

void SaveUnderMarker(GraphSession& session) {
  KeepMarkerInside(session);
  const MarkerBar bar = Bar(session);
  if (bar.shown) session.Screen().GetImage(bar.left, bar.top, bar.right, bar.bottom, session.device.markerImage);
}

void DrawMarker(GraphSession& session) {
  const MarkerBar bar = Bar(session);
  if (!bar.shown) return;
  Raster& raster = session.Screen();
  // The pixels are saved before the bar covers them. Drawing twice without erasing would save the
  // bar itself, and a later erase would put it back.
  raster.GetImage(bar.left, bar.top, bar.right, bar.bottom, session.device.markerImage);
  raster.SetFillStyle(SolidFill, session.device.drawColour);
  raster.Bar(bar.left, bar.top, bar.right, bar.bottom);
}

void EraseMarker(GraphSession& session) {
  const MarkerBar bar = Bar(session);
  // The same shown test as in DrawMarker: where no bar was drawn, the image still belongs to an
  // earlier place and must not be pasted.
  if (!bar.shown || session.device.markerImage.empty()) return;
  session.Screen().PutImage(bar.left, bar.top, session.device.markerImage, CopyPut);
}

void MoveMarker(GraphSession& session, MarkerMove move, int step) {
  GraphSettings& s = session.settings;
  const PlotGeometry& p = session.plot;
  Raster& screen = session.Screen();
  const int tw = screen.TextWidth("M");
  ShowTopField(screen, p.centreColumn, "Marker ");
  KeepMarkerInside(session);
  // Uses the old column, so it has to run before the switch changes it.
  EraseMarker(session);
  switch (move) {
    case MarkerMove::By: s.markerColumn = static_cast<std::int16_t>(s.markerColumn + step); break;
    case MarkerMove::LeftEnd: s.markerColumn = 3; break;
    case MarkerMove::RightEnd: s.markerColumn = static_cast<std::int16_t>(p.width - 3); break;
    case MarkerMove::Centre: s.markerColumn = static_cast<std::int16_t>(p.centreColumn); break;
    case MarkerMove::Stay: break;
  }
  // Brings an overshoot back to the edge: column 8 with step -10 gives -2, which becomes 3. The
  // table lookup below relies on this.
  KeepMarkerInside(session);
  DrawMarker(session);
  const GraphPoint& point = session.points[s.markerColumn];
  const std::string x = session.transientMode ? "Time " + FormatEngValue(point.x)
                                              : "Freq " + FormatFrequency(point.x, session.useRadians);
  // The label "Marker " takes seven characters, so x starts at the eighth and has fifteen
  // character widths before the value.
  ShowTopField(screen, static_cast<std::uint16_t>(p.centreColumn + 7 * tw), x);
  const long double v = static_cast<long double>(point.value) - s.offsetValue;
  // A column that a stopped computation has not reached has no value to show.
  ShowTopField(screen, static_cast<std::uint16_t>(p.centreColumn + 22 * tw), std::isnan(v) ? "" : ValueReadout(session, v));
}

}  // namespace lcnet
