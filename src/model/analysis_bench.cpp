/*
 * Measures the time to analyse a ladder at one frequency, and to derive the quantities of a sweep
 * row from one analysed point. Ladders and their section tables are built before the timed loop,
 * so their cost stays out of the result. The benchmarks differ in ladder or function only, which
 * lets their times be compared.
 */
#include <benchmark/benchmark.h>

#include <random>

#include "model/analysis_test_support.h"
#include "model/ladder_analysis.h"

namespace lcnet {
namespace {

using testing_support::BranchSpec;

// A ninth-order elliptic-style low-pass: lossy shunt capacitors and series parallel-LC traps.
Ladder NineBranches() {
  // Even k gives five shunt capacitors from 0.1 to 0.9 microfarad with Q 400, odd k four series
  // traps. The first trap, at k = 1, has 1 mH with Q 90 beside 2 nF; as k is odd there, no trap
  // value is zero.
  std::vector<BranchSpec> branches;
  for (int k = 0; k < 9; ++k) {
    if (k % 2 == 0) {
      branches.push_back({ArmType::Shunt, 'C', {1e-7L * (1 + k), 400}});
    } else {
      branches.push_back({ArmType::Series, 'G', {1e-3L * k, 90, 2e-9L * k}});
    }
  }
  return testing_support::MakeLadder(50, 50, 1e4L, branches);
}

// A ninth-order all-pole low-pass of ideal parts: shunt capacitors and series inductors.
Ladder NineLosslessBranches() {
  std::vector<BranchSpec> branches;
  for (int k = 0; k < 9; ++k) {
    branches.push_back(k % 2 == 0 ? BranchSpec{ArmType::Shunt, 'A', {1e-9L * (1 + k)}}
                                  : BranchSpec{ArmType::Series, 'B', {1e-6L * k}});
  }
  return testing_support::MakeLadder(50, 50, 1e6L, branches);
}

Ladder RandomLadder(int count) {
  // The fixed seed gives the same ladder in each run, so times from different runs can be
  // compared.
  std::mt19937_64 random(11);
  return testing_support::MakeLadder(50, 75, 1e4L, testing_support::RandomBranches(random, count));
}

// The function under test is a template argument, so each benchmark gets its own loop with the
// call fixed at compile time.
template <ResponsePoint (*Analyse)(const Ladder&, const SectionTable&, long double)>
void Run(benchmark::State& state, Ladder ladder) {
  SectionTable table;
  BuildSections(ladder, table);
  long double w = 1e4L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Analyse(ladder, table, w));
    // The frequency moves a little at each pass, so no two neighbouring passes have the same
    // input; 10000 passes raise it about 2.7 times.
    w *= 1.0001L;
  }
}

void BM_AnalyseLadderWithDelay9(benchmark::State& state) {
  Run<AnalyseLadderWithDelay>(state, NineBranches());
}
void BM_AnalyseLadderWithDelay9Lossless(benchmark::State& state) {
  Run<AnalyseLadderWithDelay>(state, NineLosslessBranches());
}
// Uses the same ladder as BM_AnalyseLadderWithDelay9, so the difference between the two is the
// cost of the delay.
void BM_AnalyseLadder9(benchmark::State& state) { Run<AnalyseLadder>(state, NineBranches()); }
void BM_AnalyseLadderWithDelay99(benchmark::State& state) {
  Run<AnalyseLadderWithDelay>(state, RandomLadder(99));
}

// The derived quantities of one sweep row from one point: formed one by one, and with the
// input impedance and reflection formed once.
template <bool Once>
void RunDerived(benchmark::State& state) {
  Ladder ladder = NineBranches();
  SectionTable table;
  BuildSections(ladder, table);
  // Analysed once before the loop, so only the derived quantities are timed.
  const ResponsePoint point = AnalyseLadderWithDelay(ladder, table, 3e4L);
  for (auto _ : state) {
    benchmark::DoNotOptimize(AttenuationDb(point, 50, 50));
    benchmark::DoNotOptimize(PhaseRad(point));
    // Decided at compile time, so the choice adds no branch to the timed loop. Both paths yield
    // impedance, return loss and VSWR, which keeps the comparison fair.
    if constexpr (Once) {
      const InputMatch match = InputMatchOf(point, 50);
      benchmark::DoNotOptimize(match.impedance);
      benchmark::DoNotOptimize(ReturnLossDbOf(match.reflection));
      benchmark::DoNotOptimize(VswrOf(match.reflection));
    } else {
      benchmark::DoNotOptimize(InputImpedance(point));
      benchmark::DoNotOptimize(ReturnLossDb(point, 50));
      benchmark::DoNotOptimize(Vswr(point, 50));
    }
  }
}
void BM_DerivedOneByOne(benchmark::State& state) { RunDerived<false>(state); }
void BM_DerivedFromOneReflection(benchmark::State& state) { RunDerived<true>(state); }
BENCHMARK(BM_DerivedOneByOne);
BENCHMARK(BM_DerivedFromOneReflection);

BENCHMARK(BM_AnalyseLadderWithDelay9);
BENCHMARK(BM_AnalyseLadderWithDelay9Lossless);
BENCHMARK(BM_AnalyseLadder9);
BENCHMARK(BM_AnalyseLadderWithDelay99);

}  // namespace
}  // namespace lcnet
