// Preparation of the spectra for one transient graph: the ladder's response sampled over the
// bandwidth with the spectrum of the input signal folded in, ready for the kernel of that
// transient. The graph screens add the progress display and the abort key through the callback.
#pragma once

#include <functional>

#include "model/ladder_analysis.h"
#include "model/transient.h"
#include "model/ladder.h"

namespace lcnet {

enum class TransientKind { Impulse, Step, RectPulse, RfPulse };  // graph functions I, S, U, M

struct TransientSpectra {
  Spectrum main;    // the RF pulse: upper sideband, from the carrier upwards
  Spectrum second;  // the RF pulse only: lower sideband, from the carrier downwards
  float dw = 0;     // spectrum step, bandwidth / 1600
};

// bandwidth and modulatingFrequency in rad/s, pulseLength in seconds. progress, when given, is
// called after every sample with the entry index (twice per index for the RF pulse, once per
// sideband); when it returns false the fill stops at once and the result is false, the spectra
// then being incomplete.
bool PrepareSpectrum(const Ladder& ladder, const SectionTable& table, TransientKind kind,
                     float bandwidth, float pulseLength, float modulatingFrequency,
                     TransientSpectra& out, const std::function<bool(int)>& progress = {});

}  // namespace lcnet
