/*
 * Times the tolerance code at three levels: a single sample swept over frequency, the
 * sensitivities at one point, and whole yield and envelope runs. All of them use the same ladder
 * of nine lossy branches, and all but the sensitivities the same sweep of 201 points, so that
 * their figures can be related. Ladder, sweep and buffers are built before the timed loop; inside
 * it remain the drawing, the solving and whatever the library functions set up themselves. Results
 * go to DoNotOptimize so that the compiler cannot drop the work.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "model/analysis_test_support.h"
#include "model/complex.h"
#include "model/tolerance/envelope.h"
#include "model/tolerance/ladder_kernel.h"
#include "model/tolerance/lane_pair.h"
#include "model/tolerance/sample_draw.h"
#include "model/tolerance/sensitivity.h"
#include "model/tolerance/yield.h"

namespace lcnet::tolerance {
namespace {

using testing_support::BranchSpec;

// The ladder of bench/yield_vs_spice.sh: lossy shunt capacitors and series lossy parallel
// resonators, alternating, 9 branches.
Ladder NineLossyBranches(SectionTable& table) {
  std::vector<BranchSpec> branches;
  for (int i = 1; i <= 9; ++i) {
    // Odd branches are the five shunt capacitors of 3, 2, 4, 3 and 2 nF with two values each, even
    // ones the four resonators with four values each, which makes 5 * 2 + 4 * 4 = 26 slots.
    if (i % 2 == 1) {
      branches.push_back({ArmType::Shunt, 'C', {(2 + i % 3) * 1e-9L, 500}});
    } else {
      branches.push_back({ArmType::Series, 'I', {8e-6L + i * 1e-7L, 120, 300e-12L, 800}});
    }
  }
  Ladder ladder = testing_support::MakeLadder(50, 50, 1e6L, branches);
  BuildSections(ladder, table);
  return ladder;
}

std::vector<long double> Sweep201() {
  std::vector<long double> hz;
  // Linear from 1 kHz to 10 MHz with both ends included: 200 steps of 49.995 kHz.
  for (int i = 0; i < 201; ++i) hz.push_back(1e3L + (1e7L - 1e3L) * i / 200);
  return hz;
}

MonteCarloSettings Settings(int samples, int threads) {
  MonteCarloSettings settings;
  settings.tolerances.inductance = 0.05;
  settings.tolerances.capacitance = 0.02;
  settings.tolerances.quality = 0.1;
  settings.samples = samples;
  settings.threads = threads;
  return settings;
}

// One sample on one thread: its values drawn, then the 201 points solved in doubles.
template <typename J>
void BM_OneSampleAt201Points(benchmark::State& state) {
  SectionTable table;
  const Ladder ladder = NineLossyBranches(table);
  const ToleranceLadder flat = MakeToleranceLadder(ladder, table);
  const PartTolerances tolerances = Settings(1, 1).tolerances;
  std::vector<double> values(flat.SlotCount());
  std::vector<double> w;
  for (const long double f : Sweep201()) w.push_back(static_cast<double>(ExtendedTwoPi * f));
  // The inputs point into values, so each new draw is seen without rebuilding them; the vector
  // must not be resized after this.
  const KernelInputs<double> inputs{values.data(), 50, 50, static_cast<double>(flat.wQ)};
  std::uint64_t sample = 0;
  for (auto _ : state) {
    // The sample number moves on with every iteration, so the timing covers changing part values
    // and not one repeated case.
    DrawSample(flat, tolerances, 1, sample++, values);
    double sum = 0;
    // Slots count from 0, so -1 names no parameter to differentiate by. Summing all the transfers
    // makes each of the 201 solves count towards the result.
    for (const double wk : w) sum += SolveLadder<J>(flat, inputs, wk, -1).transfer.v.re;
    benchmark::DoNotOptimize(sum);
  }
  // One iteration is one sample, so the reported items per second are samples per second.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneSampleAt201Points<ValueJet<double>>);
BENCHMARK(BM_OneSampleAt201Points<SlopeJet<double>>);

// The same with two frequencies side by side, as the envelope and the yield solve them.
template <typename J>
void BM_OneSampleAt201PointsInPairs(benchmark::State& state) {
  SectionTable table;
  const Ladder ladder = NineLossyBranches(table);
  const ToleranceLadder flat = MakeToleranceLadder(ladder, table);
  const PartTolerances tolerances = Settings(1, 1).tolerances;
  std::vector<double> values(flat.SlotCount());
  std::vector<LanePair> paired(flat.SlotCount());
  std::vector<double> w;
  for (const long double f : Sweep201()) w.push_back(static_cast<double>(ExtendedTwoPi * f));
  const KernelInputs<LanePair> inputs{paired.data(), 50, 50, static_cast<double>(flat.wQ)};
  std::uint64_t sample = 0;
  for (auto _ : state) {
    DrawSample(flat, tolerances, 1, sample++, values);
    // Both lanes get the same part values, as the two frequencies of a pair belong to one sample.
    std::copy(values.begin(), values.end(), paired.begin());
    double sum = 0;
    for (std::size_t k = 0; k < w.size(); k += 2) {
      // With 201 points the last pair has no partner: at k = 200 the index is held at 200 and that
      // point is solved twice. That makes 101 solves, and the double entry only affects a sum that
      // nobody reads.
      const auto r = SolveLadder<J>(flat, inputs, LanePair{w[k], w[std::min(k + 1, w.size() - 1)]}, -1);
      sum += r.transfer.v.re.first + r.transfer.v.re.second;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneSampleAt201PointsInPairs<ValueJet<LanePair>>);
BENCHMARK(BM_OneSampleAt201PointsInPairs<SlopeJet<LanePair>>);

// The exact sensitivities of the group delay to all 26 slots and Rin, Rout at one frequency.
void BM_GroupDelaySensitivitiesAtOnePoint(benchmark::State& state) {
  SectionTable table;
  const Ladder ladder = NineLossyBranches(table);
  const ToleranceLadder flat = MakeToleranceLadder(ladder, table);
  std::vector<long double> s(flat.SlotCount() + 2);
  for (auto _ : state) {
    // Each call solves the ladder once per parameter, 28 times here, in extended precision.
    Sensitivities(flat, ExtendedTwoPi * 1e6L, ResponseFunction::GroupDelay, s);
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_GroupDelaySensitivitiesAtOnePoint);

// The whole yield run of the README: 100 000 samples at 201 points against two limits.
void BM_YieldOf100000Samples(benchmark::State& state) {
  SectionTable table;
  const Ladder ladder = NineLossyBranches(table);
  const std::vector<long double> sweep = Sweep201();
  std::vector<MaskLimit> limits(2);
  // The limits are filled in directly, without the parser, so line and text are given by hand.
  limits[0] = {ResponseFunction::Attenuation, 1e3L, 1e6L, MaskBound::Max, 2.5L, 1, "A 1k 1M max 2.5"};
  limits[1] = {ResponseFunction::Attenuation, 2e6L, 1e7L, MaskBound::Min, 49.5L, 2, "A 2M 10M min 49.5"};
  const MonteCarloSettings settings = Settings(100000, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ComputeYield(ladder, table, sweep, limits, settings).passes);
  state.SetItemsProcessed(state.iterations() * 100000);
}
// The argument is the thread count: 1, then 0 for every core. Real time is measured because the
// CPU time of the calling thread would miss the work of the helpers.
BENCHMARK(BM_YieldOf100000Samples)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The envelope of the attenuation, 10 000 samples at 201 points.
void BM_EnvelopeOf10000Samples(benchmark::State& state) {
  SectionTable table;
  const Ladder ladder = NineLossyBranches(table);
  const std::vector<long double> sweep = Sweep201();
  const MonteCarloSettings settings = Settings(10000, 0);
  for (auto _ : state) {
    int rows = 0;
    // The row callback only counts, so the cost of storing or printing rows stays out of the
    // figure.
    ComputeEnvelope(
        ladder, table, static_cast<int>(sweep.size()), [&](int i) { return sweep[i]; }, ResponseFunction::Attenuation,
        settings, [&](const EnvelopeRow&) { ++rows; });
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_EnvelopeOf10000Samples)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace lcnet::tolerance
