// The graph on the screen: the curve computed column by column into the point table with a
// dot for every point and Esc at every point, the curve drawn from the stored points, the X
// axis with its ticks, the scale and offset labels, and the entry of a new scale.
#pragma once

#include "model/curve_points.h"
#include "screens/graph/graph_session.h"

namespace lcnet {

// What turns values into rows for the settings on the screen.
RowScale CurrentRowScale(const GraphSession& session);

void ComputeCurve(GraphSession& session);
void RedrawGraph(GraphSession& session);
void DrawGrid(GraphSession& session);
void ShowScaleLabel(GraphSession& session);
void ShowOffsetLabel(GraphSession& session);
void ScaleEntry(GraphSession& session, bool& cancelled);
// F8.
void ChangeScale(GraphSession& session);

}  // namespace lcnet
