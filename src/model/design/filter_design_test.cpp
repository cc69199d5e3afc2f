// The design as a whole: the transforms onto the ladder's structures, the choice of the order,
// the rounding to preferred values and the requests refused.
#include "model/design/filter_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "model/design/design_test_support.h"
#include "model/design/preferred_values.h"
#include "model/eng_number.h"

namespace lcnet {
namespace {

using namespace testing_support;

// Two characters for each line, S or h for a series or shunt arm and then the structure code, so
// "hASB" is a shunt A followed by a series B. Stopping at the order leaves the entry line out.
std::string Structures(const FilterDesign& d) {
  std::string s;
  for (int i = 1; i <= d.order; ++i) {
    s += IsSeries(d.ladder.Line(i)) ? 'S' : 'h';
    s += static_cast<char>(d.ladder.Line(i).structure);
  }
  return s;
}

// Both strings describe designs of order 5, hence ten characters each.
struct TransformCase {
  FilterResponse response;
  bool seriesFirst;
  const char* allPole;   // arm and structure of each line of the Chebyshev design
  const char* elliptic;  // of the elliptic design
};

class TransformTest : public ::testing::TestWithParam<TransformCase> {};

// One low-pass design of each kind, transformed: the loss at f is the low-pass loss at the
// mapped frequency, f -> fc/f, (f^2 - f0^2)/(f B) and its inverse.
TEST_P(TransformTest, LossIsTheLowpassLossAtTheMappedFrequency) {
  const TransformCase& c = GetParam();
  const long double fc = 1e6L, f0 = 10.7e6L, bw = 1.5e6L;
  for (const bool elliptic : {false, true}) {
    FilterRequest lowpass;
    lowpass.family = elliptic ? FilterFamily::Elliptic : FilterFamily::Chebyshev;
    lowpass.order = 5;
    lowpass.rippleDb = 0.5L;
    lowpass.cutoffHz = fc;
    lowpass.seriesFirst = c.seriesFirst;
    if (elliptic) lowpass.stopbandHz = 1.6L * fc;
    const FilterDesign reference = MustDesign(lowpass);
    // Copying the low-pass keeps the order, ripple, source and first arm the same, so a difference
    // in loss can come only from the transform.
    FilterRequest request = lowpass;
    request.response = c.response;
    const bool band = c.response == FilterResponse::Bandpass || c.response == FilterResponse::Bandstop;
    if (band) {
      // A band request that still carries a cut-off is refused.
      request.cutoffHz = 0;
      request.centreHz = f0;
      request.bandwidthHz = bw;
      // Both widths put the prototype's edge at 1.6, as in the reference: 2.4 MHz for band-pass,
      // 937.5 kHz for band-stop.
      if (elliptic) request.stopbandHz = c.response == FilterResponse::Bandpass ? 1.6L * bw : bw / 1.6L;
    } else if (elliptic && c.response == FilterResponse::Highpass) {
      request.stopbandHz = fc / 1.6L;
    }
    const FilterDesign design = MustDesign(request);
    EXPECT_EQ(Structures(design), elliptic ? c.elliptic : c.allPole);
    // Exact equality holds because the request's number is stored without arithmetic.
    EXPECT_EQ(design.ladder.qFreq.value, band ? f0 : fc);
    EXPECT_NEAR(static_cast<double>(design.stopbandLossDb), static_cast<double>(reference.stopbandLossDb), 1e-9);
    for (int i = 1; i <= 400; ++i) {
      // Band responses are swept from about a quarter of the centre to four times it, the others
      // about two decades to each side of the cut-off. The half step in 200.5 keeps the sweep off
      // the centre itself, where the band-stop mapping would divide by zero.
      const long double f = band ? f0 * std::pow(4.0L, (i - 200.5L) / 200) : fc * std::pow(10.0L, (i - 200.5L) / 100);
      long double mapped = 0;
      switch (c.response) {
        case FilterResponse::Lowpass: mapped = f; break;
        case FilterResponse::Highpass: mapped = fc * fc / f; break;
        // The mapping gives a normalised frequency, and fc brings it back to the reference's
        // hertz: at f = 2 * f0 it is 1.5 * f0 / bw = 10.7 times fc, so 10.7 MHz.
        case FilterResponse::Bandpass: mapped = fc * std::fabs(f * f - f0 * f0) / (f * bw); break;
        case FilterResponse::Bandstop: mapped = fc * f * bw / std::fabs(f0 * f0 - f * f); break;
      }
      const long double expected = DesignLossDb(reference.ladder, mapped);
      // The tolerance is 1e-8 dB up to a loss of 1 dB and relative above that, since near the
      // transmission zeros the loss is large and steep.
      EXPECT_LE(std::fabs(DesignLossDb(design.ladder, f) - expected), 1e-8L * std::max(1.0L, expected))
          << "f " << static_cast<double>(f) << (elliptic ? " elliptic" : " chebyshev");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Responses, TransformTest,
    ::testing::Values(TransformCase{FilterResponse::Lowpass, false, "hASBhASBhA", "hASEhASEhA"},
                      TransformCase{FilterResponse::Lowpass, true, "SBhASBhASB", "SBhFSBhFSB"},
                      TransformCase{FilterResponse::Highpass, false, "hBSAhBSAhB", "hBSEhBSEhB"},
                      TransformCase{FilterResponse::Highpass, true, "SAhBSAhBSA", "SAhFSAhFSA"},
                      TransformCase{FilterResponse::Bandpass, false, "hESFhESFhE", "hESRhESRhE"},
                      TransformCase{FilterResponse::Bandpass, true, "SFhESFhESF", "SFhQSFhQSF"},
                      TransformCase{FilterResponse::Bandstop, false, "hFSEhFSEhF", "hFSRhFSRhF"},
                      TransformCase{FilterResponse::Bandstop, true, "SEhFSEhFSE", "SEhQSEhQSE"}),
    [](const ::testing::TestParamInfo<TransformCase>& info) {
      // The response and the first arm together name each of the eight cases uniquely, as the test
      // framework requires.
      return std::string(ResponseName(info.param.response)) + (info.param.seriesFirst ? "_series" : "_shunt");
    });

TEST(FilterDesignTest, LosslessPartsAndTheDesignNeedsOfTheLoad) {
  FilterRequest request;
  request.family = FilterFamily::Elliptic;
  request.response = FilterResponse::Bandpass;
  request.order = 3;
  request.rippleDb = 0.1L;
  request.centreHz = 1e6L;
  request.bandwidthHz = 1e5L;
  request.stopbandHz = 3e5L;
  const FilterDesign design = MustDesign(request);
  const Branch& arm = design.ladder.Line(2);
  ASSERT_EQ(arm.structure, 'R');
  EXPECT_EQ(arm.values[1].value, LosslessQ);
  EXPECT_EQ(arm.values[3].value, LosslessQ);
  // An odd order with no Rout keeps the load ratio at 1, so the value is exactly Rin.
  EXPECT_EQ(design.ladder.rout.value, 50);
  EXPECT_EQ(design.ladder.count, 4);  // three lines and the entry line
  EXPECT_EQ(design.ladder.Line(4).structure, 0);
  // An even Chebyshev without a load: the one of its full ripple, below Rin with a shunt arm
  // first, above with a series arm.
  FilterRequest even = UnitLowpass(FilterFamily::Chebyshev, 4, 0.1L);
  even.rin = 50;
  // At zero frequency the mismatch alone must cost the 0.1 dB ripple: 4r / (1 + r)^2 = 10^-0.01
  // gives r = 1.3554, so about 36.89 ohms here and 67.77 ohms with a series arm first.
  EXPECT_NEAR(static_cast<double>(MustDesign(even).ladder.rout.value), 50 / 1.3554, 1e-2);
  even.seriesFirst = true;
  EXPECT_NEAR(static_cast<double>(MustDesign(even).ladder.rout.value), 50 * 1.3554, 2e-2);
}

struct OrderCase {
  FilterFamily family;
  FilterResponse response;
  long double rippleDb;
};

// The order for a stopband loss is the least that reaches it at the stopband edge: asked just
// below the loss of order n it is n, just above it n + 1; measured on the designed ladders.
TEST(OrderSelectionTest, TheLeastOrderReachesTheLossAndOneLessDoesNot) {
  // The cases cover the four families and the four responses, with elliptic taken at two ripples.
  const std::vector<OrderCase> cases = {{FilterFamily::Butterworth, FilterResponse::Lowpass, 0},
                                        {FilterFamily::Chebyshev, FilterResponse::Highpass, 0.5L},
                                        {FilterFamily::Bessel, FilterResponse::Bandpass, 0},
                                        {FilterFamily::Elliptic, FilterResponse::Bandstop, 0.1L},
                                        {FilterFamily::Elliptic, FilterResponse::Lowpass, 1}};
  for (const OrderCase& c : cases) {
    FilterRequest request;
    request.family = c.family;
    request.response = c.response;
    request.rippleDb = c.rippleDb;
    const bool band = c.response == FilterResponse::Bandpass || c.response == FilterResponse::Bandstop;
    if (band) {
      request.centreHz = 1e6L;
      request.bandwidthHz = 2e5L;
      // The prototype's edge is 2.5 for band-pass and 2 for band-stop. The band edges multiply to
      // the centre squared, so the 500 kHz width runs from about 780.8 kHz to 1.2808 MHz.
      request.stopbandHz = c.response == FilterResponse::Bandpass ? 5e5L : 1e5L;
    } else {
      request.cutoffHz = 1e6L;
      request.stopbandHz = c.response == FilterResponse::Lowpass ? 2.5e6L : 4e5L;
    }
    // The stopband edge in hertz where the loss is measured: an edge, or the upper edge of a width.
    const long double edge = band ? request.stopbandHz / 2 + std::sqrt(request.stopbandHz * request.stopbandHz / 4 + 1e12L)
                                  : request.stopbandHz;
    FilterRequest byOrder = request;
    // With an order given and no stopband loss, a stopband is accepted for elliptic designs alone;
    // the elliptic synthesis needs it even here.
    if (c.family != FilterFamily::Elliptic) byOrder.stopbandHz = 0;
    byOrder.order = 5;
    const long double lossOfFive = DesignLossDb(MustDesign(byOrder).ladder, edge);
    byOrder.order = 4;
    const long double lossOfFour = DesignLossDb(MustDesign(byOrder).ladder, edge);
    ASSERT_LT(lossOfFour, lossOfFive);
    // The request's order is still 0, so the loss chooses it. The step of 1e-6 dB is meant to
    // exceed the numerical difference between the measured and the computed loss while staying far
    // below the gap between neighbouring orders.
    request.stopbandLossDb = lossOfFive - 1e-6L;
    EXPECT_EQ(MustDesign(request).order, 5) << FamilyName(c.family);
    // Order 4 now falls just short, so 5 is still the least; together with the case above this
    // checks both ends of the range that order 5 serves.
    request.stopbandLossDb = lossOfFour + 1e-6L;
    EXPECT_EQ(MustDesign(request).order, 5) << FamilyName(c.family);
    request.stopbandLossDb = lossOfFour - 1e-6L;
    EXPECT_EQ(MustDesign(request).order, 4) << FamilyName(c.family);
    request.stopbandLossDb = lossOfFive + 1e-6L;
    EXPECT_EQ(MustDesign(request).order, 6) << FamilyName(c.family);
  }
}

TEST(PreferredValuesTest, SeriesHoldTheirCountsAndTheRoundedFormulaAboveE24) {
  for (const int n : {6, 12, 24, 48, 96, 192}) {
    const std::span<const int> values = PreferredValues(n);
    ASSERT_EQ(values.size(), static_cast<std::size_t>(n));
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    // The coarser series do not follow the rounded formula, so they are checked just for count and
    // order here, and for nesting below.
    if (n < 48) continue;
    for (int i = 0; i < n; ++i) {
      // Three significant digits: for E48 and i = 1, 100 * 10^(1/48) = 104.9 rounds to 105.
      const int formula = static_cast<int>(std::lround(100 * std::pow(10.0, static_cast<double>(i) / n)));
      // The one value of the standard off the formula: 920 of E192 (919 by the formula).
      EXPECT_EQ(values[static_cast<std::size_t>(i)], n == 192 && formula == 919 ? 919 + 1 : formula) << "E" << n << " " << i;
    }
  }
  // Each coarser series of the E3-based family lies in the finer one of twice as many.
  for (const int n : {6, 12}) {
    // The nesting stops at E24: it holds 1.2, where E48 has 1.21.
    const std::span<const int> fine = PreferredValues(2 * n);
    for (const int v : PreferredValues(n)) EXPECT_NE(std::find(fine.begin(), fine.end(), v), fine.end()) << v;
  }
  // A count that names no series gives an empty span.
  EXPECT_TRUE(PreferredValues(10).empty());
}

TEST(PreferredValuesTest, RoundingTakesTheNearestOnALogarithmicScale) {
  // Against a search over all values of three decades around it.
  for (const int n : {6, 12, 24, 48, 96, 192}) {
    for (int i = 0; i < 500; ++i) {
      // Steps of 1/173 decade do not line up with those of the series, so the values fall at
      // varied places between neighbours, over nearly three decades from 3.3e-9.
      const long double value = 3.3e-9L * std::pow(10.0L, i / 173.0L);
      long double best = 0, bestDistance = INFINITY;
      for (int decade = -13; decade <= -5; ++decade)
        for (const int v : PreferredValues(n)) {
          const long double candidate = v * std::pow(10.0L, static_cast<long double>(decade));
          // The distance is the logarithm of the ratio, so being too large or too small by the
          // same factor counts the same.
          const long double distance = std::fabs(std::log(candidate / value));
          if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
          }
        }
      // Compared as a ratio, since the two sides may build the power of ten by different steps.
      EXPECT_NEAR(static_cast<double>(RoundToPreferred(value, n) / best), 1, 1e-15) << n << " " << static_cast<double>(value);
    }
  }
  struct Case {
    long double value;
    int series;
    long double rounded;
  };
  // The boundary is the geometric mean of the neighbours. For E24 between 9.1 and 10 it is 9.54,
  // so 9.6 goes up into the next decade and 9.4 down; for E6 between 1 and 1.5 it is 1.225, so
  // 1.27 goes up and 1.2 down; for E12 between 4.7 and 5.6 it is 5.13, so 5.0 goes down.
  for (const Case& c : {Case{9.6e-9L, 24, 1e-8L}, Case{9.4e-9L, 24, 9.1e-9L}, Case{1.27e-6L, 6, 1.5e-6L},
                        Case{1.2e-6L, 6, 1e-6L}, Case{5.0e-7L, 12, 4.7e-7L}, Case{919.6L, 192, 920}, Case{1.0e-12L, 96, 1e-12L}})
    EXPECT_NEAR(static_cast<double>(RoundToPreferred(c.value, c.series) / c.rounded), 1, 1e-15)
        << static_cast<double>(c.value) << " E" << c.series;
}

TEST(PreferredValuesTest, ADesignRoundsItsInductorsAndCapacitorsOnly) {
  FilterRequest request;
  request.family = FilterFamily::Elliptic;
  request.response = FilterResponse::Bandpass;
  request.order = 5;
  request.rippleDb = 0.1L;
  request.centreHz = 10.7e6L;
  request.bandwidthHz = 2e5L;
  request.stopbandHz = 6e5L;
  request.rin = 75;
  const FilterDesign exact = MustDesign(request);
  request.preferredSeries = 24;
  const FilterDesign rounded = MustDesign(request);
  EXPECT_EQ(rounded.ladder.rin.value, 75);
  // The terminations are not parts to be rounded, so they match the exact design to the last bit.
  EXPECT_EQ(rounded.ladder.rout.value, exact.ladder.rout.value);
  for (int line = 1; line <= rounded.order; ++line) {
    const Branch& b = rounded.ladder.Line(line);
    for (int slot = 0; slot < ValueCount(b.structure); ++slot) {
      const long double v = b.values[static_cast<std::size_t>(slot)].value;
      if (SlotLabel(b.structure, slot)[0] == 'Q') {
        EXPECT_EQ(v, LosslessQ);
      } else {
        // Exact equality is fair here: both designs run the same arithmetic and differ only in the
        // final rounding.
        EXPECT_EQ(v, RoundToPreferred(exact.ladder.Line(line).values[static_cast<std::size_t>(slot)].value, 24));
        // The text must belong to the rounded number, not to the one before rounding.
        EXPECT_EQ(b.values[static_cast<std::size_t>(slot)].text, FormatEngValue(v));
      }
    }
  }
}

}  // namespace
}  // namespace lcnet
