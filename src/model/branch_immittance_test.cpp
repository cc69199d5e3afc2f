#include "model/branch_immittance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>

#include "model/analysis_test_support.h"

namespace lcnet {
namespace {

using testing_support::BranchSpec;
using testing_support::MakeLadder;

// The terminations of 50 do not enter a branch immittance; qFreq matters only for structures with
// Q slots.
Ladder OneBranch(ArmType arm, char structure, std::vector<long double> values,
                 long double qFreq = 1e4L) {
  return MakeLadder(50, 50, qFreq, {BranchSpec{arm, structure, std::move(values)}});
}

// The loss resistance is wq * L / Q, about 628.3 / 80 = 7.85 ohms, and does not follow w. Doubling
// w doubles only the reactance, so the ratio goes from 80 to 160.
TEST(BranchImmittanceTest, LossyInductorResistanceStaysAtItsQFrequencyValue) {
  const long double fq = 1e5L;
  const long double wq = ExtendedTwoPi * fq;
  const Ladder ladder = OneBranch(ArmType::Series, 'D', {1e-3L, 80}, fq);
  const Complex atQ = BranchImmittance(ladder, 1, wq);
  const Complex atTwiceQ = BranchImmittance(ladder, 1, 2 * wq);
  LCNET_EXPECT_NEAR_EXTENDED(atQ.im / atQ.re, 80, 1e-15L);
  LCNET_EXPECT_NEAR_EXTENDED(atTwiceQ.im / atTwiceQ.re, 160, 1e-15L);
  EXPECT_EQ(atQ.re, atTwiceQ.re);
}

TEST(BranchImmittanceTest, SimpleBranchesInBothArms) {
  const long double w = 1e4L;
  struct Case {
    ArmType arm;
    char structure;
    long double value;
    Complex expected;
  };
  // At w = 1e4 the capacitor is -100 ohms in series or 0.01 siemens in shunt, the inductor 20 ohms
  // or -0.05 siemens.
  const Case cases[] = {
      {ArmType::Series, 'A', 1e-6L, {0, -1 / (w * 1e-6L)}},
      {ArmType::Shunt, 'A', 1e-6L, {0, w * 1e-6L}},
      {ArmType::Series, 'B', 2e-3L, {0, w * 2e-3L}},
      {ArmType::Shunt, 'B', 2e-3L, {0, -1 / (w * 2e-3L)}},
      {ArmType::Series, 'S', 50, {50, 0}},
      {ArmType::Shunt, 'S', 50, {0.02L, 0}},
  };
  for (const Case& c : cases) {
    const Ladder ladder = OneBranch(c.arm, c.structure, {c.value});
    const Complex z = BranchImmittance(ladder, 1, w);
    // The tolerance is relative, so an expected part of 0 has to be matched exactly.
    LCNET_EXPECT_NEAR_EXTENDED(z.re, c.expected.re, std::fabs(c.expected.re) * 1e-18L) << c.structure;
    LCNET_EXPECT_NEAR_EXTENDED(z.im, c.expected.im, std::fabs(c.expected.im) * 1e-18L) << c.structure;
  }
  const SlopedComplex resistor = BranchImmittanceSloped(OneBranch(ArmType::Shunt, 'S', {50}), 1, w);
  EXPECT_EQ(resistor.slope.re, 0);
  EXPECT_EQ(resistor.slope.im, 0);
}

// At w = 1e6 the two admittances are -0.001 and +0.001 siemens and cancel down to rounding
// residue, which the series arm then inverts. The bound of 1e12 ohms demands a residue below 1e-12
// siemens.
TEST(BranchImmittanceTest, ParallelLcInSeriesArmAtResonanceIsLargeAndFinite) {
  const long double l = 1e-3L;
  const long double c = 1e-9L;
  const Complex z =
      BranchImmittance(OneBranch(ArmType::Series, 'E', {l, c}), 1, 1 / std::sqrt(l * c));
  EXPECT_TRUE(std::isfinite(z.re) && std::isfinite(z.im));
  EXPECT_GT(CAbs(z), 1e12L);
}

TEST(BranchImmittanceTest, LineWithoutStructureContributesZero) {
  // The slots are filled to show that their values are ignored when the structure is 0.
  const Ladder ladder = OneBranch(ArmType::Shunt, 0, {1, 2, 3});
  const Complex z = BranchImmittance(ladder, 1, 100);
  const SlopedComplex sloped = BranchImmittanceSloped(ladder, 1, 100);
  EXPECT_EQ(z.re, 0);
  EXPECT_EQ(z.im, 0);
  EXPECT_EQ(CAbs(sloped.value) + CAbs(sloped.slope), 0);
}

// Every structure in both arms, with random values: the value matches the circuit built from
// its parts, the sloped variant gives the same value bit for bit, and its slope is the
// derivative of the value.
TEST(BranchImmittanceTest, EveryStructureMatchesItsCircuitAndSlopeIsDerivative) {
  // The fixed seed makes a failure repeatable, and the trace below names the structure, arm and
  // trial among the 760 cases.
  std::mt19937_64 random(20240611);
  for (char structure = 'A'; structure <= 'S'; ++structure) {
    for (const ArmType arm : {ArmType::Series, ArmType::Shunt}) {
      for (int trial = 0; trial < 20; ++trial) {
        const BranchSpec branch = testing_support::RandomBranch(random, arm, structure);
        const long double qFreq = testing_support::LogUniform(random, 1e3L, 1e6L);
        const Ladder ladder = MakeLadder(50, 50, qFreq, {branch});
        const long double w = testing_support::LogUniform(random, 1e3L, 1e7L);
        SCOPED_TRACE(std::string(1, structure) + (arm == ArmType::Series ? " series" : " shunt") +
                     " trial " + std::to_string(trial));

        const Complex value = BranchImmittance(ladder, 1, w);
        const std::complex<long double> expected =
            testing_support::ReferenceImmittance(branch, qFreq, w);
        EXPECT_LT(std::abs(std::complex<long double>(value.re, value.im) - expected),
                  1e-15L * std::abs(expected));

        const SlopedComplex sloped = BranchImmittanceSloped(ladder, 1, w);
        EXPECT_EQ(sloped.value.re, value.re);
        EXPECT_EQ(sloped.value.im, value.im);

        // The central difference uses a step relative to w, because w spans four decades.
        const long double h = w * 1e-7L;
        const Complex above = BranchImmittance(ladder, 1, w + h);
        const Complex below = BranchImmittance(ladder, 1, w - h);
        const std::complex<long double> difference((above.re - below.re) / (2 * h),
                                                   (above.im - below.im) / (2 * h));
        const std::complex<long double> slope(sloped.slope.re, sloped.slope.im);
        // The second term allows for rounding in the difference when the slope is small beside
        // value / w. It also keeps the bound above zero for a resistor, whose slope and difference
        // are both 0 and would fail a strict comparison with 0.
        EXPECT_LT(std::abs(slope - difference), 1e-6L * std::abs(slope) + 1e-10L * CAbs(value) / w);
      }
    }
  }
}

}  // namespace
}  // namespace lcnet
