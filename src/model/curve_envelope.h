// The Monte Carlo envelope of a frequency graph's curve: for every plot column the least and
// the greatest value of the function over the samples of the parts' tolerances, kept as their
// distances below and above the nominal value of the column, so that a change of scale, a trace
// offset or a rotation of the curve moves the envelope with it. The samples are solved in
// double precision by the tolerance analysis, a few columns at a time, so that a screen can
// stop between the calls.
#pragma once

#include <array>

#include "model/curve_points.h"
#include "model/graph_settings.h"
#include "model/ladder.h"
#include "model/ladder_analysis.h"
#include "model/tolerance/envelope.h"

namespace lcnet {

// The curve an envelope was computed for: a new range, function, unit or plot width makes it
// another curve.
struct EnvelopeCurve {
  GraphFunction function = GraphFunction::Exit;
  float rangeStart = 0;  // rad/s
  float rangeStop = 0;
  int width = 0;
  bool radians = false;  // the phase in radians
  friend bool operator==(const EnvelopeCurve&, const EnvelopeCurve&) = default;
};

struct CurveEnvelope {
  // The tolerances (fractions), samples and seed; with no tolerance there is no envelope.
  tolerance::MonteCarloSettings settings;
  EnvelopeCurve curve;  // what the columns belong to; none before the first computation
  bool stopped = false;  // the computation was stopped before its last column
  // Of columns 1..curve.width, in the function's y unit: min - nominal (not above 0) and
  // max - nominal (not below 0); no number where a column was not computed.
  std::array<float, PointTableColumns + 1> below{};
  std::array<float, PointTableColumns + 1> above{};

  bool Wanted() const;
};

// The frequency functions an envelope is made for: A, P, G, R and V.
bool EnvelopeTakes(GraphFunction function);

// Makes the envelope one of the curve with no column computed yet.
void BeginEnvelope(CurveEnvelope& envelope, const EnvelopeCurve& curve);

// Computes columns first..last of the envelope's curve (1-based, within its width), the samples
// spread over the cores of settings.threads.
void ComputeEnvelopeColumns(const Ladder& ladder, const SectionTable& table, CurveEnvelope& envelope, int first,
                            int last);

// The rows of the envelope's least and greatest value at column j of the points, on the scale
// (before the axis shift): false where the column has no envelope or the curve no value.
bool EnvelopeRows(const CurveEnvelope& envelope, const PointTable& points, int column, const RowScale& scale,
                  int& lowRow, int& highRow);

}  // namespace lcnet
