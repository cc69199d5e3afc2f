/*
 * Solves random ladders once with two frequencies paired and once for each frequency alone, and
 * demands identical bits. Both runs share the flat ladder, the slot values and the terminations,
 * so a difference can only come from the paired arithmetic.
 */
#include "model/tolerance/lane_pair.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "model/analysis_test_support.h"
#include "model/complex.h"
#include "model/ladder_analysis.h"

namespace lcnet::tolerance {
namespace {

bool SameBits(Cplx<double> a, Cplx<double> b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(LanePair, EachLaneIsTheDoubleSolutionBitForBit) {
  std::mt19937_64 random(5);
  for (int trial = 0; trial < 40; ++trial) {
    // The branch count cycles through 1 to 9, which varies the length of the recursion.
    Ladder ladder = testing_support::MakeLadder(50, 75, 1e5L, testing_support::RandomBranches(random, 1 + trial % 9));
    SectionTable table;
    BuildSections(ladder, table);
    const ToleranceLadder flat = MakeToleranceLadder(ladder, table);
    std::vector<double> values(flat.values.begin(), flat.values.end());
    // Each double converts to a pair holding it in both lanes; only the frequency differs between
    // them.
    std::vector<LanePair> paired(values.begin(), values.end());
    const KernelInputs<double> single{values.data(), 50, 75, static_cast<double>(flat.wQ)};
    const KernelInputs<LanePair> pair{paired.data(), 50, 75, static_cast<double>(flat.wQ)};
    // The two frequencies are a factor of 355 apart, so swapped or mixed lanes would show.
    const double w1 = 2e3 * (trial + 1);
    const double w2 = 7.1e5 * (trial + 1);
    const auto both = SolveLadder<SlopeJet<LanePair>>(flat, pair, LanePair{w1, w2}, -1);
    for (const auto& [w, lane] : {std::pair{w1, 0}, std::pair{w2, 1}}) {
      const auto alone = SolveLadder<SlopeJet<double>>(flat, single, w, -1);
      const auto taken = Lane(both, lane);
      EXPECT_TRUE(SameBits(alone.transfer.v, taken.transfer.v)) << trial;
      EXPECT_TRUE(SameBits(alone.transfer.a, taken.transfer.a)) << trial;
      EXPECT_TRUE(SameBits(alone.inputAdmittance.v, taken.inputAdmittance.v)) << trial;
    }
  }
}

}  // namespace
}  // namespace lcnet::tolerance
