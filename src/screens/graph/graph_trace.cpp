/*
 * Shifts or tilts the drawn curve by changing the offset, the axis shift or the stored values,
 * then redraws.
 */
#include "screens/graph/graph_trace.h"

#include <algorithm>
#include <cmath>

#include "model/curve_points.h"
#include "model/graph_settings.h"
#include "screens/graph/graph_plot.h"
#include "screens/graph/graph_state.h"
#include "ui/graph_layout.h"

namespace lcnet {

void MoveTrace(int pixels, bool toAxis) {
  GraphSettings& s = TheGraphSettings;
  const PlotGeometry& p = ThePlotGeometry;
  if (toAxis) {
    // A column that a stopped computation has not reached has no point to bring to the axis.
    const GraphPoint& point = ThePointTable[s.markerColumn];
    pixels = std::isnan(point.value) ? 0 : point.row - p.baseline;
  }
  // The sum is clamped as an int before it is narrowed to 16 bits.
  s.traceOffset = static_cast<std::int16_t>(std::clamp(s.traceOffset + pixels, -RowLimit, RowLimit));
  // With 10 units a division, an offset of two row steps gives -20.
  s.offsetValue = static_cast<float>(-s.traceOffset * static_cast<long double>(s.scalePerDivision) / p.rowStep);
  // Pending points belong to other settings, so their rows are left to the redraw.
  if (!RecomputePending) RecomputeRows(ThePointTable, p.width, CurrentRowScale());
  RedrawGraph();
}

void MoveAxis(int pixels, bool centre) {
  GraphSettings& s = TheGraphSettings;
  const int shift = centre ? 4 * ThePlotGeometry.rowStep : s.axisShift + pixels;
  s.axisShift = static_cast<std::int16_t>(std::clamp(shift, -RowLimit, RowLimit));
  RedrawGraph();
}

void RotateTrace(int tenths) {
  // Computes pending points first; a later computation would overwrite the tilt.
  if (RecomputePending) RedrawGraph();
  RotateValues(ThePointTable, ThePlotGeometry.width, tenths, CurrentRowScale());
  RedrawGraph();
}

}  // namespace lcnet
