/*
 * Checks the plotted values against independent solutions of the same circuits and against
 * constants known in advance. The helpers keep a branch list together with the ladder and section
 * table built from it, so that the code under test and the chain-matrix reference see one circuit.
 * Frequency tests then compare the five functions on a Butterworth filter and on random ladders,
 * and pin the limiting cases exactly. The transient tests compare the dispatch with direct kernel
 * calls on spectra that have to be prepared first.
 */
#include "model/curve_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>

#include "model/analysis_test_support.h"
#include "model/eng_number.h"
#include "model/transient.h"

namespace lcnet {
namespace {

using testing_support::BranchSpec;
using testing_support::Cx;

// The ladder and table are derived from the other fields, so changing a branch or a termination
// afterwards would leave them out of step with what the reference solution is given.
struct Network {
  std::vector<BranchSpec> branches;
  long double rin, rout, qFreq;
  Ladder ladder;
  SectionTable table;
};

// The branches are moved into the result first, so the ladder has to be built from n.branches and
// not from the emptied parameter. The sections come last because they are computed from the
// finished ladder.
Network MakeNetwork(std::vector<BranchSpec> branches, long double rin, long double rout,
                    long double qFreq) {
  Network n{std::move(branches), rin, rout, qFreq, {}, {}};
  n.ladder = testing_support::MakeLadder(rin, rout, qFreq, n.branches);
  BuildSections(n.ladder, n.table);
  return n;
}

// The initialisers follow the declaration order of FrequencyValueContext. Both singles come from
// the production helpers, so their rounding is part of what the tests measure.
FrequencyValueContext Context(const Network& n, bool radians) {
  return {GraphDecibelFactor(), GraphAttenReference(n.rin, n.rout), n.rin, radians};
}

// The cast relies on the enumerators having the function letters as their values, which lets the
// tests name a function as 'A' or 'P'.
long double Value(const Network& n, char function, long double w, bool radians = false) {
  return FrequencyCurveValue(static_cast<GraphFunction>(function), n.ladder, n.table, w,
                             Context(n, radians));
}

// The five frequency functions against the chain-matrix solution of the same circuit.
void ExpectFunctionsMatchReference(const Network& n, long double w) {
  const auto ref = testing_support::ReferenceResponse(n.branches, n.rin, n.rout, n.qFreq, w);
  // Kept in extended precision, unlike the single in the context. The tolerance below therefore
  // has a relative part for the rounding of the singles and an absolute part for attenuations near
  // 0 dB.
  const long double k = n.rin / n.rout + 1;
  const double atten = static_cast<double>(20 * std::log10(std::abs(ref.transfer) / k));
  EXPECT_NEAR(static_cast<double>(Value(n, 'A', w)), atten, 1e-4 + 1e-6 * std::fabs(atten));

  long double angle = std::arg(ref.transfer);
  // std::arg returns -pi to pi; this moves the reference to the range 0 to 2 pi.
  if (angle < 0) angle += 2 * std::numbers::pi_v<long double>;
  // Compares in whole turns, so that angles on either side of the wrap still agree: 0 against 2 pi
  // gives -1, which rounds to -1 and leaves 0.
  const long double turnsApart = (Value(n, 'P', w, true) - angle) / (2 * std::numbers::pi);
  EXPECT_NEAR(static_cast<double>(turnsApart - std::round(turnsApart)), 0, 1e-9);
  EXPECT_NEAR(static_cast<double>(Value(n, 'P', w, false)),
              static_cast<double>(Value(n, 'P', w, true) * 180 / std::numbers::pi_v<long double>),
              1e-9);

  // The delay against a central difference of the reference angle.
  const long double h = w * 1e-6L;
  // The argument of the ratio is the phase change from w - h to w + h. Subtracting two separate
  // arguments could instead jump by 2 pi where one of them wraps.
  const Cx ratio = testing_support::ReferenceResponse(n.branches, n.rin, n.rout, n.qFreq, w + h).transfer /
                   testing_support::ReferenceResponse(n.branches, n.rin, n.rout, n.qFreq, w - h).transfer;
  // The phase change is divided by the full step 2h. A lagging output gives a positive delay,
  // because the transfer is input over output.
  const double delay = static_cast<double>(std::arg(ratio) / (2 * h));
  EXPECT_NEAR(static_cast<double>(Value(n, 'G', w)), delay, 1e-5 * std::fabs(delay) + 1e-15);

  // The reflection is worked out from the reference's own input admittance, so it does not depend
  // on the function that the plotted values use.
  const Cx zin = Cx(1) / ref.inputAdmittance;
  const long double gamma = std::abs((zin - n.rin) / (zin + n.rin));
  // A reflection within a thousandth of total plots as total: 0 dB, VSWR 1000.
  const bool total = std::fabs(gamma - 1) < 0.001L;
  // The threshold has to match the one in FrequencyValue; otherwise a circuit near total
  // reflection would be compared with the unclamped formula.
  const double returnLoss = total ? 0.0 : static_cast<double>(-20 * std::log10(gamma));
  EXPECT_NEAR(static_cast<double>(Value(n, 'R', w)), returnLoss, 1e-6 * std::fabs(returnLoss) + 1e-9);
  const double vswr = total ? 1000.0 : static_cast<double>((1 + gamma) / (1 - gamma));
  EXPECT_NEAR(static_cast<double>(Value(n, 'V', w)), vswr, 1e-6 * vswr);
}

TEST(FrequencyCurveValueTest, ButterworthAgainstTheChainMatrices) {
  const long double wc = 2 * std::numbers::pi_v<long double> * 1000;
  const Ladder bw = testing_support::Butterworth5(50, wc);
  std::vector<BranchSpec> branches;
  // Ladder lines are numbered from 1. Only the first value of each line is carried over into the
  // branch list that both solutions use.
  for (int i = 1; i <= bw.count; ++i) {
    branches.push_back({bw.Line(i).arm, static_cast<char>(bw.Line(i).structure),
                        {bw.Line(i).values[0].value}});
  }
  const Network n = MakeNetwork(branches, 50, 50, 1e6L);
  // Covers the pass band, a point just below the 1000 Hz cut-off, and the stop band.
  for (const long double f : {100.0L, 700.0L, 999.0L, 1300.0L, 5000.0L}) {
    SCOPED_TRACE(static_cast<double>(f));
    ExpectFunctionsMatchReference(n, 2 * std::numbers::pi_v<long double> * f);
  }
  // The cut-off frequency: 3.01 dB.
  EXPECT_NEAR(static_cast<double>(Value(n, 'A', wc)), 3.0103, 1e-3);
}

TEST(FrequencyCurveValueTest, RandomLossyLaddersAgainstTheChainMatrices) {
  // The fixed seed lets a given build repeat the same ladders, so the traced round number is
  // enough to find a failing one again.
  std::mt19937_64 random(11);
  for (int round = 0; round < 20; ++round) {
    // Ladder sizes cycle through 1 to 7 branches, while the terminations are drawn independently
    // and so are usually unequal.
    const Network n = MakeNetwork(testing_support::RandomBranches(random, 1 + round % 7),
                                  testing_support::LogUniform(random, 10, 1000),
                                  testing_support::LogUniform(random, 10, 1000), 1e5L);
    const long double w = testing_support::LogUniform(random, 1e3L, 1e7L);
    SCOPED_TRACE(round);
    ExpectFunctionsMatchReference(n, w);
  }
}

TEST(FrequencyCurveValueTest, TotalReflectionPlotsZeroReturnLossAndVswr1000) {
  // One ladder practically shorts the input and the other practically disconnects it. Both
  // reflections lie within a thousandth of 1, so the early returns apply and exact comparison is
  // valid.
  const Network shorted = MakeNetwork({{ArmType::Shunt, 'S', {ZeroSubstitute}}}, 50, 50, 1e6L);
  const Network open = MakeNetwork({{ArmType::Series, 'A', {1e-18L}}}, 50, 50, 1e6L);
  for (const Network* n : {&shorted, &open}) {
    EXPECT_EQ(Value(*n, 'R', 1000), 0);
    EXPECT_EQ(Value(*n, 'V', 1000), 1000);
  }
}

TEST(FrequencyCurveValueTest, PerfectMatchAndZeroTransferHaveChosenValues) {
  // No branches between equal terminations: the input sees exactly Rin.
  const Network direct = MakeNetwork({}, 2, 2, 1e6L);
  EXPECT_EQ(Value(direct, 'R', 1000), PerfectMatchReturnLoss);
  // With a reflection of exactly 0 the formula gives (0 + 1) / (1 - 0) = 1 without rounding.
  EXPECT_EQ(Value(direct, 'V', 1000), 1);
  EXPECT_NEAR(static_cast<double>(Value(direct, 'A', 1000)), 0, 1e-6);
  // Relies on a default-constructed point having a transfer of exactly 0. It goes straight to
  // FrequencyValue, since no ladder is needed to reach that case.
  ResponsePoint zero;
  EXPECT_EQ(FrequencyValue(GraphFunction::Attenuation, zero, Context(direct, false)),
            ZeroTransferAttenuation);
}

TEST(GraphConstantsTest, SinglesOfTheDecibelFactorAndReference) {
  EXPECT_EQ(GraphDecibelFactor(), static_cast<float>(20 / std::log(10.0L)));
  EXPECT_EQ(GraphAttenReference(50, 50), 2.0f);
  // 75 / 50 + 1 = 2.5 is exact in a single, so equality can be demanded.
  EXPECT_EQ(GraphAttenReference(75, 50), 2.5f);
}

TEST(TransientCurveValueTest, EachFunctionUsesItsKernelAndParameters) {
  const Network n = MakeNetwork({{ArmType::Series, 'B', {1e-3L}}, {ArmType::Shunt, 'A', {1e-6L}}},
                                50, 50, 1e6L);
  TransientSpectra spectra;
  // One preparation serves all four functions, because each result is compared with its kernel on
  // the same spectra and not with a physical response. The assertion stops the test before
  // unprepared spectra are used.
  ASSERT_TRUE(PrepareSpectrum(n.ladder, n.table, TransientKind::RfPulse, 2e5f, 1e-4f, 3e4f, spectra));
  // Already a single, so the narrowing inside TransientCurveValue changes nothing and the results
  // can be compared exactly.
  const float t = 2.5e-5f;
  EXPECT_EQ(TransientCurveValue(GraphFunction::Impulse, t, spectra, 1e-4f, 3e4f),
            ImpulseAt(t, spectra.main, spectra.dw));
  EXPECT_EQ(TransientCurveValue(GraphFunction::Step, t, spectra, 1e-4f, 3e4f),
            StepAt(t, spectra.main, spectra.dw));
  EXPECT_EQ(TransientCurveValue(GraphFunction::RectPulse, t, spectra, 1e-4f, 3e4f),
            RectPulseAt(t, 1e-4f, spectra.main, spectra.dw));
  // A doubled pulse length must change the result; otherwise the equality above could not show
  // that the parameter reaches the kernel.
  EXPECT_NE(TransientCurveValue(GraphFunction::RectPulse, t, spectra, 1e-4f, 3e4f),
            RectPulseAt(t, 2e-4f, spectra.main, spectra.dw));
  EXPECT_EQ(TransientCurveValue(GraphFunction::RfPulse, t, spectra, 1e-4f, 3e4f),
            RfPulseAt(t, 1e-4f, 3e4f, spectra.main, spectra.second, spectra.dw));
  EXPECT_NE(TransientCurveValue(GraphFunction::RfPulse, t, spectra, 1e-4f, 3e4f),
            RfPulseAt(t, 1e-4f, 4e4f, spectra.main, spectra.second, spectra.dw));
}

TEST(TransientCurveValueTest, StepOfAnAllPassLadderSettlesAtOne) {
  // A series branch of practically zero value acts as a wire between equal terminations, so the
  // step should come through undistorted with a final value of 1.
  const Network n = MakeNetwork({{ArmType::Series, 'S', {ZeroSubstitute}}}, 50, 50, 1e6L);
  TransientSpectra spectra;
  // The pulse length and modulating frequency are 0 here because the step case passes neither to
  // its kernel.
  ASSERT_TRUE(PrepareSpectrum(n.ladder, n.table, TransientKind::Step, 1e6f, 0, 0, spectra));
  for (const float t : {1e-4f, 3e-4f, 7e-4f}) {
    EXPECT_NEAR(TransientCurveValue(GraphFunction::Step, t, spectra, 0, 0), 1.0, 0.02) << t;
  }
}

}  // namespace
}  // namespace lcnet
