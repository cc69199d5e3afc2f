/*
 * Tests the yield against a second Monte Carlo that has its own random draws, ladder solution and
 * limit checks, so that agreement is not a matter of shared code. Further tests compare runs on
 * different numbers of threads, which must agree exactly, and check the frequency lists of single
 * limits against lists worked out by hand.
 */
#include "model/tolerance/yield.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "model/tolerance/tolerance_test_support.h"

namespace lcnet::tolerance {
namespace {

using test_support::ListedLadder;

// The 0.5 dB Chebyshev low-pass of 1 MHz between 50 ohms, lossless.
ListedLadder Chebyshev() {
  ListedLadder l;
  // Each branch holds one value: 'A' a capacitor in farads, 'B' an inductor in henries.
  // IndependentYield relies on this when it varies values[0] and picks the tolerance by the
  // structure.
  l.branches = {{ArmType::Shunt, 'A', {5.42963492591508e-9L}}, {ArmType::Series, 'B', {9.78505867441085e-6L}},
                {ArmType::Shunt, 'A', {8.08770429138298e-9L}}, {ArmType::Series, 'B', {9.78505867441085e-6L}},
                {ArmType::Shunt, 'A', {5.42963492591508e-9L}}};
  return l;
}

std::vector<long double> Linear(long double a, long double b, int n) {
  std::vector<long double> v;
  // Both ends are included, so n must be at least 2: 61 points from 10 kHz to 3 MHz lie about 49.8
  // kHz apart.
  for (int i = 0; i < n; ++i) v.push_back(a + (b - a) * i / (n - 1));
  return v;
}

MaskLimit Limit(ResponseFunction f, long double from, long double to, MaskBound bound, long double value) {
  MaskLimit limit;
  limit.function = f;
  limit.fromHz = from;
  limit.toHz = to;
  limit.bound = bound;
  limit.value = value;
  return limit;
}

// The independent check: every sample uniform within +-5 % (L) and +-2 % (C), from the standard
// library's generator, solved by the chain matrices at the sweep points inside each range and
// at its ends.
double IndependentYield(const ListedLadder& nominal, const std::vector<long double>& sweep,
                        const std::vector<MaskLimit>& limits, int n) {
  // The fixed seed makes every run of the test draw the same samples.
  std::mt19937_64 random(777);
  std::uniform_real_distribution<double> unit(-1, 1);
  int passes = 0;
  for (int s = 0; s < n; ++s) {
    ListedLadder l = nominal;
    for (auto& branch : l.branches) branch.values[0] *= 1 + (branch.structure == 'B' ? 0.05 : 0.02) * unit(random);
    bool all = true;
    for (const MaskLimit& limit : limits) {
      std::vector<long double> points;
      for (long double f : sweep)
        if (f >= limit.fromHz && f <= limit.toHz) points.push_back(f);
      for (long double f : {limit.fromHz, limit.toHz})
        if (f >= sweep.front() && f <= sweep.back()) points.push_back(f);
      // The start values lie beyond any response, so the first point replaces both. If a limit has
      // no points they pass every kind of bound, just as MeetsLimit passes a limit it has not
      // seen.
      double least = 1e300, greatest = -1e300;
      for (long double f : points) {
        // The last argument of ReferenceFunction is left at its default of 1, so a phase comes out
        // between -180 and 180 degrees.
        const double v = static_cast<double>(test_support::ReferenceFunction(l, ExtendedTwoPi * f, limit.function));
        least = std::min(least, v);
        greatest = std::max(greatest, v);
      }
      const double bound = static_cast<double>(limit.value);
      all = all && (limit.bound == MaskBound::Max   ? greatest <= bound
                    : limit.bound == MaskBound::Min ? least >= bound
                                                    : greatest - least <= bound);
    }
    passes += all;
  }
  return static_cast<double>(passes) / n;
}

// The tolerances are fractions and must match the 0.05 and 0.02 in IndependentYield, or the two
// yields estimate different things.
MonteCarloSettings FivePerCentInductorsTwoPerCentCapacitors(int samples, int threads) {
  MonteCarloSettings settings;
  settings.tolerances.inductance = 0.05;
  settings.tolerances.capacitance = 0.02;
  settings.samples = samples;
  settings.threads = threads;
  return settings;
}

struct YieldCase {
  const char* name;
  std::vector<MaskLimit> limits;
};

class YieldAgainstIndependentMonteCarlo : public ::testing::TestWithParam<YieldCase> {};

TEST_P(YieldAgainstIndependentMonteCarlo, AgreesWithinAFewStandardErrors) {
  const ListedLadder l = Chebyshev();
  SectionTable table;
  const Ladder ladder = l.Build(table);
  const std::vector<long double> sweep = Linear(10e3L, 3e6L, 61);
  const int n = 3000;
  const YieldResult r = ComputeYield(ladder, table, sweep, GetParam().limits,
                                     FivePerCentInductorsTwoPerCentCapacitors(n, 0));
  const double other = IndependentYield(l, sweep, GetParam().limits, n);
  const double y = r.Yield();
  // Near 0 or 1 the two estimates would agree almost whatever the code did, so each case must have
  // a yield in between.
  EXPECT_GT(y, 0.02);
  EXPECT_LT(y, 0.98);
  // The floor of 0.01 keeps the tolerance above zero if y is 0 or 1, since a failed expectation
  // above does not end the test. The difference of two independent estimates has sqrt(2) times the
  // error of one: at y = 0.5 and n = 3000, se is 0.0091 and the allowed difference about 0.065.
  const double se = std::sqrt(std::max(y * (1 - y), 0.01) / n);
  EXPECT_NEAR(y, other, 5 * std::sqrt(2.0) * se);
  EXPECT_DOUBLE_EQ(r.StandardError(), std::sqrt(y * (1 - y) / n));
  EXPECT_EQ(r.samples, n);
}

// PassBand begins below the sweep and StopBand ends above it, so those two ends are not checked.
// DelayRipple is the case that takes the slope path of ComputeYield, and the last case mixes two
// functions, one of them the phase with its nominal values.
const YieldCase YieldCases[] = {
    {"PassBand", {Limit(ResponseFunction::Attenuation, 0, 950e3L, MaskBound::Max, 0.55L)}},
    {"StopBand", {Limit(ResponseFunction::Attenuation, 2.2e6L, 20e6L, MaskBound::Min, 46.8L)}},
    {"DelayRipple", {Limit(ResponseFunction::GroupDelay, 100e3L, 800e3L, MaskBound::Spread, 220e-9L)}},
    {"ReturnLossAndPhase",
     {Limit(ResponseFunction::ReturnLoss, 50e3L, 700e3L, MaskBound::Min, 9.5L),
      Limit(ResponseFunction::Phase, 100e3L, 120e3L, MaskBound::Max, 30)}},
};

// GoogleTest wants these names unique and without spaces or punctuation, so a new case needs a
// name of that form.
std::string YieldName(const ::testing::TestParamInfo<YieldCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Masks, YieldAgainstIndependentMonteCarlo, ::testing::ValuesIn(YieldCases), YieldName);

TEST(Yield, CountsEachLimitAndAllTogetherTheSameOnAnyNumberOfThreads) {
  SectionTable table;
  const Ladder ladder = Chebyshev().Build(table);
  const std::vector<MaskLimit> limits{Limit(ResponseFunction::Attenuation, 0, 950e3L, MaskBound::Max, 0.9L),
                                      Limit(ResponseFunction::Attenuation, 2.2e6L, 20e6L, MaskBound::Min, 37.2L)};
  const std::vector<long double> sweep = Linear(10e3L, 3e6L, 41);
  const YieldResult one = ComputeYield(ladder, table, sweep, limits, FivePerCentInductorsTwoPerCentCapacitors(2000, 1));
  // The 2000 samples make 125 blocks, shared here among 6 threads instead of 1; the counts must be
  // equal, not merely close.
  const YieldResult many = ComputeYield(ladder, table, sweep, limits, FivePerCentInductorsTwoPerCentCapacitors(2000, 6));
  EXPECT_EQ(one.passes, many.passes);
  EXPECT_EQ(one.limitPasses, many.limitPasses);
  EXPECT_LE(one.passes, std::min(one.limitPasses[0], one.limitPasses[1]));
  // At least this many samples must meet both limits: if 1500 and 1200 of 2000 meet one each, no
  // fewer than 700 meet both.
  EXPECT_GE(one.passes, one.limitPasses[0] + one.limitPasses[1] - one.samples);
}

TEST(LimitFrequencies, AreTheSweepPointsInsideAndTheEndsInsideTheSweep) {
  const std::vector<long double> sweep{1, 2, 3, 4};
  const auto at = [&](long double from, long double to) {
    return LimitFrequencies(Limit(ResponseFunction::Attenuation, from, to, MaskBound::Max, 0), sweep);
  };
  // Here 3 is both a sweep point and an end, and appears once.
  EXPECT_EQ(at(1.5L, 3), (std::vector<long double>{1.5L, 2, 3}));
  EXPECT_EQ(at(0, 2.5L), (std::vector<long double>{1, 2, 2.5L}));
  EXPECT_EQ(at(3.5L, 9), (std::vector<long double>{3.5L, 4}));
  // No sweep point falls in this range, yet both of its ends are checked.
  EXPECT_EQ(at(2.1L, 2.2L), (std::vector<long double>{2.1L, 2.2L}));
  EXPECT_TRUE(at(5, 9).empty());
  EXPECT_TRUE(at(0, 0.5L).empty());
}

}  // namespace
}  // namespace lcnet::tolerance
