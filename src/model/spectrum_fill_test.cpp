/*
 * Checks PrepareSpectrum against a first-order low-pass whose response is known in closed form.
 * The fixture builds the section table in SetUp, and the tests then fill the spectra for one
 * transient kind and compare chosen entries with Magnitude and Angle, or hand the spectra to the
 * kernels and compare the time values. The last test uses the callback to count samples and to
 * stop a fill.
 */
#include "model/spectrum_fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/analysis_test_support.h"

namespace lcnet {
namespace {

using testing_support::MakeLadder;

// One shunt capacitor between equal resistances: normalised transfer 1 / (1 + j w tau).
struct FirstOrderLowPass : ::testing::Test {
  static constexpr long double Tau = 25e-6L;
  // The capacitor sees both 50 ohm resistances in parallel, 25 ohm, so C = 2 * Tau / 50 = 1e-6 F
  // gives 25 * 1e-6 = 25e-6 s, which is Tau.
  Ladder ladder = MakeLadder(50, 50, 1e3L, {{ArmType::Shunt, 'A', {2 * Tau / 50}}});
  SectionTable table;
  TransientSpectra spectra;
  void SetUp() override { BuildSections(ladder, table); }

  // Even in w, so it also holds for the negative frequencies of a lower sideband.
  static long double Magnitude(long double w) { return 1 / std::sqrt(1 + w * w * Tau * Tau); }
  // The angle of the transfer as sampled, in [0, 2 pi).
  static long double Angle(long double w) {
    // A positive w gives a negative angle, which one full turn lifts into the range: w = 40000
    // gives 7/4 pi, w = -40000 gives pi/4.
    return w > 0 ? 2 * ExtendedPi - std::atan(w * Tau) : std::atan(-w * Tau);
  }
};

TEST_F(FirstOrderLowPass, StepIsTheFrequencyInHertzTimesTwoPiOver1600) {
  const float bandwidth = static_cast<float>(2 * ExtendedPi * 1e4L);
  ASSERT_TRUE(PrepareSpectrum(ladder, table, TransientKind::Step, bandwidth, 0, 0, spectra));
  EXPECT_EQ(spectra.dw, bandwidth / 1600);
  EXPECT_NEAR(spectra.dw, 20000 * ExtendedPi / 1600, 1e-5);
  // Entry 1600 is the last of the 1601, half a cell beyond the bandwidth.
  for (int i : {0, 1, 800, 1600}) {
    const long double u = (i + 0.5L) * spectra.dw;
    EXPECT_NEAR(spectra.main[i].magnitude, Magnitude(u) / (i + 0.5L), 1e-6 * Magnitude(u)) << i;
    EXPECT_NEAR(spectra.main[i].phase, Angle(u), 1e-6) << i;
  }
}

TEST_F(FirstOrderLowPass, RectangularPulseFoldsInThePulseSpectrum) {
  const float length = 1e-4f;
  ASSERT_TRUE(PrepareSpectrum(ladder, table, TransientKind::RectPulse, 1e6f, length, 0, spectra));
  for (int i : {0, 37, 800, 1600}) {
    // With dw = 625, entry 800 lies at u = 500312.5, where the sine of about 25.02 rad is
    // negative; the stored magnitude must carry that sign.
    const long double u = (i + 0.5L) * spectra.dw;
    const long double expected = std::sin(u * length / 2) * Magnitude(u) / (i + 0.5L);
    EXPECT_NEAR(spectra.main[i].magnitude, expected, 1e-6) << i;
    EXPECT_NEAR(spectra.main[i].phase, Angle(u), 1e-6) << i;
  }
}

TEST_F(FirstOrderLowPass, PulseOfLengthZeroGivesNoResponse) {
  ASSERT_TRUE(PrepareSpectrum(ladder, table, TransientKind::RectPulse, 1e6f, 0, 0, spectra));
  // The sine factor is 0 at every frequency, whatever the ladder's response is.
  for (const SpectrumEntry& e : spectra.main) EXPECT_EQ(e.magnitude, 0);
  for (const float t : {0.0f, 1e-6f, 5e-5f}) EXPECT_EQ(RectPulseAt(t, 0, spectra.main, spectra.dw), 0);
}

TEST_F(FirstOrderLowPass, RfPulseSamplesBothSidebandsAroundTheCarrier) {
  const float length = 2e-4f;
  const float carrier = 3e5f;
  const float bandwidth = 1e6f;  // reaches below zero in the lower sideband
  ASSERT_TRUE(PrepareSpectrum(ladder, table, TransientKind::RfPulse, bandwidth, length, carrier,
                              spectra));
  // The carrier is 480 cells of 625 rad/s wide, so entries 479 and 480 of the lower sideband lie
  // at +312.5 and -312.5 rad/s, on the two sides of zero where Angle changes its branch.
  for (int i : {0, 100, 479, 480, 1600}) {
    const long double u = (i + 0.5L) * spectra.dw;
    const long double h = length / 2.0L;
    const long double pulse = std::sin(u * h) / (i + 0.5L);
    EXPECT_NEAR(spectra.main[i].magnitude, pulse * Magnitude(carrier + u), 1e-6) << i;
    EXPECT_NEAR(spectra.main[i].phase, Angle(carrier + u) - u * h, 1e-5) << i;
    EXPECT_NEAR(spectra.second[i].magnitude, pulse * Magnitude(carrier - u), 1e-6) << i;
    EXPECT_NEAR(spectra.second[i].phase, Angle(carrier - u) + u * h, 1e-5) << i;
  }
}

// Without a carrier the two sidebands are mirror images and the RF pulse is the rectangular
// pulse.
TEST_F(FirstOrderLowPass, RfPulseWithoutCarrierIsTheRectangularPulse) {
  const float length = 1e-4f;
  TransientSpectra rect;
  ASSERT_TRUE(PrepareSpectrum(ladder, table, TransientKind::RectPulse, 4e6f, length, 0, rect));
  ASSERT_TRUE(PrepareSpectrum(ladder, table, TransientKind::RfPulse, 4e6f, length, 0, spectra));
  for (const float t : {0.0f, 2e-5f, 1e-4f, 1.7e-4f}) {
    // The two cosine terms of an index are equal here and add up to twice one of them, which makes
    // the factor 1/pi of RfPulseAt match the 2/pi of RectPulseAt, and 2/pi match 4/pi at t = 0.
    // The tolerance covers the different rounding of the sums.
    EXPECT_NEAR(RfPulseAt(t, length, 0, spectra.main, spectra.second, spectra.dw),
                RectPulseAt(t, length, rect.main, rect.dw), 1e-4)
        << t;
  }
}

TEST_F(FirstOrderLowPass, ProgressSeesEverySampleAndCanStopTheFill) {
  std::vector<int> seen;
  const auto record = [&seen](int i) {
    seen.push_back(i);
    return true;
  };
  ASSERT_TRUE(PrepareSpectrum(ladder, table, TransientKind::Impulse, 1e6f, 0, 0, spectra, record));
  ASSERT_EQ(seen.size(), 1601u);
  EXPECT_EQ(seen.front(), 0);
  EXPECT_EQ(seen.back(), 1600);

  seen.clear();
  ASSERT_TRUE(PrepareSpectrum(ladder, table, TransientKind::RfPulse, 1e6f, 1e-4f, 1e5f, spectra,
                              record));
  // Two calls for each of the 1601 indices, one per sideband.
  EXPECT_EQ(seen.size(), 3202u);

  int calls = 0;
  const auto stopAt100 = [&calls](int i) {
    ++calls;
    return i < 100;
  };
  EXPECT_FALSE(PrepareSpectrum(ladder, table, TransientKind::Step, 1e6f, 0, 0, spectra, stopAt100));
  // Indices 0 to 99 let the fill go on and index 100 stops it, so the refusing call is counted
  // too.
  EXPECT_EQ(calls, 101);
}

}  // namespace
}  // namespace lcnet
