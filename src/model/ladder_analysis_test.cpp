/*
 * Checks the grouping of branches and then the responses computed from it, against closed formulas
 * for simple ladders and a chain-matrix reference for random ones. A ladder normally passes
 * through BuildSections, which may lower its branch count and fills the table, and is then
 * analysed with that same table. Attenuation, reflection and the other derived quantities come
 * from the resulting ResponsePoint. Several comparisons demand equal bits or allow only the last
 * digits of long double, so a mere reordering of the arithmetic can fail them.
 */
#include "model/ladder_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "model/analysis_test_support.h"

namespace lcnet {
namespace {

using testing_support::BranchSpec;
using testing_support::Cx;
using testing_support::MakeLadder;

constexpr ArmType Ser = ArmType::Series;
constexpr ArmType Sh = ArmType::Shunt;

// Measures the distance in the complex plane, so a small real or imaginary part is judged against
// the whole magnitude; expected must not be zero.
long double RelativeError(const Complex& z, const Cx& expected) {
  return std::abs(Cx(z.re, z.im) - expected) / std::abs(expected);
}

// Groups are numbered from 1, so entry 0 is skipped; a groupCount of 0 gives an empty vector.
std::vector<int> Counts(const SectionTable& table) {
  return {table.counts.begin() + 1, table.counts.begin() + 1 + table.groupCount};
}

// For shunt, shunt, series, shunt the walk leaves group 1 empty and yields 0, 2, 1, 1. A ladder
// ending in a series branch gets an empty shunt group at the end, which keeps groupCount even.
TEST(BuildSectionsTest, GroupsAlternateFromASeriesGroup) {
  struct Case {
    std::vector<ArmType> arms;
    bool entryLine;
    std::vector<int> counts;
  };
  const Case cases[] = {
      {{Sh, Sh, Ser, Sh}, false, {0, 2, 1, 1}},
      {{Ser, Ser}, false, {2, 0}},
      {{Ser}, true, {1, 0}},
      {{Sh}, true, {0, 1}},
      {{Ser, Sh, Ser}, true, {1, 1, 1, 0}},
      {{Sh, Ser, Ser, Sh, Sh, Sh, Ser}, false, {0, 1, 2, 3, 1, 0}},
      {{}, true, {}},
  };
  for (const Case& c : cases) {
    std::vector<BranchSpec> branches;
    for (const ArmType arm : c.arms) branches.push_back({arm, 'S', {10}});
    // Structure 0 marks the entry line; BuildSections takes it out of ladder.count, so the count
    // must equal the number of arms either way.
    if (c.entryLine) branches.push_back({Ser, 0, {}});
    Ladder ladder = MakeLadder(50, 50, 1e3L, branches);
    SectionTable table;
    // Stale contents show that the table is cleared before counting, also for the ladder without
    // branches, where BuildSections returns early. For the two-group cases the entry past the last
    // group is counts[3], the one preset to 9.
    table.groupCount = 77;
    table.counts[3] = 9;
    BuildSections(ladder, table);
    EXPECT_EQ(ladder.count, c.arms.size());
    EXPECT_EQ(Counts(table), c.counts);
    EXPECT_EQ(table.counts[c.counts.size() + 1], 0);
  }
}

TEST(BuildSectionsTest, TheGlobalTableResets) {
  TheSectionTable.groupCount = 4;
  TheSectionTable.counts[2] = 3;
  ResetSectionTable();
  EXPECT_EQ(TheSectionTable.groupCount, 0);
  EXPECT_EQ(TheSectionTable.counts[2], 0);
}

// Takes the ladder by value because BuildSections may lower its count.
ResponsePoint Analyse(Ladder ladder, long double w) {
  SectionTable table;
  BuildSections(ladder, table);
  return AnalyseLadderWithDelay(ladder, table, w);
}

// With no groups the walk is skipped and only the source factor remains: 1 + 75/50 = 2.5, the same
// ratio AttenuationDb divides by, hence 0 dB.
TEST(LadderAnalysisTest, EmptyTableIsTheDirectConnection) {
  const Ladder ladder = MakeLadder(75, 50, 1e3L, {});
  const ResponsePoint p = AnalyseLadderWithDelay(ladder, SectionTable{}, 1e3L);
  EXPECT_EQ(p.transfer.re, 1 + 75.0L / 50);
  EXPECT_EQ(p.transfer.im, 0);
  EXPECT_EQ(p.inputAdmittance.re, 1 / 50.0L);
  EXPECT_EQ(p.groupDelay, 0);
  LCNET_EXPECT_NEAR_EXTENDED(AttenuationDb(p, 75, 50), 0, 1e-17L);
  EXPECT_EQ(PhaseRad(p), 0);
}

// For the series case the walk forms 1 + 100/40 = 3.5 and an input admittance of 1/140; the source
// factor 1 + 60/140 brings the transfer to 200/40 = 5. The direct connection gives 2.5, so the
// loss is that of a ratio of 2.
TEST(LadderAnalysisTest, ResistorsBetweenSourceAndLoad) {
  const long double rin = 60, rout = 40, r = 100;
  const ResponsePoint series = Analyse(MakeLadder(rin, rout, 1e3L, {{Ser, 'S', {r}}}), 1e4L);
  LCNET_EXPECT_NEAR_EXTENDED(series.transfer.re, (rin + r + rout) / rout, 1e-17L);
  EXPECT_EQ(series.transfer.im, 0);
  LCNET_EXPECT_NEAR_EXTENDED(series.inputAdmittance.re, 1 / (r + rout), 1e-19L);
  LCNET_EXPECT_NEAR_EXTENDED(AttenuationDb(series, rin, rout), 20 * std::log10((rin + r + rout) / (rin + rout)),
              1e-15L);
  EXPECT_EQ(series.groupDelay, 0);

  const ResponsePoint shunt = Analyse(MakeLadder(rin, rout, 1e3L, {{Sh, 'S', {r}}}), 1e4L);
  LCNET_EXPECT_NEAR_EXTENDED(shunt.inputAdmittance.re, 1 / r + 1 / rout, 1e-19L);
  LCNET_EXPECT_NEAR_EXTENDED(shunt.transfer.re, 1 + rin * (1 / r + 1 / rout), 1e-17L);
  const Complex zin = InputImpedance(shunt);
  LCNET_EXPECT_NEAR_EXTENDED(zin.re, r * rout / (r + rout), 1e-15L);
}

// A series resistance of 1e-99 vanishes when 1 is added to its product with the load admittance,
// so the ladder has a branch yet acts as a direct connection. Reflection 0 then gives the
// logarithm of 0, an infinite return loss.
TEST(LadderAnalysisTest, MatchedInputReflectsNothing) {
  const ResponsePoint p = Analyse(MakeLadder(50, 50, 1e3L, {{Ser, 'S', {1e-99L}}}), 1e4L);
  EXPECT_EQ(ReflectionMagnitude(p, 50), 0);
  EXPECT_EQ(ReturnLossDb(p, 50), INFINITY);
  EXPECT_EQ(Vswr(p, 50), 1);

  // 100 ohms into 50: Gamma = 1/3, return loss 9.54 dB, VSWR 2.
  const ResponsePoint mismatch = Analyse(MakeLadder(50, 100, 1e3L, {{Ser, 'S', {1e-99L}}}), 1);
  LCNET_EXPECT_NEAR_EXTENDED(ReflectionMagnitude(mismatch, 50), 1.0L / 3, 1e-18L);
  LCNET_EXPECT_NEAR_EXTENDED(ReturnLossDb(mismatch, 50), 20 * std::log10(3.0L), 1e-15L);
  LCNET_EXPECT_NEAR_EXTENDED(Vswr(mismatch, 50), 2, 1e-17L);
}

// Exact equality holds because a group's sum starts at zero and adds just two branches, and a + b
// rounds like b + a. Three branches could round differently in another order.
TEST(LadderAnalysisTest, OrderOfEqualConsecutiveArmsDoesNotMatter) {
  const BranchSpec first{Ser, 'D', {1e-3L, 50}};
  const BranchSpec second{Ser, 'J', {1e-7L, 200, 2e-4L, 90}};
  const BranchSpec shunt{Sh, 'A', {2e-8L}};
  const ResponsePoint ab = Analyse(MakeLadder(50, 75, 1e4L, {first, second, shunt}), 3e4L);
  const ResponsePoint ba = Analyse(MakeLadder(50, 75, 1e4L, {second, first, shunt}), 3e4L);
  EXPECT_EQ(ab.transfer.re, ba.transfer.re);
  EXPECT_EQ(ab.transfer.im, ba.transfer.im);
  EXPECT_EQ(ab.groupDelay, ba.groupDelay);
}

// The phase lag is atan(x), so the delay is l / (rin + rout) / (1 + x * x). At w = 1e5 x is 1,
// which halves the low-frequency 10 microseconds to 5. Comparing the quotient with 1 makes the
// tolerance relative.
TEST(LadderAnalysisTest, LoneSeriesInductorDelay) {
  const long double rin = 50, rout = 150, l = 2e-3L;
  for (const long double w : {1e2L, 1e5L, 1e6L}) {
    const ResponsePoint p = Analyse(MakeLadder(rin, rout, 1e3L, {{Ser, 'B', {l}}}), w);
    const long double x = w * l / (rin + rout);
    LCNET_EXPECT_NEAR_EXTENDED(p.groupDelay / (l / (rin + rout) / (1 + x * x)), 1, 1e-17L) << w;
  }
}

TEST(LadderAnalysisTest, ButterworthLowPassAttenuation) {
  const long double wc = 2e4L;
  Ladder ladder = testing_support::Butterworth5(50, wc);
  SectionTable table;
  BuildSections(ladder, table);
  for (const long double ratio : {0.01L, 0.5L, 0.9L, 1.0L, 1.3L, 3.0L, 20.0L}) {
    const ResponsePoint p = AnalyseLadder(ladder, table, ratio * wc);
    const long double expected = 10 * std::log10(1 + std::pow(ratio, 10));
    // The fixed part of the tolerance serves the passband, where the loss is almost 0 dB; the
    // proportional part serves the stopband, about 130 dB at ratio 20.
    LCNET_EXPECT_NEAR_EXTENDED(AttenuationDb(p, 50, 50), expected, 1e-14L + 1e-16L * expected) << ratio;
    const ResponsePoint withDelay = AnalyseLadderWithDelay(ladder, table, ratio * wc);
    // The bits must agree although the plain walk uses CDiv and the delay walk multiplies by a
    // reciprocal formed once.
    EXPECT_EQ(withDelay.transfer.re, p.transfer.re);
    EXPECT_EQ(withDelay.transfer.im, p.transfer.im);
    EXPECT_EQ(withDelay.inputAdmittance.im, p.inputAdmittance.im);
  }
  LCNET_EXPECT_NEAR_EXTENDED(AttenuationDb(AnalyseLadder(ladder, table, wc), 50, 50), 10 * std::log10(2.0L),
              1e-15L);
}

// Random ladders of every structure in both arms against the chain-matrix solution; the delay
// against the derivative of the reference phase.
TEST(LadderAnalysisTest, RandomLaddersAgreeWithChainMatrixSolution) {
  // The fixed seed repeats the same sequence on each run, so the traced trial number is enough to
  // find a failing ladder again.
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> size(1, 12);
  for (int trial = 0; trial < 300; ++trial) {
    const std::vector<BranchSpec> branches = testing_support::RandomBranches(random, size(random));
    const long double rin = testing_support::LogUniform(random, 10, 1000);
    const long double rout = testing_support::LogUniform(random, 10, 1000);
    const long double qFreq = testing_support::LogUniform(random, 1e3L, 1e6L);
    const long double w = testing_support::LogUniform(random, 1e3L, 1e7L);
    std::vector<BranchSpec> withEntry = branches;
    // The reference gets the branches without the entry line, while the ladder carries it and
    // relies on BuildSections to drop it.
    withEntry.push_back({Ser, 0, {}});
    Ladder ladder = MakeLadder(rin, rout, qFreq, withEntry);
    SectionTable table;
    BuildSections(ladder, table);
    SCOPED_TRACE("trial " + std::to_string(trial));

    const testing_support::ReferenceResult expected =
        testing_support::ReferenceResponse(branches, rin, rout, qFreq, w);
    const ResponsePoint p = AnalyseLadder(ladder, table, w);
    EXPECT_LT(RelativeError(p.transfer, expected.transfer), 1e-13L);
    EXPECT_LT(RelativeError(p.inputAdmittance, expected.inputAdmittance), 1e-13L);

    const Cx zin = Cx(1) / expected.inputAdmittance;
    const long double gamma = std::abs((zin - rin) / (zin + rin));
    LCNET_EXPECT_NEAR_EXTENDED(ReflectionMagnitude(p, rin), gamma, 1e-13L);
    // Formed once for a whole row, the same bits as the quantities formed one by one.
    const InputMatch match = InputMatchOf(p, rin);
    EXPECT_LT(RelativeError(match.impedance, zin), 1e-13L);
    EXPECT_EQ(match.reflection, ReflectionMagnitude(p, rin));
    EXPECT_EQ(ReturnLossDbOf(match.reflection), ReturnLossDb(p, rin));
    EXPECT_EQ(VswrOf(match.reflection), Vswr(p, rin));

    // The slope of the transfer divided by the transfer is the derivative of its logarithm, whose
    // imaginary part is the derivative of the phase. This central difference needs no angle and so
    // meets no jump at 2 pi.
    const long double h = w * 1e-7L;
    const Cx slope = (testing_support::ReferenceResponse(branches, rin, rout, qFreq, w + h).transfer -
                      testing_support::ReferenceResponse(branches, rin, rout, qFreq, w - h).transfer) /
                     (2 * h);
    const long double delay = (slope / expected.transfer).imag();
    const long double delayed = AnalyseLadderWithDelay(ladder, table, w).groupDelay;
    // The term in 1 / w keeps the bound above zero for ladders with hardly any delay, where the
    // difference quotient is mostly rounding noise.
    LCNET_EXPECT_NEAR_EXTENDED(delayed, delay, 1e-6L * std::fabs(delay) + 1e-12L / w);
  }
}

}  // namespace
}  // namespace lcnet
