/*
 * Turns a range of x into a table of curve points, one column per step. The constructor fixes the
 * column order and the x spacing; a caller then clears the table, steps until done and, for a
 * transient, fills the gaps, with Finish joining the last two stages. The table belongs to the
 * caller and must be the same one at every step, since the phase reads back the column before.
 */
#include "model/curve_computation.h"

#include <limits>

namespace lcnet {

long double CurveValue(const CurveSource& source, long double x) {
  if (IsTransientFunction(source.function)) {
    return TransientCurveValue(source.function, x, *source.spectra, source.pulseLength,
                               source.modulatingFrequency);
  }
  return FrequencyCurveValue(source.function, *source.ladder, *source.table, x, source.frequency);
}

// highDefinitionPass outranks fineDefinition, and neither affects a frequency function.
CurvePasses PassesFor(GraphFunction function, bool fineDefinition, bool highDefinitionPass) {
  if (!IsTransientFunction(function)) {
    return function == GraphFunction::Phase ? CurvePasses::Phase : CurvePasses::Frequency;
  }
  if (highDefinitionPass) return CurvePasses::HighDefinition;
  return fineDefinition ? CurvePasses::Fine : CurvePasses::Coarse;
}

CurveComputation::CurveComputation(const CurveSource& source, CurvePasses passes,
                                   float rangeStart, float rangeStop, int width,
                                   const RowScale& scale)
    : source_(source),
      passes_(passes),
      rangeStart_(rangeStart),
      step_(ColumnStep(rangeStart, rangeStop, width)),
      width_(width),
      scale_(scale),
      columns_(ComputedColumns(passes, width)) {}

void CurveComputation::ClearColumns(PointTable& points) const {
  if (passes_ == CurvePasses::HighDefinition) return;
  for (int j = 1; j <= width_; ++j) {
    GraphPoint& point = points[j];
    point.x = static_cast<float>(ColumnX(rangeStart_, step_, j));
    point.value = std::numeric_limits<float>::quiet_NaN();
    point.row = CurveRow(point.value, scale_);
  }
}

int CurveComputation::Step(PointTable& points) {
  // No bound is checked here: call only while Done() is false.
  const int j = columns_[next_++];
  GraphPoint& point = points[j];
  const long double x = ColumnX(rangeStart_, step_, j);
  point.x = static_cast<float>(x);
  long double value = CurveValue(source_, x);
  // Column 1 has nothing before it, so its phase stays as computed.
  if (passes_ == CurvePasses::Phase && j > 1) {
    value = UnwrapPhase(value, points[j - 1].value, source_.frequency.useRadians);
  }
  point.value = static_cast<float>(value);
  point.row = CurveRow(value, scale_);
  return j;
}

void CurveComputation::FillTransientColumns(PointTable& points) const {
  if (!IsTransientFunction(source_.function)) return;
  // Coarse points lie 8 columns apart; after a fine or a completing pass every odd column is
  // known, so the gap is 2.
  FillBetween(points, passes_ == CurvePasses::Coarse ? 8 : 2, width_, step_, scale_);
}

void CurveComputation::Finish(PointTable& points) {
  while (!Done()) Step(points);
  FillTransientColumns(points);
}

}  // namespace lcnet
