/*
 * Estimates by Monte Carlo how often a ladder with toleranced parts keeps to a mask. ComputeYield
 * flattens the ladder, merges the frequencies of all limits into one CheckPlan and hands both to
 * CountPasses. There each sample is drawn, solved at the planned frequencies two at a time,
 * reduced to the extremes of each limit and judged by MeetsLimit. The blocks of samples run
 * through ForEachBlock with buffers of their own; they share the plan and the ladder for reading,
 * and add their counts to the total under a lock.
 */
#include "model/tolerance/yield.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

#include "model/complex.h"
#include "model/tolerance/ladder_kernel.h"
#include "model/tolerance/lane_pair.h"
#include "model/tolerance/sample_threads.h"

namespace lcnet::tolerance {

namespace {

// Small blocks, so that a thousand samples keep every core busy.
constexpr int SamplesPerBlock = 16;
constexpr std::array AllFunctions{ResponseFunction::Attenuation, ResponseFunction::Phase, ResponseFunction::GroupDelay,
                                  ResponseFunction::ReturnLoss, ResponseFunction::Vswr};

// The position in AllFunctions is the index into CheckPlan::needed and into the responses of a
// point. A function absent from that list would give its size, one past the end of both arrays, so
// a new function must be added there too.
int FunctionIndex(ResponseFunction f) {
  return static_cast<int>(std::find(AllFunctions.begin(), AllFunctions.end(), f) - AllFunctions.begin());
}

// The points every limit is checked at, gathered once and ascending, so that the points of a
// limit are one run of them.
struct CheckPlan {
  std::vector<double> w;
  std::vector<double> nominalPhase;  // where the phase is needed
  std::vector<int> first, last;      // of each limit; first > last for none
  std::array<bool, AllFunctions.size()> needed{};
};

// Works in two passes, because positions in the merged list are final only once it is sorted and
// rid of duplicates. The first pass gathers the frequencies and marks the functions needed; the
// second finds where each limit begins and ends.
CheckPlan MakeCheckPlan(const Ladder& ladder, const SectionTable& table, std::span<const long double> sweepHz,
                        std::span<const MaskLimit> limits) {
  CheckPlan plan;
  std::vector<long double> frequencies;  // of all limits; a sweep point outside them is not solved
  for (const MaskLimit& limit : limits) {
    const std::vector<long double> own = LimitFrequencies(limit, sweepHz);
    frequencies.insert(frequencies.end(), own.begin(), own.end());
    plan.needed[FunctionIndex(limit.function)] = true;
  }
  std::sort(frequencies.begin(), frequencies.end());
  frequencies.erase(std::unique(frequencies.begin(), frequencies.end()), frequencies.end());
  for (const MaskLimit& limit : limits) {
    const std::vector<long double> own = LimitFrequencies(limit, sweepHz);
    const auto at = [&](long double f) {
      // The search hits exactly: the second call of LimitFrequencies returns the same values as
      // the first, and all of those were merged into the list.
      return static_cast<int>(std::lower_bound(frequencies.begin(), frequencies.end(), f) - frequencies.begin());
    };
    // A limit without frequencies gets the run 1 to 0, which no point index can satisfy, so its
    // Extremes stay unseen and MeetsLimit passes it.
    plan.first.push_back(own.empty() ? 1 : at(own.front()));
    plan.last.push_back(own.empty() ? 0 : at(own.back()));
  }
  const bool phase = plan.needed[FunctionIndex(ResponseFunction::Phase)];
  for (const long double f : frequencies) {
    const long double w = ExtendedTwoPi * f;
    plan.w.push_back(static_cast<double>(w));
    if (phase) plan.nominalPhase.push_back(static_cast<double>(NominalFunctionValue(ladder, table, w, ResponseFunction::Phase)));
  }
  return plan;
}

// The least and greatest value of a limit's function over its points so far.
struct Extremes {
  double least = 0;
  double greatest = 0;
  bool seen = false;
  bool failed = false;  // a value that is no number

  // The first value seeds both extremes, so the zeros they start from never count: 3 and then 5
  // gives 3 and 5, not 0 and 5. A NaN sets a flag that stays set, because min and max can drop it:
  // 3, NaN, 5 also ends as 3 and 5.
  void Add(double v) {
    if (std::isnan(v)) failed = true;
    least = seen ? std::min(least, v) : v;
    greatest = seen ? std::max(greatest, v) : v;
    seen = true;
  }
};

// A limit that was checked nowhere is met, and one with a NaN is not, whatever its extremes say. A
// value equal to the bound still passes.
bool MeetsLimit(const MaskLimit& limit, const Extremes& e) {
  if (!e.seen) return true;
  if (e.failed) return false;
  const auto bound = static_cast<double>(limit.value);
  switch (limit.bound) {
    case MaskBound::Max: return e.greatest <= bound;
    case MaskBound::Min: return e.least >= bound;
    case MaskBound::Spread: return e.greatest - e.least <= bound;
  }
  return false;
}

template <typename J>
YieldResult CountPasses(const ToleranceLadder& ladder, const CheckPlan& plan, std::span<const MaskLimit> limits,
                        const MonteCarloSettings& settings) {
  const int samples = settings.samples;
  // Rounds up, so that a last, shorter block takes the rest: 1000 samples make 63 blocks, and
  // block 62 runs samples 992 to 999.
  const int blocks = (samples + SamplesPerBlock - 1) / SamplesPerBlock;
  const std::size_t points = plan.w.size();
  const auto rin = static_cast<double>(ladder.rin);
  const auto rout = static_cast<double>(ladder.rout);
  const auto wQ = static_cast<double>(ladder.wQ);
  YieldResult total;
  total.samples = samples;
  total.limitPasses.assign(limits.size(), 0);
  std::mutex gather;
  ForEachBlock(blocks, settings.threads, [&](int block) {
    std::vector<double> values(ladder.SlotCount());
    std::vector<LanePair> paired(ladder.SlotCount());
    std::vector<Extremes> extremes(limits.size());
    std::vector<std::int64_t> limitPasses(limits.size(), 0);
    std::int64_t passes = 0;
    // The inputs keep a pointer into paired, so paired must not be resized; each sample overwrites
    // its elements in place.
    const KernelInputs<LanePair> inputs{paired.data(), rin, rout, wQ};
    // Evaluates each needed function once per point and shares it among the limits. The entries
    // left at 0 belong to functions that no limit reads.
    const auto check = [&](const auto& r, std::size_t k) {
      std::array<double, AllFunctions.size()> response{};
      for (std::size_t f = 0; f < AllFunctions.size(); ++f)
        if (plan.needed[f])
          response[f] = SampleFunctionValue(r, rin, rout, AllFunctions[f],
                                            plan.nominalPhase.empty() ? 0.0 : plan.nominalPhase[k]);
      const int point = static_cast<int>(k);
      for (std::size_t i = 0; i < limits.size(); ++i)
        if (point >= plan.first[i] && point <= plan.last[i]) extremes[i].Add(response[FunctionIndex(limits[i].function)]);
    };
    const int last = std::min(samples, (block + 1) * SamplesPerBlock);
    for (int s = block * SamplesPerBlock; s < last; ++s) {
      // The draw is given the sample's own number and the seed, not the block or thread, so the
      // counts do not hang on how the blocks are shared out.
      DrawSample(ladder, settings.tolerances, settings.seed, static_cast<std::uint64_t>(s), values);
      std::copy(values.begin(), values.end(), paired.begin());
      // Without this reset the extremes, or a NaN, of the previous sample would be judged again.
      std::fill(extremes.begin(), extremes.end(), Extremes{});
      for (std::size_t k = 0; k < points; k += 2) {
        // With an odd number of points the last one fills both lanes, and its second lane is not
        // checked: 5 points are solved as (0, 1), (2, 3), (4, 4).
        const std::size_t next = std::min(k + 1, points - 1);
        const KernelResult<J> r = SolveLadder<J>(ladder, inputs, LanePair{plan.w[k], plan.w[next]}, -1);
        check(Lane(r, 0), k);
        if (next != k) check(Lane(r, 1), next);
      }
      bool all = true;
      // Goes on after a limit fails, since each limit is also counted alone. With no limits every
      // sample passes.
      for (std::size_t i = 0; i < limits.size(); ++i) {
        const bool meets = MeetsLimit(limits[i], extremes[i]);
        limitPasses[i] += meets;
        all = all && meets;
      }
      passes += all;
    }
    // Sums of whole numbers: the same in any order.
    const std::lock_guard lock(gather);
    total.passes += passes;
    for (std::size_t i = 0; i < limits.size(); ++i) total.limitPasses[i] += limitPasses[i];
  });
  return total;
}

}  // namespace

// With 90 passes in 100 samples this is sqrt(0.9 * 0.1 / 100) = 0.03. It is 0 when all samples
// pass or none do.
double YieldResult::StandardError() const {
  if (samples <= 0) return 0;
  const double y = Yield();
  return std::sqrt(y * (1 - y) / static_cast<double>(samples));
}

std::vector<long double> LimitFrequencies(const MaskLimit& limit, std::span<const long double> sweepHz) {
  std::vector<long double> frequencies;
  // Must come before the extremes of the sweep are dereferenced below; an empty sweep has none.
  if (sweepHz.empty()) return frequencies;
  // The extremes are searched for, so the sweep need not be in order.
  const auto [low, high] = std::minmax_element(sweepHz.begin(), sweepHz.end());
  for (const long double f : sweepHz)
    if (f >= limit.fromHz && f <= limit.toHz) frequencies.push_back(f);
  for (const long double end : {limit.fromHz, limit.toHz})
    if (end >= *low && end <= *high) frequencies.push_back(end);
  std::sort(frequencies.begin(), frequencies.end());
  // An end that is also a sweep point was added twice; sorting has put the two side by side, so
  // one is dropped here.
  frequencies.erase(std::unique(frequencies.begin(), frequencies.end()), frequencies.end());
  return frequencies;
}

YieldResult ComputeYield(const Ladder& ladder, const SectionTable& table, std::span<const long double> sweepHz,
                         std::span<const MaskLimit> limits, const MonteCarloSettings& settings) {
  const ToleranceLadder flat = MakeToleranceLadder(ladder, table);
  const CheckPlan plan = MakeCheckPlan(ladder, table, sweepHz, limits);
  // One limit on the group delay puts the whole run on the slope type; otherwise the value type
  // serves all limits.
  if (plan.needed[FunctionIndex(ResponseFunction::GroupDelay)])
    return CountPasses<SlopeJet<LanePair>>(flat, plan, limits, settings);
  return CountPasses<ValueJet<LanePair>>(flat, plan, limits, settings);
}

}  // namespace lcnet::tolerance
