// For the envelope tests: the least and greatest value of a frequency function over the Monte
// Carlo samples of a ladder, less the nominal value, each sample's ladder analysed whole in
// extended precision by the graph's own value of the function: the same draws as the
// envelope's, solved another way.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/curve_values.h"
#include "model/ladder.h"
#include "model/ladder_analysis.h"
#include "model/tolerance/sample_draw.h"
#include "model/tolerance/tolerance_ladder.h"

namespace lcnet::testing_support {

inline std::pair<long double, long double> IndependentEnvelopeSpread(GraphFunction function, const Ladder& ladder,
                                                                     const SectionTable& table,
                                                                     const FrequencyValueContext& context,
                                                                     long double w,
                                                                     const tolerance::PartTolerances& parts,
                                                                     int samples, std::uint64_t seed = 1) {
  const tolerance::ToleranceLadder flat = tolerance::MakeToleranceLadder(ladder, table);
  const long double nominal = FrequencyCurveValue(function, ladder, table, w, context);
  long double least = nominal, greatest = nominal;
  std::vector<double> values(flat.SlotCount());
  for (int s = 0; s < samples; ++s) {
    tolerance::DrawSample(flat, parts, seed, static_cast<std::uint64_t>(s), values);
    Ladder sample = ladder;
    for (int i = 0; i < flat.SlotCount(); ++i) {
      sample.Line(flat.slots[i].line).values[flat.slots[i].slot].value = values[i];
    }
    const long double v = FrequencyCurveValue(function, sample, table, w, context);
    least = std::min(least, v);
    greatest = std::max(greatest, v);
  }
  return {least - nominal, greatest - nominal};
}

}  // namespace lcnet::testing_support
