/*
 * Holds the envelope against answers reached by another route. The statistics at one frequency are
 * compared with samples drawn by a standard generator and solved through the reference functions,
 * rows from other thread counts and sample budgets must be identical, and the linearised worst
 * case must match a ladder moved to its corner. ListedLadder feeds both sides: Build makes the
 * ladder and section table for the code under test, while the reference functions take it
 * directly.
 */
#include "model/tolerance/envelope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "model/tolerance/sensitivity.h"
#include "model/tolerance/tolerance_test_support.h"

namespace lcnet::tolerance {
namespace {

using test_support::ListedLadder;

// A fifth-order low-pass of 1 MHz with lossy parts: shunt C with Qc, series L with Ql.
ListedLadder LossyLowPass() {
  ListedLadder l;
  l.branches = {{ArmType::Shunt, 'C', {5.43e-9L, 400}},  {ArmType::Series, 'D', {9.79e-6L, 120}},
                {ArmType::Shunt, 'C', {8.09e-9L, 400}},  {ArmType::Series, 'D', {9.79e-6L, 120}},
                {ArmType::Shunt, 'C', {5.43e-9L, 400}}};
  return l;
}

// The independent Monte Carlo: each part of each sample uniform within its tolerance, from a
// generator of the standard library, solved by the chain matrices.
std::vector<double> IndependentSamples(const ListedLadder& nominal, double lc, double q, long double hz,
                                       ResponseFunction f, int n) {
  std::mt19937_64 random(12345);
  std::uniform_real_distribution<double> unit(-1, 1);
  const long double w = ExtendedTwoPi * hz;
  // Taken from the nominal ladder and handed to every sample, so all of them are evaluated against
  // the same reference.
  const auto near = test_support::Reference(nominal, w).transfer;
  std::vector<double> out;
  for (int s = 0; s < n; ++s) {
    ListedLadder l = nominal;
    for (auto& branch : l.branches) {
      // Slot 1 is the L or C, slot 2 its Q.
      branch.values[0] *= 1 + lc * unit(random);
      branch.values[1] *= 1 + q * unit(random);
    }
    out.push_back(static_cast<double>(test_support::ReferenceFunction(l, w, f, near)));
  }
  return out;
}

double Mean(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return s / static_cast<double>(v.size());
}

double Std(const std::vector<double>& v) {
  const double m = Mean(v);
  double s = 0;
  for (double x : v) s += (x - m) * (x - m);
  // Dividing by n - 1 needs at least two values: {1, 3} has mean 2 and squares summing to 2, which
  // gives sqrt(2).
  return std::sqrt(s / static_cast<double>(v.size() - 1));
}

// Values equal to x count as below: {1, 2, 3, 4} with x = 2 gives 0.5.
double FractionBelow(const std::vector<double>& v, double x) {
  return static_cast<double>(std::count_if(v.begin(), v.end(), [x](double y) { return y <= x; })) /
         static_cast<double>(v.size());
}

std::vector<EnvelopeRow> Envelope(const ListedLadder& l, std::vector<long double> hz, ResponseFunction f,
                                  const MonteCarloSettings& settings, std::size_t budget = EnvelopeSampleBudget) {
  SectionTable table;
  const Ladder ladder = l.Build(table);
  std::vector<EnvelopeRow> rows;
  ComputeEnvelope(
      ladder, table, static_cast<int>(hz.size()), [&](int i) { return hz[i]; }, f, settings,
      [&](const EnvelopeRow& row) { rows.push_back(row); }, budget);
  return rows;
}

struct EnvelopeCase {
  ResponseFunction function;
  long double hz;
};

class EnvelopeAgainstIndependentMonteCarlo : public ::testing::TestWithParam<EnvelopeCase> {};

TEST_P(EnvelopeAgainstIndependentMonteCarlo, MomentsAndPercentilesAgreeWithinTheirStandardErrors) {
  const auto [function, hz] = GetParam();
  const int n = 4000;
  MonteCarloSettings settings;
  // The distribution stays at its default; the comparison holds only while that is uniform, as
  // IndependentSamples draws.
  settings.tolerances.inductance = settings.tolerances.capacitance = 0.05;
  settings.tolerances.quality = 0.2;
  settings.samples = n;
  const ListedLadder l = LossyLowPass();
  const EnvelopeRow row = Envelope(l, {hz}, function, settings).at(0);
  const std::vector<double> other = IndependentSamples(l, 0.05, 0.2, hz, function, n);
  const double sigma = Std(other);
  // Both means carry a variance of sigma^2 / n, so their difference has the standard error sigma *
  // sqrt(2 / n). With n = 4000 five of these allow about 0.112 sigma.
  EXPECT_NEAR(row.statistics.mean, Mean(other), 5 * sigma * std::sqrt(2.0 / n));
  // The factor 1.5 widens the bound to about 0.168 sigma, which leaves room for responses that are
  // not normally distributed.
  EXPECT_NEAR(row.statistics.std, sigma, 5 * sigma * std::sqrt(2.0 / n) * 1.5);
  // Each percentile cuts off its share of the other samples, within the error of both estimates.
  const double share = 5 * std::sqrt(2 * 0.05 * 0.95 / n);
  // With n = 4000 the share is about 0.024, so between 2.6 and 7.4 percent of the other samples
  // may lie at or below p05.
  EXPECT_NEAR(FractionBelow(other, row.statistics.p05), 0.05, share);
  EXPECT_NEAR(FractionBelow(other, row.statistics.p95), 0.95, share);
  EXPECT_LE(row.statistics.min, row.statistics.p05);
  EXPECT_LE(row.statistics.p95, row.statistics.max);
  // The nominal value involves no sampling, so its bound is tight; the absolute 1e-12 keeps the
  // bound above zero when the nominal value is near zero.
  EXPECT_NEAR(static_cast<double>(row.nominal),
              static_cast<double>(test_support::ReferenceFunction(l, ExtendedTwoPi * hz, function,
                                                             test_support::Reference(l, ExtendedTwoPi * hz).transfer)),
              1e-9 * std::fabs(static_cast<double>(row.nominal)) + 1e-12);
}

const EnvelopeCase EnvelopeCases[] = {
    {ResponseFunction::Attenuation, 9e5L}, {ResponseFunction::Attenuation, 2e6L}, {ResponseFunction::Phase, 5e5L},
    {ResponseFunction::GroupDelay, 8e5L},  {ResponseFunction::ReturnLoss, 3e5L}, {ResponseFunction::Vswr, 6e5L},
};

std::string CaseName(const ::testing::TestParamInfo<EnvelopeCase>& info) {
  // Test names must be unique within the suite, and Attenuation occurs twice, so the frequency is
  // part of the name: 9e5 Hz ends in "_900kHz".
  return std::string(1, static_cast<char>(info.param.function)) + "_" +
         std::to_string(static_cast<long>(info.param.hz / 1000)) + "kHz";
}

INSTANTIATE_TEST_SUITE_P(Functions, EnvelopeAgainstIndependentMonteCarlo, ::testing::ValuesIn(EnvelopeCases), CaseName);

// The statistics are compared as bytes, which also tells 0.0 from -0.0. The long double fields are
// compared by value, because that type can hold padding bytes with no defined content.
bool SameBits(const EnvelopeRow& a, const EnvelopeRow& b) {
  return std::memcmp(&a.statistics, &b.statistics, sizeof a.statistics) == 0 && a.nominal == b.nominal &&
         a.worstLow == b.worstLow && a.worstHigh == b.worstHigh;
}

TEST(Envelope, TheSameOnOneThreadAndOnManyAndInAnyGroupingOfFrequencies) {
  MonteCarloSettings settings;
  settings.tolerances.inductance = 0.05;
  settings.tolerances.capacitance = 0.02;
  settings.tolerances.distribution = Distribution::Normal;
  settings.samples = 3000;
  settings.seed = 99;
  const std::vector<long double> hz{1e5L, 5e5L, 9e5L, 1.2e6L, 3e6L};
  settings.threads = 1;
  const auto one = Envelope(LossyLowPass(), hz, ResponseFunction::GroupDelay, settings);
  settings.threads = 7;
  const auto many = Envelope(LossyLowPass(), hz, ResponseFunction::GroupDelay, settings);
  // A budget of 6000 values holds two frequencies of 3000 samples, so the five frequencies cannot
  // share one group, whereas the default budget has room for all 15000 values.
  const auto grouped = Envelope(LossyLowPass(), hz, ResponseFunction::GroupDelay, settings, 2 * 3000);
  ASSERT_EQ(one.size(), hz.size());
  ASSERT_EQ(many.size(), hz.size());
  ASSERT_EQ(grouped.size(), hz.size());
  for (std::size_t k = 0; k < hz.size(); ++k) {
    EXPECT_TRUE(SameBits(one[k], many[k])) << k;
    EXPECT_TRUE(SameBits(one[k], grouped[k])) << k;
  }
}

TEST(WorstCase, IsTheResponseAtTheCornerTheSensitivitiesPointTo) {
  // For small tolerances the linearised worst case is the response with every part moved to the
  // end of its tolerance in the direction that raises (or lowers) the function.
  const ListedLadder l = LossyLowPass();
  SectionTable table;
  const Ladder ladder = l.Build(table);
  const ToleranceLadder flat = MakeToleranceLadder(ladder, table);
  PartTolerances t;
  t.inductance = 1e-4;
  t.capacitance = 2e-4;
  t.quality = 5e-4;
  for (const ResponseFunction f : {ResponseFunction::Attenuation, ResponseFunction::GroupDelay}) {
    for (const long double hz : {7e5L, 1.5e6L}) {
      const long double w = ExtendedTwoPi * hz;
      std::vector<long double> s(flat.SlotCount() + 2);
      Sensitivities(flat, w, f, s);
      ListedLadder corner = l;
      int slot = 0;
      for (auto& branch : corner.branches)
        for (long double& v : branch.values) {
          // The slot counter runs on across the branches, so the listed values must stand in slot
          // order. The tolerance is read here, before the next line advances the counter.
          const double tolerance = t.Of(flat.slots[slot].kind);
          v *= s[slot++] > 0 ? 1 + tolerance : 1 - tolerance;
        }
      const long double nominal = test_support::ReferenceFunction(l, w, f);
      const long double spread = WorstCaseSpread(flat, w, f, t);
      const long double moved = test_support::ReferenceFunction(corner, w, f) - nominal;
      // The spread divides the movement below, so a zero would make the ratio meaningless.
      EXPECT_GT(spread, 0);
      // The second-order remainder is of the order of the square of the relative step.
      EXPECT_NEAR(static_cast<double>(moved / spread), 1.0, 5e-3) << static_cast<char>(f) << " " << static_cast<double>(hz);
    }
  }
}

}  // namespace
}  // namespace lcnet::tolerance
