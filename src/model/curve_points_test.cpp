/*
 * Checks the screen-free curve arithmetic on small made-up data, without a ladder. Column orders
 * are checked by counts and sets, rows by hand-counted pixels, and unwrapping by single falls and
 * a steady climb. Filling is tried on a parabola, where each segment has its own slope, so using
 * the wrong segment shows. The width of 620 leaves columns past the last computed one, which
 * brings the extension at the end into play.
 */
#include "model/curve_points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <set>

namespace lcnet {
namespace {

constexpr int Width = 620;

TEST(ComputedColumnsTest, FrequencyPassesCoverEveryColumnOnceInterleaved) {
  const std::vector<int> columns = ComputedColumns(CurvePasses::Frequency, Width);
  ASSERT_EQ(columns.size(), 620u);
  // As many distinct columns as entries means that none is computed twice.
  EXPECT_EQ(std::set<int>(columns.begin(), columns.end()).size(), 620u);
  EXPECT_EQ(std::vector<int>(columns.begin(), columns.begin() + 3), (std::vector<int>{1, 9, 17}));
  // Pass 1 (78 columns) ends at 617; pass 2 (5 .. 613, 77 columns), then pass 3 from 3.
  EXPECT_EQ(columns[77], 617);
  EXPECT_EQ(columns[78], 5);
  EXPECT_EQ(columns[78 + 76], 613);
  EXPECT_EQ(columns[78 + 77], 3);
  EXPECT_EQ(columns.back(), 614);
}

TEST(ComputedColumnsTest, PhaseGoesColumnAfterColumn) {
  const std::vector<int> columns = ComputedColumns(CurvePasses::Phase, Width);
  ASSERT_EQ(columns.size(), 620u);
  for (int j = 1; j <= Width; ++j) EXPECT_EQ(columns[j - 1], j);
}

TEST(ComputedColumnsTest, TransientDefinitions) {
  const std::vector<int> coarse = ComputedColumns(CurvePasses::Coarse, Width);
  const std::vector<int> fine = ComputedColumns(CurvePasses::Fine, Width);
  const std::vector<int> high = ComputedColumns(CurvePasses::HighDefinition, Width);
  ASSERT_EQ(coarse.size(), 78u);
  EXPECT_EQ(coarse.front(), 1);
  EXPECT_EQ(coarse.back(), 617);
  for (const int j : coarse) EXPECT_EQ((j - 1) % 8, 0);
  ASSERT_EQ(fine.size(), 310u);
  for (const int j : fine) EXPECT_EQ(j % 2, 1);
  ASSERT_EQ(high.size(), 232u);
  std::set<int> together(coarse.begin(), coarse.end());
  // insert reports false for a column the coarse pass already has, so an overlap fails here.
  for (const int j : high) EXPECT_TRUE(together.insert(j).second) << j;
  EXPECT_EQ(together, std::set<int>(fine.begin(), fine.end()));
}

TEST(CurveRowTest, ValuesCountDivisionsFromTheBaseline) {
  // One division of 10 units is 46 pixels upwards: 414 - 46 = 368, and nine divisions reach row 0.
  const RowScale scale{10.0f, 46, 414, 0};
  EXPECT_EQ(CurveRow(0, scale), 414);
  EXPECT_EQ(CurveRow(10, scale), 368);
  EXPECT_EQ(CurveRow(-10, scale), 460);
  EXPECT_EQ(CurveRow(90, scale), 0);
  // Halves away from zero: 2.5 pixels is 3, -2.5 pixels is -3.
  const RowScale unit{1.0f, 1, 100, 0};
  EXPECT_EQ(CurveRow(2.5L, unit), 97);
  EXPECT_EQ(CurveRow(-2.5L, unit), 103);
  EXPECT_EQ(CurveRow(2.4L, unit), 98);
  // The trace offset raises the curve.
  EXPECT_EQ(CurveRow(10, RowScale{10.0f, 46, 414, 20}), 348);
}

TEST(CurveRowTest, RowsBeyondTheRangeAreLimited) {
  const RowScale tiny{0.00001f, 46, 414, 0};
  // The value comes to about 4.6e9 pixels, more than a 32-bit integer holds, which is why CurveRow
  // limits before it rounds.
  EXPECT_EQ(CurveRow(1000, tiny), -RowLimit);  // a VSWR of 1000 at a scale of 0.00001
  EXPECT_EQ(CurveRow(-1000, tiny), RowLimit);
  EXPECT_EQ(CurveRow(std::numeric_limits<long double>::infinity(), tiny), -RowLimit);
  EXPECT_EQ(CurveRow(-std::numeric_limits<long double>::infinity(), tiny), RowLimit);
  EXPECT_EQ(CurveRow(std::numeric_limits<long double>::quiet_NaN(), tiny), RowLimit);
  // Here the offset alone takes the row to 414 + 40000 = 40414, outside 16 bits; the limit applied
  // after the offset catches it.
  EXPECT_EQ(CurveRow(0, RowScale{1.0f, 46, 414, -40000}), RowLimit);
}

TEST(ColumnXTest, ColumnsSpanTheRangeLinearly) {
  const float start = static_cast<float>(2000 * std::numbers::pi);
  const float stop = static_cast<float>(20000 * std::numbers::pi);
  const long double step = ColumnStep(start, stop, Width);
  EXPECT_NEAR(static_cast<double>(step), 18000 * std::numbers::pi / 619, 1e-3);
  EXPECT_EQ(ColumnX(start, step, 1), start);
  EXPECT_NEAR(static_cast<double>(ColumnX(start, step, Width)), stop, 1e-9);
}

TEST(UnwrapPhaseTest, FallsBeyondAQuarterTurnAreWraps) {
  const long double pi = std::numbers::pi_v<long double>;
  // After 350 degrees the threshold is 200, so 201 stays and 199 gains a turn. After 3610 it is
  // 3460, and ten turns lift 10 to 3610.
  const struct {
    long double value;
    float previous;
    bool radians;
    long double expected;
  } cases[] = {
      {20, 350, false, 380},       // passing 360 degrees keeps rising
      {250, 350, false, 250},      // a fall of 100 degrees stays a fall
      {201, 350, false, 201},      // 149 degrees: not yet...
      {199, 350, false, 559},      // ...151 degrees: a wrap
      {0.1L, 6.2f, true, 0.1L + 2 * pi},
      {6.2L - 1.7L, 6.2f, true, 6.2L - 1.7L + 2 * pi},  // more than pi/2 in radians wraps
      {6.2L - 1.5L, 6.2f, true, 6.2L - 1.5L},
      {10, 3610, false, 3610},     // many turns up at once
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(static_cast<double>(UnwrapPhase(c.value, c.previous, c.radians)),
                static_cast<double>(c.expected), 1e-5)
        << c.value << " after " << c.previous;
  }
}

TEST(UnwrapPhaseTest, AFullTurnKeepsRising) {
  // A lag that grows steadily through two turns, taken as the angle in [0, 360).
  float previous = 0;
  for (int j = 1; j <= 620; ++j) {
    // Each step is about 1.16 degrees. At j = 310 the lag is exactly 360 and fmod gives 0, which
    // must come back as 360.
    const long double lag = j * 720.0L / 620;
    const long double unwrapped = UnwrapPhase(std::fmod(lag, 360.0L), previous, false);
    if (j > 1) {
      EXPECT_NEAR(static_cast<double>(unwrapped), static_cast<double>(lag), 1e-3) << j;
    }
    previous = static_cast<float>(unwrapped);
  }
}

// Sets only columns 1, 1 + n and so on; those between stay at zero until FillBetween writes them.
// x equals the column number, which is why the callers pass a step of 1.
PointTable LinearComputed(int n, const RowScale& scale) {
  PointTable points;
  for (int j = 1; j <= Width; j += n) {
    points[j].value = static_cast<float>(j * j);  // a parabola: each segment its own slope
    points[j].x = static_cast<float>(j);
    points[j].row = CurveRow(points[j].value, scale);
  }
  return points;
}

TEST(FillBetweenTest, CoarseCurveIsJoinedByStraightLinesAndTheEndByTheLastSlope) {
  const RowScale scale{1000.0f, 46, 414, 0};
  PointTable points = LinearComputed(8, scale);
  const PointTable computed = points;
  FillBetween(points, 8, Width, 1.0L, scale);
  for (int j = 1; j <= 617; j += 8) {
    EXPECT_EQ(points[j].value, computed[j].value);
    for (int m = 1; m < 8 && j + m <= 617; ++m) {
      // Columns 1 and 9 hold 1 and 81, so column 5 must be 41 on the line, not the parabola's 25.
      const float expected = static_cast<float>(j * j + m * ((j + 8.0L) * (j + 8) - j * j) / 8);
      EXPECT_FLOAT_EQ(points[j + m].value, expected) << j + m;
      EXPECT_EQ(points[j + m].x, static_cast<float>(j + m));
      EXPECT_EQ(points[j + m].row, CurveRow(points[j + m].value, scale));
    }
  }
  // This is 1226 per column. Floats near 380000 are 1/32 apart, which the tolerance of 0.1 below
  // allows for.
  const long double lastSlope = (617.0L * 617 - 609.0L * 609) / 8;
  for (int j = 618; j <= 620; ++j) {
    EXPECT_NEAR(points[j].value, static_cast<double>(617.0L * 617 + (j - 617) * lastSlope), 0.1)
        << j;
  }
}

TEST(FillBetweenTest, FineCurveFillsEveryEvenColumn) {
  const RowScale scale{1000.0f, 46, 414, 0};
  PointTable points = LinearComputed(2, scale);
  FillBetween(points, 2, Width, 1.0L, scale);
  for (int j = 2; j < Width; j += 2) {
    EXPECT_FLOAT_EQ(points[j].value, static_cast<float>(((j - 1.0L) * (j - 1) + (j + 1.0L) * (j + 1)) / 2))
        << j;
  }
  // Column 620 has no computed column after it and takes the slope from 617 to 619.
  EXPECT_NEAR(points[620].value, 619.0 * 619 + (619.0 * 619 - 617.0 * 617) / 2, 0.1);
}

TEST(RotateValuesTest, RampsAddUpAndUndo) {
  const RowScale scale{100.0f, 46, 414, 0};
  PointTable points;
  for (int j = 1; j <= Width; ++j) points[j].value = static_cast<float>(j % 360);
  const PointTable original = points;
  // Ten tenths are one division of 100 units, spread as 100/620 per column: all of it at column
  // 620, half at 310.
  RotateValues(points, Width, 10, scale);
  EXPECT_NEAR(points[Width].value, original[Width].value + 100.0, 1e-3);  // one division
  EXPECT_NEAR(points[310].value, original[310].value + 50.0, 1e-3);
  EXPECT_EQ(points[Width].row, CurveRow(points[Width].value, scale));
  // With the ramp above, the four add up to zero tenths; each call rounds to float again, so the
  // values return only to within 1e-4.
  RotateValues(points, Width, 1, scale);
  RotateValues(points, Width, -1, scale);
  RotateValues(points, Width, -10, scale);
  for (int j = 1; j <= Width; ++j) EXPECT_NEAR(points[j].value, original[j].value, 1e-4) << j;
}

TEST(RecomputeRowsTest, RowsFollowAnewScaleAndOffset) {
  PointTable points;
  for (int j = 1; j <= Width; ++j) points[j].value = static_cast<float>(j);
  const RowScale scale{5.0f, 46, 414, 7};
  RecomputeRows(points, Width, scale);
  // Whole numbers up to 620 are exact as floats, so j itself gives the same row as the stored
  // value. Column 620 lies at row -5297, inside the limit, so no row is cut off.
  for (int j = 1; j <= Width; ++j) EXPECT_EQ(points[j].row, CurveRow(j, scale));
}

}  // namespace
}  // namespace lcnet
