/*
 * Checks the four transient kernels against known responses, against the rounding of their running
 * sums, and against plain sums written out here. Each ladder goes through BuildSections, then
 * PrepareSpectrum for one kind of transient, and the kernel of that kind reads the spectra and
 * their step. The closed forms allow small tolerances, while the comparison with the plain sums
 * demands equal bits, so a change in the order or precision of the kernels' additions shows up
 * there.
 */
#include "model/transient.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "model/analysis_test_support.h"
#include "model/extended_trig.h"
#include "model/spectrum_fill.h"
#include "model/transient_period.h"

namespace lcnet {
namespace {

using testing_support::MakeLadder;

// In rad/s. The step of the spectrum is then 1e4 / 1600 = 6.25, the value
// SamplesAreOneWithoutPhase passes by hand, and the longest time is 2 pi / 6.25, about 1 s.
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
  // Each term is 1 times a cosine of 1, so the sum is the number of samples, and the kernel scales
  // it by dw / pi.
  EXPECT_NEAR(ImpulseAt(0, spectra.main, dw) / (SpectrumSize * dw / ExtendedPi), 1, 1e-6);
  // The impulse kernel has no rule of its own at the origin.
  EXPECT_NEAR(ImpulseAt(1e-30f, spectra.main, dw), ImpulseAt(0, spectra.main, dw), 1e-3);
}

TEST_F(AllPass, StepRisesToOne) {
  Prepare(TransientKind::Step);
  const float dw = spectra.dw;
  // The first cell carries the factor 1 / (i + 0.5), which is 2 at i = 0; the kernel takes its
  // constant part from this entry.
  const float a0 = spectra.main[0].magnitude;
  EXPECT_NEAR(a0, 2, 1e-6);
  // With no phase the sines vanish at 0, which leaves a0 / 2 = 1 at exactly 0 and a0 / 4 = 0.5
  // just after it. Later the sines add the other half.
  EXPECT_NEAR(StepAt(0, spectra.main, dw), 1, 1e-6);
  EXPECT_NEAR(StepAt(1e-30f, spectra.main, dw), 0.5, 1e-6);
  for (const float t : {300 / Bandwidth, 1000 / Bandwidth, 3000 / Bandwidth}) {
    EXPECT_NEAR(StepAt(t, spectra.main, dw), 1, 0.005) << t;
  }
}

TEST_F(AllPass, RectangularPulseIsOneInsideAndZeroOutside) {
  const float length = 200 / Bandwidth;
  Prepare(TransientKind::RectPulse, length);
  const float dw = spectra.dw;
  EXPECT_NEAR(RectPulseAt(0, length, spectra.main, dw), 1, 0.01);
  // 1e-30 is lost when half the length is taken off, so both calls sum the same terms. Only the
  // factor differs, 4 / pi at exactly 0 and 2 / pi elsewhere, which makes the ratio exactly 2. At
  // the edge the sum is half its inside value, hence the doubling.
  EXPECT_EQ(RectPulseAt(0, length, spectra.main, dw),
            2 * RectPulseAt(1e-30f, length, spectra.main, dw));
  EXPECT_NEAR(RectPulseAt(length / 2, length, spectra.main, dw), 1, 0.01);
  EXPECT_NEAR(RectPulseAt(3 * length, length, spectra.main, dw), 0, 0.01);
}

// One shunt capacitor between equal resistances: a first-order low-pass with time constant
// C R / 2, whose responses are known in closed form.
TEST(TransientTest, FirstOrderLowPassMatchesClosedForm) {
  // The capacitor sees both resistances in parallel, 25 ohms, so tau is 25 microseconds.
  const long double r = 50, c = 1e-6L, tau = c * r / 2;
  Ladder ladder = MakeLadder(r, r, 1e3L, {{ArmType::Shunt, 'A', {c}}});
  SectionTable table;
  BuildSections(ladder, table);
  // The bandwidth of 200 / tau gives a step of 0.125 / tau and a longest time of about 50 tau, so
  // the response has died away long before it wraps round.
  const float bandwidth = static_cast<float>(200 / tau);

  TransientSpectra impulse;
  ASSERT_TRUE(PrepareSpectrum(ladder, table, TransientKind::Impulse, bandwidth, 0, 0, impulse));
  for (int i = 0; i < SpectrumSize; i += 160) {
    // Samples lie at the midpoints of the cells, hence the half: wt is 0.0625 for the first one.
    const long double wt = (i + 0.5L) * impulse.dw * tau;
    EXPECT_NEAR(impulse.main[i].magnitude, 1 / std::sqrt(1 + wt * wt), 1e-6) << i;
    // The lag is stored a full turn up, as 2 pi - atan(wt) rather than as a negative angle.
    EXPECT_NEAR(impulse.main[i].phase, 2 * ExtendedPi - std::atan(wt), 1e-6) << i;
  }
  TransientSpectra step;
  ASSERT_TRUE(PrepareSpectrum(ladder, table, TransientKind::Step, bandwidth, 0, 0, step));
  for (const long double t : {tau / 2, tau, 2 * tau, 4 * tau}) {
    const float ft = static_cast<float>(t);
    // The impulse response is exp(-t / tau) / tau; multiplying by tau lets one absolute tolerance
    // serve whatever the time constant.
    EXPECT_NEAR(ImpulseAt(ft, impulse.main, impulse.dw) * tau, std::exp(-t / tau), 0.01) << t;
    EXPECT_NEAR(StepAt(ft, step.main, step.dw), 1 - std::exp(-t / tau), 0.002) << t;
  }
}

TEST(TransientTest, RunningSumIsRoundedToSingleAfterEveryTerm) {
  Spectrum s;
  s.fill({1, 0});
  s[0].magnitude = 1e8f;  // each further 1 is below half a unit of the sum
  const float dw = 2;
  // Near 1e8 the unit of a single is 8, so each added 1 is rounded away and the sum stays at 1e8.
  // A sum kept in extended precision to the end would gather them all and miss this value.
  EXPECT_EQ(ImpulseAt(0, s, dw), static_cast<float>(1e8L * dw / ExtendedPi));
}

TEST(TransientTest, RfSidebandTermsJoinTheSumTogether) {
  Spectrum upper;
  Spectrum lower;
  upper.fill({1.5f, 0});
  lower.fill({1.5f, 0});
  upper[0].magnitude = 0x1p25f;  // a sum whose unit is 4: 1.5 alone is lost, 1.5 + 1.5 is not
  lower[0].magnitude = 0;
  // Each pair adds 3, which rounds up to one unit of 4. Added one after the other, each 1.5 would
  // fall below half a unit and be lost. The factor 2 is the rule for t = 0.
  const float expected = static_cast<float>((0x1p25L + 4 * (SpectrumSize - 1)) * 2 / ExtendedPi);
  EXPECT_EQ(RfPulseAt(0, 1e-3f, 1e5f, upper, lower, 2), expected);
}

// The kernels summed term by term with ExtendedSin and ExtendedCos: every term a cosine or
// sine of its own, as they were first written. The kernels in use must give the same floats.
namespace reference {

// The frequency must be rounded to single before it multiplies the time, because the kernels'
// arguments contain that rounding.
float Frequency(int i, float dw) { return static_cast<float>((i + 0.5L) * dw); }

float Impulse(float t, const Spectrum& s, float dw) {
  float sum = 0;
  for (int i = 0; i < SpectrumSize; ++i) {
    const long double x = static_cast<long double>(Frequency(i, dw)) * t + s[i].phase;
    sum = static_cast<float>(sum + s[i].magnitude * ExtendedCos(x));
  }
  return static_cast<float>(sum * static_cast<long double>(dw) / ExtendedPi);
}

float Step(float t, const Spectrum& s, float dw) {
  float sum = 0;
  for (int i = 0; i < SpectrumSize; ++i) {
    const long double x = static_cast<long double>(Frequency(i, dw)) * t + s[i].phase;
    sum = static_cast<float>(sum + s[i].magnitude * ExtendedSin(x));
  }
  const long double a0 = s[0].magnitude;
  return static_cast<float>(sum / ExtendedPi + (t == 0 ? a0 / 2 : a0 / 4));
}

float RectPulse(float t, float pulseLength, const Spectrum& s, float dw) {
  // The pulse runs from 0 to its length, while the sum describes one centred on 0. The shifted
  // time is rounded to single once, before it enters any argument.
  const float shifted = static_cast<float>(t - static_cast<long double>(pulseLength) / 2);
  float sum = 0;
  for (int i = 0; i < SpectrumSize; ++i) {
    const long double x = static_cast<long double>(Frequency(i, dw)) * shifted + s[i].phase;
    sum = static_cast<float>(sum + s[i].magnitude * ExtendedCos(x));
  }
  return static_cast<float>(sum * (t == 0 ? 4.0L : 2.0L) / ExtendedPi);
}

float RfPulse(float t, float wc, const Spectrum& main, const Spectrum& second, float dw) {
  float sum = 0;
  for (int i = 0; i < SpectrumSize; ++i) {
    const float u = Frequency(i, dw);
    // The carrier and the offset are added in extended precision. At 1e11 the unit of a single is
    // 8192, so a single would merge many neighbouring steps of 125 rad/s.
    const long double upper = (static_cast<long double>(wc) + u) * t + main[i].phase;
    const long double lower = (static_cast<long double>(wc) - u) * t + second[i].phase;
    // Each product is rounded to single by itself, then both join the sum under one further
    // rounding. Any other grouping can change the last bit.
    const float upperTerm = static_cast<float>(main[i].magnitude * ExtendedCos(upper));
    const float lowerTerm = static_cast<float>(second[i].magnitude * ExtendedCos(lower));
    sum = static_cast<float>(static_cast<long double>(sum) + upperTerm + lowerTerm);
  }
  return static_cast<float>(sum * (t == 0 ? 2.0L : 1.0L) / ExtendedPi);
}

}  // namespace reference

struct KernelCase {
  Ladder ladder;
  float bandwidth;    // rad/s
  float pulseLength;  // s
  float carrier;      // rad/s
};

// Butterworth low-passes at several scales and random ladders, each over a bandwidth a few
// times its own frequencies.
std::vector<KernelCase> KernelCases() {
  using namespace testing_support;
  std::vector<KernelCase> cases;
  for (const long double wc : {2e3L, 2e4L, 3e7L}) {
    cases.push_back({Butterworth5(50, wc), static_cast<float>(10 * wc),
                     static_cast<float>(20 / wc), static_cast<float>(2 * wc)});
  }
  // A carrier that takes the arguments of the RF kernel past the reduction limit.
  cases.push_back({Butterworth5(50, 2e4L), 2e5f, 1e-3f, 1e11f});
  std::mt19937_64 random(11);
  for (int k = 0; k < 4; ++k) {
    const long double w = LogUniform(random, 1e4L, 1e7L);
    cases.push_back({MakeLadder(LogUniform(random, 10, 300), LogUniform(random, 10, 300), 1e5L,
                                RandomBranches(random, 3 + k)),
                     static_cast<float>(w), static_cast<float>(LogUniform(random, 3, 300) / w),
                     static_cast<float>(LogUniform(random, 0.1L, 3) * w)});
  }
  return cases;
}

// t = 0 and just after it, the longest time and just before it on both sides of 0, times far
// past it (whose arguments the kernels take one by one), and times spread evenly and at random
// over the whole range.
std::vector<float> KernelTimes(float bandwidth, std::mt19937_64& random) {
  const float longest = static_cast<float>(LongestTransientTime(bandwidth));
  // At the longest time the last term's argument is near 1e4, within the 2^20 that VectorTermSum
  // takes. At 300 times that it reaches about 3e6, and a single term out of range makes it refuse
  // the whole sum.
  std::vector<float> times = {0, 1e-30f, 1e-10f * longest, longest, -longest,
                              std::nextafter(longest, 0.0f), 0.999f * longest,
                              300 * longest, -1e4f * longest};
  for (int k = 1; k <= 150; ++k) times.push_back(longest * static_cast<float>(k) / 150);
  std::uniform_real_distribution<float> anywhere(-longest, longest);
  for (int k = 0; k < 100; ++k) times.push_back(anywhere(random));
  return times;
}

TEST(TransientTest, KernelsGiveTheFloatsOfTheTermByTermSums) {
  std::mt19937_64 random(5);
  int compared = 0;
  int differing = 0;
  const auto compare = [&](float kernel, float expected, const char* name, float t) {
    ++compared;
    // Comparing bits instead of values tells 0 from -0 and lets a NaN match an identical NaN.
    if (std::bit_cast<std::uint32_t>(kernel) == std::bit_cast<std::uint32_t>(expected)) return;
    ++differing;
    ADD_FAILURE() << name << " at t = " << t << ": " << kernel << " instead of " << expected;
  };
  for (KernelCase& c : KernelCases()) {
    SectionTable table;
    BuildSections(c.ladder, table);
    for (const TransientKind kind : {TransientKind::Impulse, TransientKind::Step,
                                     TransientKind::RectPulse, TransientKind::RfPulse}) {
      // Fresh spectra for each kind, so that nothing left by the kind before can reach a kernel.
      const auto spectra = std::make_unique<TransientSpectra>();
      ASSERT_TRUE(PrepareSpectrum(c.ladder, table, kind, c.bandwidth, c.pulseLength, c.carrier,
                                  *spectra));
      const Spectrum& s = spectra->main;
      const float dw = spectra->dw;
      // The generator runs on through all cases and kinds, so each of them meets random times of
      // its own.
      for (const float t : KernelTimes(c.bandwidth, random)) {
        switch (kind) {
          case TransientKind::Impulse:
            compare(ImpulseAt(t, s, dw), reference::Impulse(t, s, dw), "impulse", t);
            break;
          case TransientKind::Step:
            compare(StepAt(t, s, dw), reference::Step(t, s, dw), "step", t);
            break;
          case TransientKind::RectPulse:
            compare(RectPulseAt(t, c.pulseLength, s, dw),
                    reference::RectPulse(t, c.pulseLength, s, dw), "pulse", t);
            break;
          case TransientKind::RfPulse:
            // The reference takes no pulse length: for the RF pulse it may act only through the
            // prepared spectra.
            compare(RfPulseAt(t, c.pulseLength, c.carrier, s, spectra->second, dw),
                    reference::RfPulse(t, c.carrier, s, spectra->second, dw), "rf", t);
            break;
        }
      }
    }
  }
  EXPECT_EQ(differing, 0) << "of " << compared;
}

TEST(TransientTest, KernelsAtATimeThatIsNoNumber) {
  Spectrum s;
  // Finite magnitudes and phases leave the time as the only source of a NaN, which has to survive
  // the range check and the whole sum.
  s.fill({1, 0.25f});
  const float nan = std::nanf("");
  EXPECT_TRUE(std::isnan(ImpulseAt(nan, s, 10)));
  EXPECT_TRUE(std::isnan(StepAt(nan, s, 10)));
  EXPECT_TRUE(std::isnan(RectPulseAt(nan, 1e-3f, s, 10)));
}

}  // namespace
}  // namespace lcnet
