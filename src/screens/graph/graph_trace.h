// The moves of the curve on the screen: the trace alone (the read-out becomes relative to the
// new position), the X axis together with the trace, and the tilt of a phase curve by a ramp
// added to its values. Each redraws the graph from the stored points.
#pragma once

namespace lcnet {

// toAxis: by the distance that brings the marker's point onto the X axis.
void MoveTrace(int pixels, bool toAxis = false);
void MoveAxis(int pixels, bool centre = false);
void RotateTrace(int tenths);

}  // namespace lcnet
