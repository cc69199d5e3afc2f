/*
 * Drives whole curve computations over a fifth-order Butterworth ladder and compares them with
 * values obtained another way. Frequency curves are checked against a reference response worked
 * out from a separate branch list, transient ones against the step kernel called directly at the
 * stored x. The remaining checks concern the table itself: which columns a pass touches, what
 * filling puts between them, and what clearing removes or keeps.
 */
#include "model/curve_computation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "model/analysis_test_support.h"
#include "model/transient.h"

namespace lcnet {
namespace {

using testing_support::BranchSpec;
using testing_support::Cx;

constexpr int Width = 620;
constexpr long double Pi = std::numbers::pi_v<long double>;
const RowScale Scale{10.0f, 46, 414, 0};

// One network in two forms: the ladder and section table that the curve code reads, and the branch
// list for the reference. Source hands out pointers to the members, so this object must stay in
// place and outlive every CurveSource taken from it.
struct Butterworth {
  Butterworth() {
    const Ladder ladder = testing_support::Butterworth5(50, 2 * Pi * 1000);
    // Each branch takes the ladder's own arm, structure and first value, so both ways of computing
    // see the same elements.
    for (int i = 1; i <= ladder.count; ++i) {
      branches.push_back({ladder.Line(i).arm, static_cast<char>(ladder.Line(i).structure),
                          {ladder.Line(i).values[0].value}});
    }
    this->ladder = ladder;
    BuildSections(this->ladder, table);
  }
  CurveSource Source(GraphFunction function, bool radians = false) const {
    CurveSource source;
    source.function = function;
    source.ladder = &ladder;
    source.table = &table;
    source.frequency = {GraphDecibelFactor(), GraphAttenReference(50, 50), 50, radians};
    return source;
  }
  Cx ReferenceTransfer(long double w) const {
    return testing_support::ReferenceResponse(branches, 50, 50, 1e6L, w).transfer;
  }
  std::vector<BranchSpec> branches;
  Ladder ladder;
  SectionTable table;
};

// The row an independent value gives; false when it lies too near a half pixel to be sure.
bool ExpectedRow(long double value, const RowScale& scale, int& row) {
  const long double pixels = value / scale.scalePerDivision * scale.rowStep;
  // At 2.49995 pixels the fraction is 0.00005 from a half, and a tiny difference in value could
  // round to the neighbouring row, so no row is predicted.
  if (std::fabs(std::fabs(pixels - std::trunc(pixels)) - 0.5L) < 1e-4L) return false;
  row = scale.baseline - static_cast<int>(std::lround(pixels)) - scale.traceOffset;
  return true;
}

TEST(CurveComputationTest, AttenuationRowsAgainstTheChainMatrices) {
  const Butterworth n;
  const float start = static_cast<float>(2000 * Pi), stop = static_cast<float>(20000 * Pi);
  CurveComputation curve(n.Source(GraphFunction::Attenuation), CurvePasses::Frequency, start, stop,
                         Width, Scale);
  PointTable points;
  // A rough curve first: the first pass steps through every eighth column.
  EXPECT_EQ(curve.Step(points), 1);
  EXPECT_EQ(curve.Step(points), 9);
  curve.Finish(points);
  EXPECT_TRUE(curve.Done());
  // These columns come from passes 1, 3, 4, 5 and 8; the neighbours 310 and 311 are computed in
  // passes 8 and 4.
  for (const int j : {1, 9, 100, 310, 311, 555, 620}) {
    const long double w = start + (j - 1) * (static_cast<long double>(stop) - start) / (Width - 1);
    EXPECT_NEAR(points[j].x, static_cast<double>(w), 1e-3 * w) << j;
    // The reference is taken at the stored float x, so the rounding of x does not count as an
    // error. A transfer of magnitude 2 is 0 dB.
    const long double atten = 20 * std::log10(std::abs(n.ReferenceTransfer(points[j].x)) / 2);
    EXPECT_NEAR(points[j].value, static_cast<double>(atten), 1e-3) << j;
    int row = 0;
    if (ExpectedRow(atten, Scale, row)) {
      EXPECT_EQ(points[j].row, row) << j;
    }
  }
  EXPECT_NEAR(points[Width].x, 20000 * std::numbers::pi, 0.05);
}

TEST(CurveComputationTest, PhaseThroughAFullTurnKeepsRising) {
  const Butterworth n;
  for (const bool radians : {false, true}) {
    SCOPED_TRACE(radians);
    const long double turn = radians ? 2 * Pi : 360;
    CurveComputation curve(n.Source(GraphFunction::Phase, radians), CurvePasses::Phase,
                           static_cast<float>(2 * Pi * 10), static_cast<float>(2 * Pi * 20000),
                           Width, RowScale{radians ? 1.0f : 100.0f, 46, 414, 0});
    PointTable points;
    curve.Finish(points);
    // Without unwrapping, the value would fall by a turn when the lag passes 360 degrees. The
    // first fall ends the test.
    for (int j = 2; j <= Width; ++j) ASSERT_GE(points[j].value, points[j - 1].value) << j;
    EXPECT_GT(points[Width].value, turn);  // the lag of five reactances nears 450 degrees
    for (const int j : {1, 200, Width}) {
      long double angle = std::arg(n.ReferenceTransfer(points[j].x)) * turn / (2 * Pi);
      // std::arg lies within half a turn of zero while the curve climbs on, so the two may differ
      // by whole turns only: 440 against 80 degrees gives exactly 1.
      const long double turns = (points[j].value - angle) / turn;
      EXPECT_NEAR(static_cast<double>(turns - std::round(turns)), 0, 1e-5) << j;
    }
  }
}

// GoogleTest builds a fresh fixture for every test, and with it a newly prepared spectrum. source
// points into n and spectra, which are members of the same object and live as long as it does.
class TransientCurveTest : public testing::Test {
 protected:
  TransientCurveTest() {
    // EXPECT and not ASSERT, since the fatal assertions return from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(PrepareSpectrum(n.ladder, n.table, TransientKind::Step, static_cast<float>(2 * Pi * 10000),
                                0, 0, spectra));
    source = n.Source(GraphFunction::Step);
    source.spectra = &spectra;
  }
  Butterworth n;
  TransientSpectra spectra;
  CurveSource source;
  const RowScale scale{0.2f, 46, 414, 0};
  const float stop = 3e-3f;
};

TEST_F(TransientCurveTest, CoarseComputesEveryEighthColumnAndContinuesTheLastSlope) {
  CurveComputation curve(source, PassesFor(GraphFunction::Step, false, false), 0, stop, Width, scale);
  PointTable points;
  int computed = 0;
  while (!curve.Done()) {
    const int j = curve.Step(points);
    EXPECT_EQ((j - 1) % 8, 0);
    EXPECT_EQ(points[j].value, StepAt(points[j].x, spectra.main, spectra.dw)) << j;
    EXPECT_EQ(points[j].row, CurveRow(points[j].value, scale));
    ++computed;
  }
  EXPECT_EQ(computed, 78);
  curve.FillTransientColumns(points);
  // Columns 609 and 617 are the last computed pair; 618 to 620 have no computed column to their
  // right and follow this slope.
  const long double slope = (static_cast<long double>(points[617].value) - points[609].value) / 8;
  for (int j = 618; j <= Width; ++j) {
    EXPECT_NEAR(points[j].value, static_cast<double>(points[617].value + (j - 617) * slope), 1e-6);
  }
  EXPECT_NEAR(points[613].value, (points[609].value + points[617].value) / 2, 1e-6);
  // The step of a low-pass settles at 1 V.
  EXPECT_NEAR(points[Width].value, 1.0, 0.05);
}

TEST_F(TransientCurveTest, HighDefinitionKeepsTheCoarsePointsAndAdds232) {
  PointTable points;
  CurveComputation(source, CurvePasses::Coarse, 0, stop, Width, scale).Finish(points);
  const PointTable coarse = points;
  // The same table is passed on, because this pass computes only what the coarse one left out: 77
  // + 78 + 77 columns starting from 5, 3 and 7.
  CurveComputation high(source, PassesFor(GraphFunction::Step, true, true), 0, stop, Width, scale);
  int added = 0;
  while (!high.Done()) {
    const int j = high.Step(points);
    EXPECT_EQ(j % 2, 1);
    EXPECT_NE((j - 1) % 8, 0);
    EXPECT_EQ(points[j].value, StepAt(points[j].x, spectra.main, spectra.dw)) << j;
    ++added;
  }
  EXPECT_EQ(added, 232);
  high.FillTransientColumns(points);
  for (int j = 1; j <= 617; j += 8) EXPECT_EQ(points[j].value, coarse[j].value) << j;
  // Column 620 is left out of the loop: it has no right neighbour and is extended, not averaged.
  for (int j = 2; j < Width; j += 2) {
    EXPECT_FLOAT_EQ(points[j].value, (points[j - 1].value + points[j + 1].value) / 2) << j;
  }
  // The same as a fine curve computed afresh.
  PointTable fine;
  CurveComputation(source, CurvePasses::Fine, 0, stop, Width, scale).Finish(fine);
  for (int j = 1; j <= Width; ++j) EXPECT_EQ(points[j].value, fine[j].value) << j;
}

TEST_F(TransientCurveTest, ANewComputationLeavesNoPointOfTheCurveBefore) {
  PointTable points;
  CurveComputation(source, CurvePasses::Coarse, 0, stop, Width, scale).Finish(points);
  const PointTable coarse = points;
  // Completing the coarse curve keeps every point of it.
  CurveComputation(source, CurvePasses::HighDefinition, 0, stop, Width, scale).ClearColumns(points);
  for (int j = 1; j <= Width; ++j) EXPECT_EQ(points[j].value, coarse[j].value) << j;
  // Any other computation, here of a shorter range, gives every column its new x and no value.
  const float shorter = stop / 2;
  for (const CurvePasses passes : {CurvePasses::Coarse, CurvePasses::Fine}) {
    // Restored each time, so that the second kind of pass cannot succeed on columns the first one
    // cleared.
    points = coarse;
    const CurveComputation curve(source, passes, 0, shorter, Width, scale);
    curve.ClearColumns(points);
    for (int j = 1; j <= Width; ++j) {
      EXPECT_FLOAT_EQ(points[j].x, static_cast<float>((j - 1) * static_cast<long double>(shorter) / (Width - 1)))
          << j;
      EXPECT_TRUE(std::isnan(points[j].value)) << j;
      EXPECT_EQ(points[j].row, RowLimit) << j;
    }
  }
}

TEST(CurvePassesTest, ByFunctionAndDefinition) {
  EXPECT_EQ(PassesFor(GraphFunction::Phase, false, false), CurvePasses::Phase);
  EXPECT_EQ(PassesFor(GraphFunction::Vswr, true, true), CurvePasses::Frequency);
  EXPECT_EQ(PassesFor(GraphFunction::Impulse, false, false), CurvePasses::Coarse);
  EXPECT_EQ(PassesFor(GraphFunction::RfPulse, true, false), CurvePasses::Fine);
  EXPECT_EQ(PassesFor(GraphFunction::RectPulse, true, true), CurvePasses::HighDefinition);
}

}  // namespace
}  // namespace lcnet
