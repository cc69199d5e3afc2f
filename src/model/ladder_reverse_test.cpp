/*
 * Checks ReverseLadder in two ways: line by line on small ladders, and through the analysis of
 * random ones. The second test analyses each ladder and its reversed copy at one frequency, then
 * compares the results with a reference chain matrix and with each other, so a wrong line order or
 * unswapped terminations show up as numbers.
 */
#include "model/ladder_reverse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "model/analysis_test_support.h"
#include "model/ladder_analysis.h"

namespace lcnet {
namespace {

using namespace testing_support;

TEST(ReverseLadderTest, ReversesTheLinesAndExchangesTheTerminations) {
  Ladder ladder = MakeLadder(50, 75, 1e6L,
                             {{ArmType::Shunt, 'A', {1e-9L}},
                              {ArmType::Series, 'D', {2e-6L, 80}},
                              {ArmType::Series, 'S', {10}}});
  ladder.rin.text = "50";
  ladder.rout.text = "75";
  ladder.count = 4;  // the entry line, without a structure
  const Ladder original = ladder;
  ReverseLadder(ladder);
  ASSERT_EQ(ladder.count, 3);
  EXPECT_EQ(ladder.rin.text, "75");
  EXPECT_EQ(ladder.rout.value, 50);
  const char expected[] = {'S', 'D', 'A'};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(ladder.Line(i).structure, expected[i - 1]);
    EXPECT_EQ(ladder.Line(i).arm, original.Line(4 - i).arm);
    EXPECT_EQ(ladder.Line(i).values[0].value, original.Line(4 - i).values[0].value);
  }
  ReverseLadder(ladder);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(ladder.Line(i).structure, original.Line(i).structure);
  EXPECT_EQ(ladder.rin.text, "50");

  // With one line n / 2 is 0 and no line moves, but the terminations must still change places.
  Ladder single = MakeLadder(10, 20, 1e6L, {{ArmType::Series, 'B', {1e-6L}}});
  ReverseLadder(single);
  EXPECT_EQ(single.count, 1);
  EXPECT_EQ(single.rin.value, 20);
  EXPECT_EQ(single.Line(1).structure, 'B');
}

// The reversed ladder's input is the original's output: its admittance is what the load sees
// with the source resistance behind the input, and reciprocity holds between the two ways.
TEST(ReverseLadderTest, TheReversedAnalysisIsTheViewFromTheLoad) {
  std::mt19937_64 random(2024);
  for (int trial = 0; trial < 200; ++trial) {
    // The length runs from 1 to 9 lines, so both odd and even counts are reversed.
    const auto branches = RandomBranches(random, 1 + trial % 9);
    const long double rin = LogUniform(random, 5, 500);
    const long double rout = LogUniform(random, 5, 500);
    Ladder ladder = MakeLadder(rin, rout, 1e5L, branches);
    Ladder reversed = ladder;
    ReverseLadder(reversed);
    SectionTable table, reversedTable;
    BuildSections(ladder, table);
    BuildSections(reversed, reversedTable);
    const long double w = LogUniform(random, 1e3L, 1e8L);
    const ResponsePoint forward = AnalyseLadder(ladder, table, w);
    const ResponsePoint backward = AnalyseLadder(reversed, reversedTable, w);

    // Chain matrix of the original: Zout = (D Rin + B) / (C Rin + A).
    const auto [a, b, c, d] = ReferenceChainMatrix(branches, 1e5L, w);
    // Admittance is the inverse of Zout, so numerator and denominator change places.
    const Cx yout = (c * rin + a) / (d * rin + b);
    const Cx got(backward.inputAdmittance.re, backward.inputAdmittance.im);
    EXPECT_LE(std::abs(got - yout), 1e-9L * std::abs(yout) + 1e-15L) << trial;

    const Cx s21 = 2 * std::sqrt(rin / rout) / Cx(forward.transfer.re, forward.transfer.im);
    // In the reversed ladder Rin and Rout have traded roles, so the ratio under the root is
    // inverted; a reciprocal network then gives s12 equal to s21.
    const Cx s12 = 2 * std::sqrt(rout / rin) / Cx(backward.transfer.re, backward.transfer.im);
    EXPECT_LE(std::abs(s21 - s12), 1e-9L * std::abs(s21) + 1e-15L) << trial;
  }
}

}  // namespace
}  // namespace lcnet
