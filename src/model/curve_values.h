// The y value a graph function has at one x: the frequency quantities from the ladder's
// response at an angular frequency, and the transient responses from the prepared spectra at
// a time. The graph screens and the batch graph share them.
#pragma once

#include "model/graph_settings.h"
#include "model/ladder.h"
#include "model/ladder_analysis.h"
#include "model/spectrum_fill.h"

namespace lcnet {

// The single constants of the graph screen and what the frequency values depend on.
struct FrequencyValueContext {
  float decibelFactor = 0;   // 20 / ln 10
  float attenReference = 0;  // Rin / Rout + 1
  long double rin = 0;
  bool useRadians = false;   // phase in radians, else degrees
};

// 20 / ln 10 and Rin / Rout + 1, each stored as a single.
float GraphDecibelFactor();
float GraphAttenReference(long double rin, long double rout);

// Plotted in place of a quantity that has no logarithm: the return loss of a perfect match
// (reflection exactly 0) and the attenuation of a transfer of exactly 0, an unbounded gain.
inline constexpr long double PerfectMatchReturnLoss = 1000;
inline constexpr long double ZeroTransferAttenuation = -1000;

// The value of a frequency function (A, P, G, R, V) for the response at one frequency. The
// group delay is the point's own, so the point must come from the delay analysis for "G".
long double FrequencyValue(GraphFunction function, const ResponsePoint& point,
                           const FrequencyValueContext& context);

// Analyses the ladder at w (rad/s), with the delay only where "G" needs it.
long double FrequencyCurveValue(GraphFunction function, const Ladder& ladder,
                                const SectionTable& table, long double w,
                                const FrequencyValueContext& context);

// The output voltage of a transient function (I, S, U, M) at time t, by its kernel on the
// spectra prepared for it.
float TransientCurveValue(GraphFunction function, long double t, const TransientSpectra& spectra,
                          float pulseLength, float modulatingFrequency);

}  // namespace lcnet
