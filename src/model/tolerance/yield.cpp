#include "model/tolerance/yield.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

#include "model/complex.h"
#include "model/tolerance/ladder_kernel.h"
#include "model/tolerance/sample_threads.h"

namespace lcnet::tolerance {

namespace {

constexpr int SamplesPerBlock = 256;
constexpr std::array AllFunctions{ResponseFunction::Attenuation, ResponseFunction::Phase, ResponseFunction::GroupDelay,
                                  ResponseFunction::ReturnLoss, ResponseFunction::Vswr};

int FunctionIndex(ResponseFunction f) {
  return static_cast<int>(std::find(AllFunctions.begin(), AllFunctions.end(), f) - AllFunctions.begin());
}

// The points every limit is checked at, gathered once: values[function][point] of a sample.
struct CheckPlan {
  std::vector<long double> frequenciesHz;
  std::vector<std::vector<int>> limitPoints;  // indices into frequenciesHz
  std::array<bool, AllFunctions.size()> needed{};
  std::vector<double> w;
  std::vector<double> nominalPhase;
};

CheckPlan MakeCheckPlan(const Ladder& ladder, const SectionTable& table, std::span<const long double> sweepHz,
                        std::span<const MaskLimit> limits) {
  CheckPlan plan;
  std::vector<std::vector<long double>> perLimit;
  for (const MaskLimit& limit : limits) {
    perLimit.push_back(LimitFrequencies(limit, sweepHz));
    plan.frequenciesHz.insert(plan.frequenciesHz.end(), perLimit.back().begin(), perLimit.back().end());
    plan.needed[FunctionIndex(limit.function)] = true;
  }
  std::sort(plan.frequenciesHz.begin(), plan.frequenciesHz.end());
  plan.frequenciesHz.erase(std::unique(plan.frequenciesHz.begin(), plan.frequenciesHz.end()), plan.frequenciesHz.end());
  for (const auto& frequencies : perLimit) {
    std::vector<int> points;
    for (const long double f : frequencies)
      points.push_back(static_cast<int>(std::lower_bound(plan.frequenciesHz.begin(), plan.frequenciesHz.end(), f) -
                                        plan.frequenciesHz.begin()));
    plan.limitPoints.push_back(std::move(points));
  }
  for (const long double f : plan.frequenciesHz) {
    const long double w = ExtendedTwoPi * f;
    plan.w.push_back(static_cast<double>(w));
    plan.nominalPhase.push_back(plan.needed[FunctionIndex(ResponseFunction::Phase)]
                                    ? static_cast<double>(NominalFunctionValue(ladder, table, w, ResponseFunction::Phase))
                                    : 0.0);
  }
  return plan;
}

bool MeetsLimit(const MaskLimit& limit, std::span<const int> points, std::span<const double> values) {
  if (points.empty()) return true;
  double least = values[points[0]];
  double greatest = least;
  for (const int p : points) {
    const double v = values[p];
    if (std::isnan(v)) return false;
    least = std::min(least, v);
    greatest = std::max(greatest, v);
  }
  const auto bound = static_cast<double>(limit.value);
  switch (limit.bound) {
    case MaskBound::Max: return greatest <= bound;
    case MaskBound::Min: return least >= bound;
    case MaskBound::Spread: return greatest - least <= bound;
  }
  return false;
}

template <typename J>
YieldResult CountPasses(const ToleranceLadder& ladder, const CheckPlan& plan, std::span<const MaskLimit> limits,
                        const MonteCarloSettings& settings) {
  const int samples = settings.samples;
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
    std::vector<double> responses(AllFunctions.size() * points);
    std::vector<std::int64_t> limitPasses(limits.size(), 0);
    std::int64_t passes = 0;
    const KernelInputs<double> inputs{values.data(), rin, rout, wQ};
    const int last = std::min(samples, (block + 1) * SamplesPerBlock);
    for (int s = block * SamplesPerBlock; s < last; ++s) {
      DrawSample(ladder, settings.tolerances, settings.seed, static_cast<std::uint64_t>(s), values);
      for (std::size_t k = 0; k < points; ++k) {
        const KernelResult<J> r = SolveLadder<J>(ladder, inputs, plan.w[k], -1);
        for (std::size_t f = 0; f < AllFunctions.size(); ++f)
          if (plan.needed[f])
            responses[f * points + k] = SampleFunctionValue(r, rin, rout, AllFunctions[f], plan.nominalPhase[k]);
      }
      bool all = true;
      for (std::size_t i = 0; i < limits.size(); ++i) {
        const std::span<const double> column(responses.data() + FunctionIndex(limits[i].function) * points, points);
        const bool meets = MeetsLimit(limits[i], plan.limitPoints[i], column);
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

double YieldResult::StandardError() const {
  if (samples <= 0) return 0;
  const double y = Yield();
  return std::sqrt(y * (1 - y) / static_cast<double>(samples));
}

std::vector<long double> LimitFrequencies(const MaskLimit& limit, std::span<const long double> sweepHz) {
  std::vector<long double> frequencies;
  if (sweepHz.empty()) return frequencies;
  const auto [low, high] = std::minmax_element(sweepHz.begin(), sweepHz.end());
  for (const long double f : sweepHz)
    if (f >= limit.fromHz && f <= limit.toHz) frequencies.push_back(f);
  for (const long double end : {limit.fromHz, limit.toHz})
    if (end >= *low && end <= *high) frequencies.push_back(end);
  std::sort(frequencies.begin(), frequencies.end());
  frequencies.erase(std::unique(frequencies.begin(), frequencies.end()), frequencies.end());
  return frequencies;
}

YieldResult ComputeYield(const Ladder& ladder, const SectionTable& table, std::span<const long double> sweepHz,
                         std::span<const MaskLimit> limits, const MonteCarloSettings& settings) {
  const ToleranceLadder flat = MakeToleranceLadder(ladder, table);
  const CheckPlan plan = MakeCheckPlan(ladder, table, sweepHz, limits);
  if (plan.needed[FunctionIndex(ResponseFunction::GroupDelay)])
    return CountPasses<SlopeJet<double>>(flat, plan, limits, settings);
  return CountPasses<ValueJet<double>>(flat, plan, limits, settings);
}

}  // namespace lcnet::tolerance
