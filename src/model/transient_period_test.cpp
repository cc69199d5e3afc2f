/*
 * Pins the limit on transient times by its value and by its meaning: 1600 over the bandwidth in
 * hertz, with its tolerance, and then the impulse sum compared with itself one limit later. The
 * sum test must build the sections before it prepares the spectrum.
 */
#include "model/transient_period.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/analysis_test_support.h"
#include "model/spectrum_fill.h"
#include "model/transient.h"

namespace lcnet {
namespace {

constexpr long double TwoPi = 2 * std::numbers::pi_v<long double>;

TEST(TransientPeriodTest, TheLongestTimeIsSixteenHundredOverTheBandwidthInHertz) {
  for (const long double hertz : {1e3L, 10e6L, 2.5e9L}) {
    SCOPED_TRACE(hertz);
    const float bandwidth = static_cast<float>(TwoPi * hertz);
    EXPECT_NEAR(LongestTransientTime(bandwidth) * hertz / 1600, 1, 1e-6);
    const long double longest = 1600 / hertz;
    EXPECT_FALSE(PastLongestTransientTime(longest, bandwidth));
    EXPECT_FALSE(PastLongestTransientTime(-longest, bandwidth));
    // Rounding to single can lift the time by up to 6e-8 of itself, which the tolerance of 1e-6
    // absorbs.
    EXPECT_FALSE(PastLongestTransientTime(static_cast<float>(longest), bandwidth));
    EXPECT_TRUE(PastLongestTransientTime(longest * 1.001L, bandwidth));
    EXPECT_TRUE(PastLongestTransientTime(-longest * 1.001L, bandwidth));
  }
}

// The kernels themselves repeat, with the sign turned, after the longest time: what lies past
// it is the response wrapped round.
TEST(TransientPeriodTest, TheImpulseSumRepeatsAfterTheLongestTime) {
  Ladder ladder = testing_support::Butterworth5(50, TwoPi * 1e6L);
  SectionTable table;
  BuildSections(ladder, table);
  const float bandwidth = static_cast<float>(TwoPi * 10e6L);
  TransientSpectra spectra;
  ASSERT_TRUE(PrepareSpectrum(ladder, table, TransientKind::Impulse, bandwidth, 0, 0, spectra));
  const long double longest = LongestTransientTime(bandwidth);
  for (const long double t : {0.3e-6L, 1e-6L, 2e-6L}) {
    SCOPED_TRACE(static_cast<double>(t));
    const float inside = ImpulseAt(static_cast<float>(t), spectra.main, spectra.dw);
    // One limit later the argument of term i grows by (i + 0.5) dw * 2 pi / dw = 2 pi i + pi, so
    // every cosine turns its sign.
    const float wrapped = ImpulseAt(static_cast<float>(t + longest), spectra.main, spectra.dw);
    // Keeps the ratio below from being taken between two values near 0.
    EXPECT_GT(std::fabs(inside), 1e4f);
    EXPECT_NEAR(wrapped / inside, -1, 0.02);
  }
}

}  // namespace
}  // namespace lcnet
