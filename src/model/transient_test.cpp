/*
 * Checks the spectrum fill and the time responses computed from it against results known in
 * advance. The AllPass tests use a network that changes nothing, so a response must reproduce its
 * own excitation; the low-pass test compares with exponentials. The last two tests need no ladder:
 * they fill spectra by hand to pin down how the running sums round. Where PrepareSpectrum is used,
 * BuildSections runs first, and the dw it leaves in the spectra goes to the evaluator with them.
 */
#include "model/transient.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/analysis_test_support.h"
#include "model/spectrum_fill.h"

namespace lcnet {
namespace {

using testing_support::MakeLadder;

constexpr float Bandwidth = 1e4f;

// A series resistor entered as 0 passes every frequency unchanged.
struct AllPass : ::testing::Test {
  Ladder ladder = MakeLadder(50, 50, 1e3L, {{ArmType::Series, 'S', {1e-99L}}});
  SectionTable table;
  TransientSpectra spectra;
  void SetUp() override { BuildSections(ladder, table); }
  void Prepare(TransientKind kind, float pulseLength = 0) {
    ASSERT_TRUE(PrepareSpectrum(ladder, table, kind, Bandwidth, pulseLength, 0, spectra));
  }
};

TEST_F(AllPass, SamplesAreOneWithoutPhase) {
  Spectrum s;
  for (std::int16_t i = 0; i < SpectrumSize; ++i) SampleSpectrum(ladder, table, i, s, 6.25f, 0);
  for (const SpectrumEntry& e : s) {
    EXPECT_NEAR(e.magnitude, 1, 1e-7f);
    EXPECT_EQ(e.phase, 0);
  }
}

TEST_F(AllPass, ImpulseAtZeroIsSampleCountTimesStepOverPi) {
  Prepare(TransientKind::Impulse);
  const float dw = spectra.dw;
  EXPECT_NEAR(ImpulseAt(0, spectra.main, dw) / (SpectrumSize * dw / ExtendedPi), 1, 1e-6);
  // The impulse kernel has no rule of its own at the origin.
  EXPECT_NEAR(ImpulseAt(1e-30f, spectra.main, dw), ImpulseAt(0, spectra.main, dw), 1e-3);
}

TEST_F(AllPass, StepRisesToOne) {
  Prepare(TransientKind::Step);
  const float dw = spectra.dw;
  const float a0 = spectra.main[0].magnitude;
  EXPECT_NEAR(a0, 2, 1e-6);
  // Time 0 gives a0 / 2 = 1, while a tiny time after it gives a0 / 4 = 0.5: the origin has a rule
  // of its own that doubles the value.
  EXPECT_NEAR(StepAt(0, spectra.main, dw), 1, 1e-6);
  EXPECT_NEAR(StepAt(1e-30f, spectra.main, dw), 0.5, 1e-6);
  for (const float t : {300 / Bandwidth, 1000 / Bandwidth, 3000 / Bandwidth}) {
    EXPECT_NEAR(StepAt(t, spectra.main, dw), 1, 0.005) << t;
  }
}

TEST_F(AllPass, RectangularPulseIsOneInsideAndZeroOutside) {
  // 200 / 1e4 = 0.02, so the points below lie at 0, at 0.01 inside the pulse and at 0.06 well
  // after it.
  const float length = 200 / Bandwidth;
  Prepare(TransientKind::RectPulse, length);
  const float dw = spectra.dw;
  EXPECT_NEAR(RectPulseAt(0, length, spectra.main, dw), 1, 0.01);
  // Exact equality can be asked for, because doubling a float loses no digits.
  EXPECT_EQ(RectPulseAt(0, length, spectra.main, dw),
            2 * RectPulseAt(1e-30f, length, spectra.main, dw));
  EXPECT_NEAR(RectPulseAt(length / 2, length, spectra.main, dw), 1, 0.01);
  EXPECT_NEAR(RectPulseAt(3 * length, length, spectra.main, dw), 0, 0.01);
}

// One shunt capacitor between equal resistances: a first-order low-pass with time constant
// C R / 2, whose responses are known in closed form.
TEST(TransientTest, FirstOrderLowPassMatchesClosedForm) {
  // The capacitor sees both resistances in parallel, 25 ohms, so tau = 1e-6 * 25 = 2.5e-5.
  const long double r = 50, c = 1e-6L, tau = c * r / 2;
  Ladder ladder = MakeLadder(r, r, 1e3L, {{ArmType::Shunt, 'A', {c}}});
  SectionTable table;
  BuildSections(ladder, table);
  // 200 / 2.5e-5 = 8e6, wide enough for the truncated sums to stay within the tolerances below.
  const float bandwidth = static_cast<float>(200 / tau);

  TransientSpectra impulse;
  ASSERT_TRUE(PrepareSpectrum(ladder, table, TransientKind::Impulse, bandwidth, 0, 0, impulse));
  for (int i = 0; i < SpectrumSize; i += 160) {
    // Entry i stands for the middle of its frequency step, hence the added half.
    const long double wt = (i + 0.5L) * impulse.dw * tau;
    EXPECT_NEAR(impulse.main[i].magnitude, 1 / std::sqrt(1 + wt * wt), 1e-6) << i;
    // A lag is stored as an angle just below 2 pi, not as a negative one: wt = 1 gives 7 pi / 4
    // instead of -pi / 4.
    EXPECT_NEAR(impulse.main[i].phase, 2 * ExtendedPi - std::atan(wt), 1e-6) << i;
  }
  TransientSpectra step;
  ASSERT_TRUE(PrepareSpectrum(ladder, table, TransientKind::Step, bandwidth, 0, 0, step));
  for (const long double t : {tau / 2, tau, 2 * tau, 4 * tau}) {
    const float ft = static_cast<float>(t);
    // The exact response is exp(-t / tau) / tau; multiplying by tau scales its peak to 1, so 0.01
    // is an error relative to that peak.
    EXPECT_NEAR(ImpulseAt(ft, impulse.main, impulse.dw) * tau, std::exp(-t / tau), 0.01) << t;
    EXPECT_NEAR(StepAt(ft, step.main, step.dw), 1 - std::exp(-t / tau), 0.002) << t;
  }
}

TEST(TransientTest, RunningSumIsRoundedToSingleAfterEveryTerm) {
  Spectrum s;
  s.fill({1, 0});
  s[0].magnitude = 1e8f;  // each further 1 is below half a unit of the sum
  const float dw = 2;
  // Floats near 1e8 are 8 apart, so each added 1 rounds away and only s[0] counts. A wider
  // accumulator would keep the ones.
  EXPECT_EQ(ImpulseAt(0, s, dw), static_cast<float>(1e8L * dw / ExtendedPi));
}

TEST(TransientTest, RfSidebandTermsJoinTheSumTogether) {
  Spectrum upper;
  Spectrum lower;
  upper.fill({1.5f, 0});
  lower.fill({1.5f, 0});
  upper[0].magnitude = 0x1p25f;  // a sum whose unit is 4: 1.5 alone is lost, 1.5 + 1.5 is not
  lower[0].magnitude = 0;
  // Just above 2^25 floats are 4 apart, so a pair sum of 3 rounds up to 4, and each of the
  // SpectrumSize - 1 later pairs adds 4.
  const float expected = static_cast<float>((0x1p25L + 4 * (SpectrumSize - 1)) * 2 / ExtendedPi);
  EXPECT_EQ(RfPulseAt(0, 1e-3f, 1e5f, upper, lower, 2), expected);
}

}  // namespace
}  // namespace lcnet
