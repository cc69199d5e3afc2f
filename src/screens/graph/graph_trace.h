// The moves of the curve on the screen: the trace alone (the read-out becomes relative to the
// new position), the X axis together with the trace, and the tilt of a phase curve by a ramp
// added to its values. Each redraws the graph from the stored points.
#pragma once

#include "screens/graph/graph_session.h"

namespace lcnet {

// toAxis: by the distance that brings the marker's point onto the X axis.
void MoveTrace(GraphSession& session, int pixels, bool toAxis = false);
void MoveAxis(GraphSession& session, int pixels, bool centre = false);
void RotateTrace(GraphSession& session, int tenths);

}  // namespace lcnet
