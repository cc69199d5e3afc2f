// The unit in which frequencies are entered and shown, chosen by the user and shared by the
// response table and the graphs. Model code never reads it: the screens pass it on.
#pragma once

namespace lcnet {

// Frequencies are entered and shown in rad/s when set, in hertz when clear.
extern bool UseRadians;

void ResetFrequencyUnit();

}  // namespace lcnet
