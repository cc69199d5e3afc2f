// The Monte Carlo envelope of a response function over frequency, with the linearised worst
// case beside it. The samples are solved in double precision, the nominal curve and the
// sensitivities in the extended precision of the analysis. Memory stays bounded: the samples
// of a few frequencies at a time are kept (for the percentiles), each sample's values drawn
// again for every such group of frequencies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "model/ladder.h"
#include "model/ladder_analysis.h"
#include "model/tolerance/column_statistics.h"
#include "model/tolerance/response_function.h"
#include "model/tolerance/sample_draw.h"

namespace lcnet::tolerance {

struct MonteCarloSettings {
  PartTolerances tolerances;
  int samples = 1000;
  std::uint64_t seed = 1;
  int threads = 0;  // 0: every core
};

struct EnvelopeRow {
  long double frequencyHz = 0;
  long double nominal = 0;
  ColumnStatistics statistics;
  long double worstLow = 0;   // nominal - sum |dF/d ln x| * tolerance
  long double worstHigh = 0;  // nominal + the same
};

// Sample values kept at once, at most (unless one frequency alone needs more).
constexpr std::size_t EnvelopeSampleBudget = std::size_t{1} << 22;

// The frequency in hertz of point i of a sweep, made when it is needed: a long sweep is never
// held whole.
using FrequencyAt = std::function<long double(int index)>;

// Hands the rows of points 0..count-1 to emit in their order. The table must come from
// BuildSections of the ladder.
void ComputeEnvelope(const Ladder& ladder, const SectionTable& table, int count, const FrequencyAt& frequencyHz,
                     ResponseFunction function, const MonteCarloSettings& settings,
                     const std::function<void(const EnvelopeRow&)>& emit,
                     std::size_t sampleBudget = EnvelopeSampleBudget);

// sum over the slots of |dF/d ln x| * the slot's tolerance at w (rad/s): the half width of the
// linearised worst case.
long double WorstCaseSpread(const ToleranceLadder& ladder, long double w, ResponseFunction function,
                            const PartTolerances& tolerances);

}  // namespace lcnet::tolerance
