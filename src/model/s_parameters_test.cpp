/*
 * Checks the S-parameters in two independent ways: against the chain matrix of randomly drawn
 * branches, and by the power balance of lossless ladders. Both tests build a TwoPortLadder first
 * and then analyse it at a random frequency. The generators have fixed seeds, so a failing trial
 * number can be repeated.
 */
#include "model/s_parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "model/analysis_test_support.h"

namespace lcnet {
namespace {

using namespace testing_support;

Cx AsCx(const Complex& z) { return {z.re, z.im}; }

// The two-port from the chain matrix of the parts, with real references r1 and r2.
struct ReferenceS {
  Cx s11, s21, s22;  // S12 = S21: AD - BC = 1, which the chain matrix holds only to its roundings
};

// A direct connection (a = d = 1, b = c = 0) between 50 and 50 ohm gives a denominator of 100 and
// a root of 100, hence S21 = 1 and S11 = S22 = 0.
ReferenceS ChainMatrixS(const std::vector<BranchSpec>& branches, long double r1, long double r2,
                        long double qFreq, long double w) {
  const auto [a, b, c, d] = ReferenceChainMatrix(branches, qFreq, w);
  const Cx denominator = a * r2 + b + c * r1 * r2 + d * r1;
  const long double root = 2 * std::sqrt(r1 * r2);
  return {(a * r2 + b - c * r1 * r2 - d * r1) / denominator, root / denominator,
          (-a * r2 + b - c * r1 * r2 + d * r1) / denominator};
}

// The absolute part of the tolerance keeps the check usable where the expected value is close to
// zero.
void ExpectClose(Cx got, Cx expected, const char* what, int trial) {
  EXPECT_LE(std::abs(got - expected), 1e-9L * std::abs(expected) + 1e-13L)
      << what << " of trial " << trial << ": " << got << " against " << expected;
}

TEST(SParametersTest, AgreeWithTheChainMatrixOfTheParts) {
  std::mt19937_64 random(99);
  for (int trial = 0; trial < 300; ++trial) {
    const auto branches = RandomBranches(random, 1 + trial % 11);
    const long double rin = LogUniform(random, 5, 500);
    const long double rout = trial % 3 == 0 ? rin : LogUniform(random, 5, 500);
    TwoPortLadder twoPort;
    BuildTwoPort(MakeLadder(rin, rout, 3e5L, branches), twoPort);
    const long double w = LogUniform(random, 1e3L, 1e8L);
    const SParameters s = AnalyseSParameters(twoPort, w);
    const ReferenceS expected = ChainMatrixS(branches, rin, rout, 3e5L, w);
    ExpectClose(AsCx(s.s11), expected.s11, "S11", trial);
    ExpectClose(AsCx(s.s21), expected.s21, "S21", trial);
    ExpectClose(AsCx(s.s12), expected.s21, "S12", trial);
    ExpectClose(AsCx(s.s22), expected.s22, "S22", trial);

    // The return loss and the attenuation of the sweep follow from the same numbers.
    const ResponsePoint point = AnalyseLadder(twoPort.forward, twoPort.forwardTable, w);
    EXPECT_EQ(CAbs(s.s11), ReflectionMagnitude(point, rin));
    // Refers the loss to a direct connection of the terminations: for 200 and 50 ohm that has
    // |S21| = 0.8, and 0.8 * 250 / 200 = 1, which is 0 dB.
    const long double viaS21 = -20 * std::log10(CAbs(s.s21) * (rin + rout) / (2 * std::sqrt(rin * rout)));
    EXPECT_NEAR(viaS21, AttenuationDb(point, rin, rout), 1e-9L * (1 + std::fabs(viaS21)));
  }
}

// Without loss, reflected and transmitted power add up to 1, and both ports reflect equally. The
// unequal terminations bring the square root factor of S21 into the check.
TEST(SParametersTest, ALosslessLadderPassesWhatItDoesNotReflect) {
  std::mt19937_64 random(5);
  for (int trial = 0; trial < 50; ++trial) {
    std::vector<BranchSpec> branches;
    for (int i = 0; i < 7; ++i) {
      const char lossless[] = {'A', 'B', 'E', 'F'};
      branches.push_back(RandomBranch(random, i % 2 ? ArmType::Series : ArmType::Shunt, lossless[(trial + i) % 4]));
    }
    TwoPortLadder twoPort;
    BuildTwoPort(MakeLadder(50, 30, 1e6L, branches), twoPort);
    const SParameters s = AnalyseSParameters(twoPort, LogUniform(random, 1e3L, 1e7L));
    const long double s11 = CAbs(s.s11), s21 = CAbs(s.s21), s22 = CAbs(s.s22);
    EXPECT_NEAR(s11 * s11 + s21 * s21, 1, 1e-12L) << trial;
    EXPECT_NEAR(s22, s11, 1e-9L) << trial;
  }
}

}  // namespace
}  // namespace lcnet
