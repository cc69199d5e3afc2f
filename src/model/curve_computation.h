// One computation of a graph curve, column by column, in the order of its passes: each step
// analyses the ladder (or runs a transient kernel) at one column's x and stores the point's
// x, value and row. The graph screen draws and tests the keyboard between the steps; Finish
// runs them all at once.
#pragma once

#include <cstddef>
#include <vector>

#include "model/curve_points.h"
#include "model/curve_values.h"
#include "model/graph_settings.h"
#include "model/ladder.h"
#include "model/ladder_analysis.h"
#include "model/spectrum_fill.h"

namespace lcnet {

// What the y values are computed from.
struct CurveSource {
  GraphFunction function = GraphFunction::Attenuation;
  const Ladder* ladder = nullptr;
  const SectionTable* table = nullptr;
  FrequencyValueContext frequency;
  const TransientSpectra* spectra = nullptr;  // transient functions only
  float pulseLength = 0;
  float modulatingFrequency = 0;
};

// The value of the source's function at x (rad/s, or seconds on a transient graph).
long double CurveValue(const CurveSource& source, long double x);

// The passes a curve is computed with: the phase column after column, other frequency
// functions interleaved, a transient by its definition.
CurvePasses PassesFor(GraphFunction function, bool fineDefinition, bool highDefinitionPass);

class CurveComputation {
 public:
  CurveComputation(const CurveSource& source, CurvePasses passes, float rangeStart,
                   float rangeStop, int width, const RowScale& scale);

  // Before the first step: unless the computation completes a coarse curve, every column gets
  // its x and no value yet (NaN, its row below any plot), so that a computation stopped early
  // leaves no point of an earlier curve to read off or to build on.
  void ClearColumns(PointTable& points) const;
  bool Done() const { return next_ >= columns_.size(); }
  // Computes the next column into the table and returns it. The phase is unwrapped against
  // the column before, which the phase passes have computed already.
  int Step(PointTable& points);
  // Every remaining step; for a transient the columns between are filled in too.
  void Finish(PointTable& points);
  // After the last step of a transient curve: the columns between the computed ones.
  void FillTransientColumns(PointTable& points) const;

 private:
  CurveSource source_;
  CurvePasses passes_;
  float rangeStart_;
  long double step_;
  int width_;
  RowScale scale_;
  std::vector<int> columns_;
  std::size_t next_ = 0;
};

}  // namespace lcnet
