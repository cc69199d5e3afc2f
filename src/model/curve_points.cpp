/*
 * Turns computed curve values into plot points. ComputedColumns orders the columns to evaluate,
 * ColumnStep and ColumnX place them, and FillBetween interpolates those skipped. Functions here
 * that change a value or apply a new scale finish with CurveRow, so stored rows stay in step with
 * stored values.
 */
#include "model/curve_points.h"

#include <cmath>

#include "model/complex.h"

namespace lcnet {

long double Nearest(long double v) { return std::round(v); }

std::int16_t CurveRow(long double value, const RowScale& scale) {
  const long double pixels = value / scale.scalePerDivision * scale.rowStep;
  // fmin drops a NaN and returns its other operand, so without this test a NaN would land at the
  // top, at -RowLimit.
  if (std::isnan(pixels)) return RowLimit;
  // Limited before rounding, so that no value is too large for the arithmetic.
  const long double limited = std::fmax(std::fmin(pixels, 4.0L * RowLimit), -4.0L * RowLimit);
  const long double row = scale.baseline - Nearest(limited) - scale.traceOffset;
  return static_cast<std::int16_t>(std::fmax(std::fmin(row, RowLimit), -RowLimit));
}

std::vector<int> ComputedColumns(CurvePasses passes, int width) {
  int first = 0, last = 8, step = 8;
  switch (passes) {
    case CurvePasses::Phase: last = 1, step = 1; break;
    case CurvePasses::Frequency: break;
    case CurvePasses::Coarse: last = 1; break;
    case CurvePasses::Fine: last = 4; break;
    case CurvePasses::HighDefinition: first = 1, last = 4; break;
  }
  std::vector<int> columns;
  for (int pass = first; pass < last; ++pass) {
    // Fine at width 9 gives 1, 9, 5, 3, 7; a pass that starts beyond the width adds nothing.
    for (int j = PassStart[pass]; j <= width; j += step) columns.push_back(j);
  }
  return columns;
}

long double ColumnStep(float start, float stop, int width) {
  return (static_cast<long double>(stop) - start) / (width - 1);
}

long double ColumnX(float start, long double step, int column) { return start + (column - 1) * step; }

long double UnwrapPhase(long double value, float previous, bool radians) {
  const long double turn = radians ? ExtendedTwoPi : 360;
  const long double threshold = previous - (radians ? ExtendedPi / 2 : 150);
  // Non-finite input would make the count of turns meaningless. In degrees, -170 after 170 lies
  // below the threshold 20, and ceil(190 / 360) = 1 turn gives 190.
  if (!std::isfinite(value) || !std::isfinite(threshold) || value >= threshold) return value;
  // The turns that repeated additions would give, counted at once: the previous value may lie
  // many turns up after a long climb.
  value += std::ceil((threshold - value) / turn) * turn;
  while (value < threshold) value += turn;
  return value;
}

void FillBetween(PointTable& points, int n, int width, long double step, const RowScale& scale) {
  int k = 1;
  long double slope = 0;
  while (k <= width - n) {
    slope = (static_cast<long double>(points[k + n].value) - points[k].value) / n;
    for (int m = 1; m < n; ++m) {
      GraphPoint& point = points[k + m];
      point.value = static_cast<float>(points[k].value + m * slope);
      point.row = CurveRow(point.value, scale);
      point.x = static_cast<float>(points[k].x + m * step);
    }
    k += n;
  }
  // With n = 8 and width 20, k stops at 17, and columns 18 to 20 continue the slope from 9 to 17.
  // If no pair fits, the slope is 0 and column 1's value is repeated.
  while (k < width) {
    ++k;
    GraphPoint& point = points[k];
    point.value = static_cast<float>(points[k - 1].value + slope);
    point.row = CurveRow(point.value, scale);
    point.x = static_cast<float>(points[k - 1].x + step);
  }
}

void RecomputeRows(PointTable& points, int width, const RowScale& scale) {
  for (int j = 1; j <= width; ++j) points[j].row = CurveRow(points[j].value, scale);
}

void RotateValues(PointTable& points, int width, int tenths, const RowScale& scale) {
  // Column `width` gets the full tilt: 5 tenths at 10 units per division add 5 there. Repeated
  // calls accumulate, as the values themselves change.
  const long double slope = tenths / 10.0L * scale.scalePerDivision / width;
  for (int j = 1; j <= width; ++j) {
    points[j].value = static_cast<float>(points[j].value + j * slope);
    points[j].row = CurveRow(points[j].value, scale);
  }
}

}  // namespace lcnet
