// The ladder as a SPICE circuit: a subcircuit "ladder" between the nodes in, out and gnd, each
// part an element named after its slot label and line ("L3", "Cs3"), every lossy part as the
// analysis models it: a lossy inductor an inductance in series with the resistance wQ*L/Ql
// ("RL3"), a lossy capacitor a capacitance beside the resistance Qc/(wQ*C), the reciprocal of
// the conductance wQ*C/Qc ("RC3"), both fixed at the Q frequency. Values are written with
// every digit the extended value needs to be read back as itself.
#pragma once

#include <string>
#include <string_view>

#include "model/ladder.h"

namespace lcnet {

struct SpiceSubcircuitText {
  std::string text;         // lines ended by "\n"
  std::string unboundedElement;  // the first element whose value is not finite, or empty
};

// Lines 1..count with a structure; others are left out.
SpiceSubcircuitText SpiceSubcircuit(const Ladder& ladder);

// The shortest text that reads back as x ("1.5e-06", "50").
std::string SpiceNumber(long double x);

}  // namespace lcnet
