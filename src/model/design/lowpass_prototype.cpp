/*
 * Builds prototype ladders branch by branch: one function alternates shunt capacitors and series
 * inductors from a list of values, the other turns a finished ladder into its dual. Both return a
 * new ladder and leave their input as it was.
 */
#include "model/design/lowpass_prototype.h"

namespace lcnet {

LowpassPrototype DualPrototype(const LowpassPrototype& prototype) {
  LowpassPrototype dual;
  // The load must not be zero. With a source of 1 ohm the reciprocal needs no further scaling.
  dual.load = 1 / prototype.load;
  for (const PrototypeBranch& branch : prototype.branches) {
    PrototypeBranch d;
    d.arm = branch.arm == ArmType::Shunt ? ArmType::Series : ArmType::Shunt;
    d.inductance = branch.capacitance;
    d.capacitance = branch.inductance;
    switch (branch.element) {
      case PrototypeElement::Capacitor: d.element = PrototypeElement::Inductor; break;
      case PrototypeElement::Inductor: d.element = PrototypeElement::Capacitor; break;
      case PrototypeElement::ParallelLC: d.element = PrototypeElement::SeriesLC; break;
      case PrototypeElement::SeriesLC: d.element = PrototypeElement::ParallelLC; break;
    }
    dual.branches.push_back(d);
  }
  return dual;
}

LowpassPrototype AllPoleLadder(const std::vector<long double>& g, long double load) {
  LowpassPrototype ladder;
  ladder.load = load;
  for (std::size_t i = 0; i < g.size(); ++i) {
    PrototypeBranch branch;
    // Even indices are shunt arms: values 1, 2, 1 give 1 F in shunt, 2 H in series, 1 F in shunt.
    if (i % 2 == 0) {
      branch.arm = ArmType::Shunt;
      branch.element = PrototypeElement::Capacitor;
      branch.capacitance = g[i];
    } else {
      branch.arm = ArmType::Series;
      branch.element = PrototypeElement::Inductor;
      branch.inductance = g[i];
    }
    ladder.branches.push_back(branch);
  }
  return ladder;
}

}  // namespace lcnet
