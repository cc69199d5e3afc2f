// Helpers for the tolerance tests: the response functions of a ladder given as a list of
// branches, from the independent chain-matrix solution of the analysis tests, in extended
// precision; the group delay by a central difference of the phase.
#pragma once

#include <cmath>
#include <complex>
#include <vector>

#include "model/analysis_test_support.h"
#include "model/ladder_analysis.h"
#include "model/tolerance/response_function.h"

namespace lcnet::tolerance::test_support {

using lcnet::testing_support::BranchSpec;
using lcnet::testing_support::Cx;

struct ListedLadder {
  std::vector<BranchSpec> branches;
  long double rin = 50;
  long double rout = 50;
  long double qFreq = 1e6L;

  Ladder Build(SectionTable& table) const {
    Ladder ladder = lcnet::testing_support::MakeLadder(rin, rout, qFreq, branches);
    BuildSections(ladder, table);
    return ladder;
  }
};

inline lcnet::testing_support::ReferenceResult Reference(const ListedLadder& l, long double w) {
  return lcnet::testing_support::ReferenceResponse(l.branches, l.rin, l.rout, l.qFreq, w);
}

// The phase in radians, continuous around the angle of `near`.
inline long double PhaseNear(Cx t, Cx near) { return std::arg(near) + std::arg(t / near); }

// The derivative of the phase by the central difference of fourth order, over steps of ln w.
inline long double ReferenceGroupDelay(const ListedLadder& l, long double w, long double step = 2e-4L) {
  const auto rise = [&](long double k) {
    return std::arg(Reference(l, w * std::exp(k * step)).transfer / Reference(l, w * std::exp(-k * step)).transfer);
  };
  return (8 * rise(1) - rise(2)) / (12 * step * w);
}

// The function at w; a phase in degrees continuous around that of `near` (a transfer).
inline long double ReferenceFunction(const ListedLadder& l, long double w, ResponseFunction f, Cx near = Cx(1)) {
  const auto r = Reference(l, w);
  const Cx zin = Cx(1) / r.inputAdmittance;
  const long double gamma = std::abs((zin - l.rin) / (zin + l.rin));
  switch (f) {
    case ResponseFunction::Attenuation: return 20 * std::log10(std::abs(r.transfer) / (l.rin / l.rout + 1));
    case ResponseFunction::Phase: return PhaseNear(r.transfer, near) * 180 / 3.14159265358979323846264338327950288L;
    case ResponseFunction::GroupDelay: return ReferenceGroupDelay(l, w);
    case ResponseFunction::ReturnLoss: return -20 * std::log10(gamma);
    case ResponseFunction::Vswr: return (1 + gamma) / (1 - gamma);
  }
  return 0;
}

}  // namespace lcnet::tolerance::test_support
