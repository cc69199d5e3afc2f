// The yield of a ladder against a mask: the fraction of Monte Carlo samples that meet every
// limit, and of each limit alone. A limit is checked at every sweep point inside its range
// and at the ends of its range that lie inside the sweep.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/ladder.h"
#include "model/ladder_analysis.h"
#include "model/tolerance/envelope.h"
#include "model/tolerance/mask_file.h"

namespace lcnet::tolerance {

struct YieldResult {
  std::vector<std::int64_t> limitPasses;  // samples that meet each limit
  std::int64_t passes = 0;                // samples that meet them all
  std::int64_t samples = 0;

  double Yield() const { return samples > 0 ? static_cast<double>(passes) / static_cast<double>(samples) : 0; }
  // sqrt(Y (1 - Y) / N), the standard error of the yield as an estimate.
  double StandardError() const;
};

// The frequencies (hertz, ascending, each once) at which the limit is checked in a sweep
// over these points; empty when the range lies outside the sweep.
std::vector<long double> LimitFrequencies(const MaskLimit& limit, std::span<const long double> sweepHz);

// The table must come from BuildSections of the ladder.
YieldResult ComputeYield(const Ladder& ladder, const SectionTable& table, std::span<const long double> sweepHz,
                         std::span<const MaskLimit> limits, const MonteCarloSettings& settings);

}  // namespace lcnet::tolerance
