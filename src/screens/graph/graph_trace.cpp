/*
 * Shifts or tilts the stored curve and redraws it: the two shifts are kept as row offsets in the
 * settings record, while a tilt is written into the stored points themselves.
 */
#include "screens/graph/graph_trace.h"

#include <algorithm>
#include <cmath>

#include "model/curve_points.h"
#include "model/graph_settings.h"
#include "screens/graph/graph_plot.h"
#include "ui/graph_layout.h"

namespace lcnet {

void MoveTrace(GraphSession& session, int pixels, bool toAxis) {
  GraphSettings& s = session.settings;
  const PlotGeometry& p = session.plot;
  if (toAxis) {
    // A column that a stopped computation has not reached has no point to bring to the axis.
    const GraphPoint& point = session.points[s.markerColumn];
    pixels = std::isnan(point.value) ? 0 : point.row - p.baseline;
  }
  s.traceOffset = static_cast<std::int16_t>(std::clamp(s.traceOffset + pixels, -RowLimit, RowLimit));
  // With 40 rows and 10 units to a division, an offset of 20 rows gives -5.
  s.offsetValue = static_cast<float>(-s.traceOffset * static_cast<long double>(s.scalePerDivision) / p.rowStep);
  // Points with a recomputation pending do not belong to the settings, so their rows are not worth
  // refreshing.
  if (!session.recomputePending) RecomputeRows(session.points, p.width, CurrentRowScale(session));
  RedrawGraph(session);
}

void MoveAxis(GraphSession& session, int pixels, bool centre) {
  GraphSettings& s = session.settings;
  const int shift = centre ? 4 * session.plot.rowStep : s.axisShift + pixels;
  s.axisShift = static_cast<std::int16_t>(std::clamp(shift, -RowLimit, RowLimit));
  RedrawGraph(session);
}

void RotateTrace(GraphSession& session, int tenths) {
  // A pending curve is computed first, because the ramp is added to the stored values.
  if (session.recomputePending) RedrawGraph(session);
  RotateValues(session.points, session.plot.width, tenths, CurrentRowScale(session));
  RedrawGraph(session);
}

}  // namespace lcnet
