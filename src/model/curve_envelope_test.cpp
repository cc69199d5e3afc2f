/*
 * Checks the envelope in two ways. The parameterized test computes whole envelopes for a five-part
 * ladder and compares chosen columns with an independent solution of the same samples. The plain
 * test writes distances and curve values by hand, so that the conversion to rows and its refusals
 * are tested without any analysis.
 */
#include "model/curve_envelope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "model/analysis_test_support.h"
#include "model/curve_envelope_test_support.h"
#include "model/curve_values.h"

namespace lcnet {
namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;
constexpr int Width = 620;
constexpr int Samples = 300;

struct EnvelopeCase {
  GraphFunction function;
  bool radians;
};

// The sections are built once from the nominal ladder, and both ways of solving use that table.
class CurveEnvelopeTest : public testing::TestWithParam<EnvelopeCase> {
 protected:
  CurveEnvelopeTest() {
    ladder = testing_support::Butterworth5(50, 2 * Pi * 1000);
    BuildSections(ladder, table);
  }
  Ladder ladder;
  SectionTable table;
};

// Each column's distances from the nominal value are those of the same samples solved whole in
// extended precision, in the unit the graph shows (radians for a phase in radians).
TEST_P(CurveEnvelopeTest, ColumnsAreTheSamplesSpreadAboutTheNominalValue) {
  const EnvelopeCase c = GetParam();
  CurveEnvelope envelope;
  envelope.settings.tolerances.inductance = 0.05;
  envelope.settings.tolerances.capacitance = 0.02;
  envelope.settings.samples = Samples;
  const float start = static_cast<float>(2 * Pi * 500), stop = static_cast<float>(2 * Pi * 1500);
  BeginEnvelope(envelope, {c.function, start, stop, Width, c.radians});
  // Two calls that meet between columns 300 and 301 must fill the envelope without a gap; the
  // columns compared below lie on both sides of the seam.
  ComputeEnvelopeColumns(ladder, table, envelope, 1, 300);
  ComputeEnvelopeColumns(ladder, table, envelope, 301, Width);
  const FrequencyValueContext context{GraphDecibelFactor(), GraphAttenReference(50, 50), 50, c.radians};
  // These must equal the tolerances set above, and the helper's default seed of 1 must match the
  // one in the settings, or the two sides would draw different samples.
  tolerance::PartTolerances parts;
  parts.inductance = 0.05;
  parts.capacitance = 0.02;
  for (const int j : {1, 200, 310, 450, Width}) {
    // Column 1 falls on start and column 620 on stop; column 310 is at 500 + 309 * 1000 / 619,
    // about 999 Hz, close to the 1000 Hz the ladder is built with.
    const long double w = start + (j - 1) * (static_cast<long double>(stop) - start) / (Width - 1);
    const auto [below, above] =
        testing_support::IndependentEnvelopeSpread(c.function, ladder, table, context, w, parts, Samples);
    // The permitted error is a ten-thousandth of the band's width; the floor keeps it above zero
    // where the band has almost no width.
    const double scale = std::max(1e-9, static_cast<double>(above - below));
    EXPECT_LE(envelope.below[j], 0) << j;
    EXPECT_GE(envelope.above[j], 0) << j;
    EXPECT_NEAR(envelope.below[j], static_cast<double>(below), 1e-4 * scale) << j;
    EXPECT_NEAR(envelope.above[j], static_cast<double>(above), 1e-4 * scale) << j;
  }
}

INSTANTIATE_TEST_SUITE_P(Functions, CurveEnvelopeTest,
                         testing::Values(EnvelopeCase{GraphFunction::Attenuation, false},
                                         EnvelopeCase{GraphFunction::Phase, false},
                                         EnvelopeCase{GraphFunction::Phase, true},
                                         EnvelopeCase{GraphFunction::GroupDelay, false},
                                         EnvelopeCase{GraphFunction::ReturnLoss, false},
                                         EnvelopeCase{GraphFunction::Vswr, false}),
                         [](const testing::TestParamInfo<EnvelopeCase>& info) {
                           // Phase occurs twice, and test names must be unique, hence the suffix
                           // for radians.
                           return std::string(1, static_cast<char>(info.param.function)) +
                                  (info.param.radians ? "Radians" : "");
                         });

TEST(CurveEnvelope, TheBandsRowsFollowTheCurvesValueAndScale) {
  CurveEnvelope envelope;
  envelope.settings.tolerances.inductance = 0.05;
  BeginEnvelope(envelope, {GraphFunction::Attenuation, 1, 2, 10, false});
  PointTable points{};
  points[3].value = -2;
  envelope.below[3] = -1;
  envelope.above[3] = 0.5f;
  int low = 0, high = 0;
  ASSERT_TRUE(EnvelopeRows(envelope, points, 3, RowScale{1, 46, 414, 4}, low, high));
  // The low value is -2 - 1 = -3, three divisions of 46 rows below the axis at 414, less the shift
  // of 4: row 548. The high value is -2 + 0.5 = -1.5, which gives row 479.
  EXPECT_EQ(low, 414 + 3 * 46 - 4);
  EXPECT_EQ(high, 414 + 69 - 4);  // -1.5 divisions, halves away from zero
  EXPECT_FALSE(EnvelopeRows(envelope, points, 4, RowScale{}, low, high)) << "a column not computed";
  // The distances of column 3 are still set, so the missing curve value alone must cause the
  // refusal.
  points[3].value = std::nanf("");
  EXPECT_FALSE(EnvelopeRows(envelope, points, 3, RowScale{}, low, high)) << "a column with no curve";
  EXPECT_FALSE(EnvelopeRows(envelope, points, 11, RowScale{}, low, high)) << "beyond the width";
}

}  // namespace
}  // namespace lcnet
