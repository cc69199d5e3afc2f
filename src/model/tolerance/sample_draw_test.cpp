/*
 * Tests the sample draws by their statistics and by their repeatability. Long runs of factors are
 * reduced to mean, variance and extremes and held against the theory, with margins of five
 * standard errors; the seeds are fixed, so a run gives the same numbers each time. The other tests
 * check that a draw depends on its arguments alone and that a zero tolerance leaves a part as it
 * is.
 */
#include "model/tolerance/sample_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace lcnet::tolerance {
namespace {

constexpr int Draws = 200000;

struct Moments {
  double mean = 0, variance = 0, least = 1e9, greatest = -1e9;
};

Moments FactorMoments(double tolerance, Distribution distribution, std::uint64_t seed) {
  Moments m;
  double sum = 0, squares = 0;
  for (int s = 0; s < Draws; ++s) {
    // Only the sample number changes from draw to draw; the slot stays at 3, and e is the relative
    // change.
    const double e = DrawFactor(seed, s, 3, tolerance, distribution) - 1;
    sum += e;
    squares += e * e;
    m.least = std::min(m.least, e);
    m.greatest = std::max(m.greatest, e);
  }
  m.mean = sum / Draws;
  m.variance = squares / Draws - m.mean * m.mean;
  return m;
}

TEST(SampleDraw, UniformFactorsFillPlusMinusTheTolerance) {
  const double p = 0.05;
  const Moments m = FactorMoments(p, Distribution::Uniform, 1);
  EXPECT_GE(m.least, -p);
  EXPECT_LE(m.greatest, p);
  // The outermost thousandth of p on one side is 1/2000 of the whole width, so about 100 of the
  // 200000 draws should land there.
  EXPECT_LT(m.least, -0.999 * p);
  EXPECT_GT(m.greatest, 0.999 * p);
  const double variance = p * p / 3;  // of the uniform over +-p
  EXPECT_NEAR(m.mean, 0, 5 * std::sqrt(variance / Draws));
  // The 0.8 is the kurtosis of a uniform distribution, 1.8, less 1, which sets the standard error
  // of a variance estimate.
  EXPECT_NEAR(m.variance, variance, 5 * variance * std::sqrt(0.8 / Draws));
}

TEST(SampleDraw, NormalFactorsHaveAThirdOfTheToleranceAsSigmaCutThere) {
  const double p = 0.06;
  const Moments m = FactorMoments(p, Distribution::Normal, 7);
  EXPECT_GE(m.least, -p);
  EXPECT_LE(m.greatest, p);
  // The variance of a standard normal cut at +-3: 1 - 6 phi(3) / (2 Phi(3) - 1).
  const double phi3 = std::exp(-4.5) / std::sqrt(2 * 3.14159265358979323846);
  const double mass = std::erf(3 / std::sqrt(2.0));
  // The cut takes about 2.7 % off the variance: with p = 0.06 sigma is 0.02, and 0.0004 becomes
  // about 0.000389.
  const double variance = (1 - 6 * phi3 / mass) * (p / 3) * (p / 3);
  EXPECT_NEAR(m.mean, 0, 5 * std::sqrt(variance / Draws));
  EXPECT_NEAR(m.variance, variance, 5 * variance * std::sqrt(2.0 / Draws));
}

TEST(SampleDraw, EverySeedSampleAndSlotGivesItsOwnWordWhateverTheOrder) {
  std::set<std::uint64_t> words;
  for (std::uint64_t seed : {1u, 2u})
    for (std::uint64_t sample = 0; sample < 100; ++sample)
      for (std::uint64_t stream = 0; stream < 100; ++stream) words.insert(CounterBits(seed, sample, stream));
  EXPECT_EQ(words.size(), 2u * 100 * 100);
  // Drawn before sample 0 and compared again after it, so a generator with hidden state would
  // fail.
  const double later = DrawFactor(5, 999, 2, 0.1, Distribution::Normal);
  EXPECT_EQ(DrawFactor(5, 0, 0, 0.1, Distribution::Normal), DrawFactor(5, 0, 0, 0.1, Distribution::Normal));
  EXPECT_EQ(later, DrawFactor(5, 999, 2, 0.1, Distribution::Normal));
  EXPECT_NE(later, DrawFactor(6, 999, 2, 0.1, Distribution::Normal));
}

TEST(SampleDraw, NeighbouringSlotsAreUncorrelated) {
  double product = 0;
  for (int s = 0; s < Draws; ++s)
    product += (DrawFactor(1, s, 0, 1, Distribution::Uniform) - 1) * (DrawFactor(1, s, 1, 1, Distribution::Uniform) - 1);
  // Each factor has variance 1/3; the mean of the product of independent ones is 0 with SE 1/3/sqrt(N).
  EXPECT_NEAR(product / Draws, 0, 5.0 / 3 / std::sqrt(Draws));
}

TEST(SampleDraw, ZeroToleranceKeepsTheNominalValue) {
  EXPECT_EQ(DrawFactor(1, 2, 3, 0, Distribution::Uniform), 1);
  EXPECT_EQ(DrawFactor(1, 2, 3, 0, Distribution::Normal), 1);
}

}  // namespace
}  // namespace lcnet::tolerance
