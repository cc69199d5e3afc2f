// A low-pass prototype ladder: source 1 ohm, pass-band edge 1 rad/s, branches from the source
// to the load. The designs below all start with a shunt arm; DualPrototype turns one into the
// ladder that starts with a series arm and has the same response.
#pragma once

#include <vector>

#include "model/ladder.h"

namespace lcnet {

enum class PrototypeElement : std::uint8_t {
  Capacitor,   // in a shunt arm (or, in a high-pass, anywhere)
  Inductor,
  ParallelLC,  // a series arm that blocks at a transmission zero
  SeriesLC,    // a shunt arm that shorts at a transmission zero
};

struct PrototypeBranch {
  ArmType arm = ArmType::Shunt;
  PrototypeElement element = PrototypeElement::Capacitor;
  long double inductance = 0;   // henries; unused for a Capacitor
  long double capacitance = 0;  // farads; unused for an Inductor
};

struct LowpassPrototype {
  std::vector<PrototypeBranch> branches;
  long double load = 1;  // ohms
};

// Inductances become capacitances of the same value and the other way round, series arms
// shunt arms; the load becomes its reciprocal.
LowpassPrototype DualPrototype(const LowpassPrototype& prototype);

// A ladder of capacitors in shunt and inductors in series from the element values g1..gn.
LowpassPrototype AllPoleLadder(const std::vector<long double>& g, long double load);

// The load of the ladder, source 1 ohm, that a mismatch of the given reflection at zero
// frequency leaves: |r - 1| / (r + 1). Used for the choice between a load and its reciprocal.
inline long double ReflectionOfLoad(long double load) { return (load - 1) / (load + 1); }

}  // namespace lcnet
