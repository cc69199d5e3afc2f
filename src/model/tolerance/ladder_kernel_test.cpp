/*
 * Checks the double-precision kernel against the extended-precision analysis for every branch
 * structure. Each random ladder goes through BuildSections, then MakeToleranceLadder, and its
 * nominal slot values are narrowed to double before both solvers run at the same frequencies.
 */
#include "model/tolerance/ladder_kernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "model/analysis_test_support.h"
#include "model/complex.h"
#include "model/ladder_analysis.h"

namespace lcnet::tolerance {
namespace {

// The distance is relative to the magnitude of b, which must therefore not be zero.
double RelativeDistance(Cplx<double> a, Complex b) {
  const double scale = std::hypot(static_cast<double>(b.re), static_cast<double>(b.im));
  return std::hypot(a.re - static_cast<double>(b.re), a.im - static_cast<double>(b.im)) / scale;
}

TEST(LadderKernel, TheDoubleSampleOfTheNominalValuesIsTheAnalysisToDoublePrecision) {
  std::mt19937_64 random(21);
  for (char letter = 'A'; letter <= 'S'; ++letter) {
    // The tested structure stands once in a series and once in a shunt arm, so both the direct and
    // the inverted form of its immittance are exercised.
    const std::vector<testing_support::BranchSpec> branches{
        testing_support::RandomBranch(random, ArmType::Series, letter),
        testing_support::RandomBranch(random, ArmType::Shunt, letter),
        testing_support::RandomBranch(random, ArmType::Shunt, 'C'),
        testing_support::RandomBranch(random, ArmType::Series, 'D')};
    Ladder ladder = testing_support::MakeLadder(50, 120, 3e5L, branches);
    SectionTable table;
    BuildSections(ladder, table);
    const ToleranceLadder flat = MakeToleranceLadder(ladder, table);
    const std::vector<double> values(flat.values.begin(), flat.values.end());
    // The terminations 50 and 120 must repeat those given to MakeLadder, or the two solvers would
    // see different circuits.
    const KernelInputs<double> inputs{values.data(), 50, 120, static_cast<double>(flat.wQ)};
    for (const long double hz : {1e3L, 2e5L, 6e6L}) {
      const long double w = ExtendedTwoPi * hz;
      const ResponsePoint exact = AnalyseLadderWithDelay(ladder, table, w);
      const auto sample = SolveLadder<SlopeJet<double>>(flat, inputs, static_cast<double>(w), -1);
      EXPECT_LT(RelativeDistance(sample.transfer.v, exact.transfer), 1e-10) << letter << " " << static_cast<double>(hz);
      EXPECT_LT(RelativeDistance(sample.inputAdmittance.v, exact.inputAdmittance), 1e-10) << letter;
      // The slope over the value is d ln T / dw, whose imaginary part is the slope of the phase: T
      // = exp(jwt) gives jt, hence the delay t.
      const double delay = (sample.transfer.a / sample.transfer.v).im;
      EXPECT_NEAR(delay, static_cast<double>(exact.groupDelay), 1e-8 * std::fabs(static_cast<double>(exact.groupDelay)))
          << letter << " " << static_cast<double>(hz);
    }
  }
}

}  // namespace
}  // namespace lcnet::tolerance
