/*
 * Holds the exact sensitivities against two independent yardsticks. The first scales each part
 * value and resistance up and down in a reference solution and takes central differences, for
 * every structure letter from A to S. The second uses a physical identity of ladders without
 * losses, where the sum over all parts must equal a derivative by frequency. Both rely on the
 * parameter order being the same in the listed ladder and the flat one: the slots, then Rin, then
 * Rout.
 */
#include "model/tolerance/sensitivity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "model/tolerance/tolerance_test_support.h"

namespace lcnet::tolerance {
namespace {

using test_support::ListedLadder;
using lcnet::testing_support::BranchSpec;

constexpr ResponseFunction Functions[] = {ResponseFunction::Attenuation, ResponseFunction::Phase,
                                          ResponseFunction::GroupDelay, ResponseFunction::ReturnLoss,
                                          ResponseFunction::Vswr};

// The ladder with parameter p (a slot in line and slot order, then Rin, Rout) times factor.
ListedLadder Scaled(ListedLadder l, int p, long double factor) {
  // p counts down as the values pass, so it reaches 0 at the wanted one. With three slots, p = 1
  // ends at -2 and touches no resistance, while p = 3 ends at 0 (Rin) and p = 4 at 1 (Rout).
  for (BranchSpec& branch : l.branches) {
    for (long double& v : branch.values) {
      if (p-- == 0) v *= factor;
    }
  }
  if (p == 0) l.rin *= factor;
  if (p == 1) l.rout *= factor;
  return l;
}

// dF/d ln x by the central difference of fourth order of the chain-matrix solution.
long double CentralDifference(const ListedLadder& l, int p, long double w, ResponseFunction f) {
  const long double h = 1e-3L;
  // The transfer of the unscaled ladder goes to all four evaluations, so that they share one
  // reference.
  const testing_support::Cx near = test_support::Reference(l, w).transfer;
  const auto rise = [&](long double k) {
    return test_support::ReferenceFunction(Scaled(l, p, std::exp(k * h)), w, f, near) -
           test_support::ReferenceFunction(Scaled(l, p, std::exp(-k * h)), w, f, near);
  };
  // rise(k) is 2kh F' plus a term in (kh)^3. In 8 rise(1) - rise(2) the cubic terms cancel and 16h
  // - 4h = 12h times F' remains. The steps are in ln x, because the factors are exp(+-kh).
  return (8 * rise(1) - rise(2)) / (12 * h);
}

class EveryStructure : public ::testing::TestWithParam<char> {};

TEST_P(EveryStructure, SensitivitiesAgreeWithCentralDifferencesOfAnIndependentSolution) {
  const char letter = GetParam();
  // Seeding by the letter gives each structure its own values and the same ones on every run. The
  // braced list below is evaluated from left to right, so the branches draw in a fixed order.
  std::mt19937_64 random(static_cast<unsigned>(letter));
  ListedLadder l;
  l.rin = 50;
  l.rout = 75;
  l.qFreq = 2e5L;
  l.branches = {testing_support::RandomBranch(random, ArmType::Shunt, 'C'),
                testing_support::RandomBranch(random, ArmType::Series, letter),
                testing_support::RandomBranch(random, ArmType::Shunt, letter),
                testing_support::RandomBranch(random, ArmType::Series, 'D')};
  SectionTable table;
  const Ladder ladder = l.Build(table);
  const ToleranceLadder flat = MakeToleranceLadder(ladder, table);
  // The fixed C and D branches bring two values each; the tested structure appears twice, once in
  // series and once in shunt.
  ASSERT_EQ(flat.SlotCount(), 4 + 2 * ValueCount(static_cast<StructureCode>(letter)));
  for (const long double hz : {3e3L, 1e5L, 4e6L}) {
    const long double w = ExtendedTwoPi * hz;
    for (const ResponseFunction f : Functions) {
      std::vector<long double> exact(flat.SlotCount() + 2);
      Sensitivities(flat, w, f, exact);
      std::vector<long double> differences;
      for (int p = 0; p < flat.SlotCount() + 2; ++p) differences.push_back(CentralDifference(l, p, w, f));
      long double scale = 0;
      for (const long double d : differences) scale = std::max(scale, std::fabs(d));
      // The margin follows the largest sensitivity at this frequency, as a tiny one has no useful
      // relative error of its own. The last term keeps it above zero if all differences vanish.
      const long double tolerance = (f == ResponseFunction::GroupDelay ? 1e-6L : 1e-7L) * scale + 1e-300L;
      for (int p = 0; p < flat.SlotCount() + 2; ++p) {
        EXPECT_NEAR(static_cast<double>(exact[p]), static_cast<double>(differences[p]), static_cast<double>(tolerance))
            << "structure " << letter << " function " << static_cast<char>(f) << " at " << static_cast<double>(hz)
            << " Hz, parameter " << p;
      }
    }
  }
}

std::string LetterName(const ::testing::TestParamInfo<char>& info) { return std::string(1, info.param); }

// Range leaves out its end, hence one past S; the sum is an int and must be cast back to char.
INSTANTIATE_TEST_SUITE_P(Letters, EveryStructure, ::testing::Range('A', static_cast<char>('S' + 1)), LetterName);

TEST(SumRules, LosslessSensitivitiesAddUpToTheFrequencyDerivative) {
  // Scaling every L and C by k is scaling the frequency by k, in a ladder without losses.
  ListedLadder l;
  l.branches = {{ArmType::Shunt, 'A', {5.43e-9L}}, {ArmType::Series, 'B', {9.79e-6L}},
                {ArmType::Shunt, 'E', {2.2e-6L, 8.1e-9L}}, {ArmType::Series, 'F', {3.3e-9L, 9.79e-6L}},
                {ArmType::Shunt, 'A', {5.43e-9L}}};
  SectionTable table;
  const Ladder ladder = l.Build(table);
  const ToleranceLadder flat = MakeToleranceLadder(ladder, table);
  for (const long double hz : {2e5L, 9e5L, 1.7e6L}) {
    const long double w = ExtendedTwoPi * hz;
    std::vector<long double> phase(flat.SlotCount() + 2), attenuation(flat.SlotCount() + 2);
    Sensitivities(flat, w, ResponseFunction::Phase, phase);
    Sensitivities(flat, w, ResponseFunction::Attenuation, attenuation);
    long double phaseSum = 0, attenuationSum = 0;
    // Rin and Rout, the last two entries, stay out of the sum, since the scaling rule concerns the
    // parts only.
    for (int i = 0; i < flat.SlotCount(); ++i) {
      phaseSum += phase[i];
      attenuationSum += attenuation[i];
    }
    const long double tau = AnalyseLadderWithDelay(ladder, table, w).groupDelay;
    // The derivative by ln w is w times the derivative by w, so the phase sum is w tau, here
    // turned from radians into degrees.
    LCNET_EXPECT_NEAR_EXTENDED(phaseSum, w * tau * 180 / ExtendedPi, 1e-12L * std::fabs(phaseSum));
    const long double h = 1e-6L;
    const long double slope = (test_support::ReferenceFunction(l, w * std::exp(h), ResponseFunction::Attenuation) -
                               test_support::ReferenceFunction(l, w * std::exp(-h), ResponseFunction::Attenuation)) /
                              (2 * h);
    // The added 1 keeps the margin usable where the attenuation is nearly flat and the slope close
    // to zero.
    LCNET_EXPECT_NEAR_EXTENDED(attenuationSum, slope, 1e-8L * (std::fabs(slope) + 1));
  }
}

}  // namespace
}  // namespace lcnet::tolerance
