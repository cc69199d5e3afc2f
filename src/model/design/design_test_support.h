// Helpers of the design tests: a design's loss through the program's own analysis, and
// requests written in a line.
#pragma once

#include <cmath>
#include <stdexcept>

#include "model/design/filter_design.h"
#include "model/ladder_analysis.h"

namespace lcnet::testing_support {

constexpr long double TwoPiHz = 6.283185307179586476925286766559005768L;

// The loss of the designed ladder at f hertz, referred to the source connected straight to the
// load, as the table and the graphs show it.
inline long double DesignLossDb(const Ladder& designed, long double hz) {
  Ladder ladder = designed;
  SectionTable table;
  BuildSections(ladder, table);
  return AttenuationDb(AnalyseLadder(ladder, table, TwoPiHz * hz), ladder.rin.value, ladder.rout.value);
}

inline FilterDesign MustDesign(const FilterRequest& request) {
  const DesignOutcome outcome = DesignFilter(request);
  if (!outcome.design) throw std::runtime_error(outcome.error);
  return *outcome.design;
}

// A low-pass at 1 rad/s between 1 ohm terminations, so element values are the g values.
inline FilterRequest UnitLowpass(FilterFamily family, int order, long double rippleDb = 0) {
  FilterRequest request;
  request.family = family;
  request.order = order;
  request.cutoffHz = 1 / TwoPiHz;
  request.rippleDb = rippleDb;
  request.rin = 1;
  return request;
}

inline long double RippleFactorSquaredOf(long double rippleDb) { return std::expm1(rippleDb * std::log(10.0L) / 10); }

// 10 log10(1 + eps^2 Tn(w)^2), Tn as cos(n acos w) or cosh(n acosh w).
inline long double ChebyshevLossDb(int n, long double rippleDb, long double w) {
  const long double t = w <= 1 ? std::cos(n * std::acos(w)) : std::cosh(n * std::acosh(w));
  return 10 * std::log10(1 + RippleFactorSquaredOf(rippleDb) * t * t);
}

inline long double ButterworthLossDb(int n, long double w) { return 10 * std::log10(1 + std::pow(w, 2.0L * n)); }

}  // namespace lcnet::testing_support
