/*
 * Turns sample statistics into distances per column, and those distances back into plot rows.
 * BeginEnvelope has to come first, because ComputeEnvelopeColumns reads its range, width, function
 * and unit from the stored curve; it can then be called for one stretch of columns after another.
 * NaN marks a column without a result, and EnvelopeRows refuses such a column.
 */
#include "model/curve_envelope.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/complex.h"
#include "model/tolerance/response_function.h"

namespace lcnet {

namespace {

// Casts through the character, so both enumerations must give a function the same letter.
tolerance::ResponseFunction ResponseOf(GraphFunction function) {
  return static_cast<tolerance::ResponseFunction>(static_cast<char>(function));
}

}  // namespace

bool CurveEnvelope::Wanted() const {
  const tolerance::PartTolerances& t = settings.tolerances;
  return t.inductance > 0 || t.capacitance > 0 || t.quality > 0 || t.resistance > 0;
}

bool EnvelopeTakes(GraphFunction function) { return KindOf(function) == GraphKind::Frequency; }

// The settings stay as they are, so they may be set before this call.
void BeginEnvelope(CurveEnvelope& envelope, const EnvelopeCurve& curve) {
  envelope.curve = curve;
  envelope.stopped = false;
  envelope.below.fill(std::numeric_limits<float>::quiet_NaN());
  envelope.above.fill(std::numeric_limits<float>::quiet_NaN());
}

void ComputeEnvelopeColumns(const Ladder& ladder, const SectionTable& table, CurveEnvelope& envelope, int first,
                            int last) {
  const EnvelopeCurve& curve = envelope.curve;
  first = std::max(first, 1);
  last = std::min(last, std::min(curve.width, PointTableColumns));
  if (first > last || !EnvelopeTakes(curve.function)) return;
  const long double step = ColumnStep(curve.rangeStart, curve.rangeStop, curve.width);
  // The sample phases are in degrees like the tolerance analysis's; the graph may show radians.
  const long double unit =
      curve.function == GraphFunction::Phase && curve.radians ? ExtendedPi / 180 : 1.0L;
  // The rows carry no column number here, so they must arrive in column order, one for each
  // column.
  int j = first;
  tolerance::ComputeEnvelope(
      ladder, table, last - first + 1,
      [&](int i) { return ColumnX(curve.rangeStart, step, first + i) / ExtendedTwoPi; }, ResponseOf(curve.function),
      envelope.settings, [&](const tolerance::EnvelopeRow& row) {
        const long double nominal = row.nominal;
        envelope.below[j] = static_cast<float>(std::min(0.0L, (row.statistics.min - nominal) * unit));
        envelope.above[j] = static_cast<float>(std::max(0.0L, (row.statistics.max - nominal) * unit));
        // std::min and std::max with 0 first return 0 when the other argument is NaN, which would
        // look like a band of no width; this puts the NaN back.
        if (std::isnan(row.statistics.min)) envelope.below[j] = envelope.above[j] = row.statistics.min;
        ++j;
      });
}

bool EnvelopeRows(const CurveEnvelope& envelope, const PointTable& points, int column, const RowScale& scale,
                  int& lowRow, int& highRow) {
  // Checked before either table is read, as the column is an index into both.
  if (column < 1 || column > std::min(envelope.curve.width, PointTableColumns)) return false;
  const float value = points[column].value;
  const float below = envelope.below[column], above = envelope.above[column];
  if (std::isnan(value) || std::isnan(below) || std::isnan(above)) return false;
  lowRow = CurveRow(static_cast<long double>(value) + below, scale);
  highRow = CurveRow(static_cast<long double>(value) + above, scale);
  return true;
}

}  // namespace lcnet
