// The numerical inverse Fourier transform behind the transient graphs: the frequency response
// sampled at 1601 midpoints of equal cells into a Spectrum, and the four kernels that sum the
// cosine or sine terms of one time point. The sums are kept in single precision, rounded after
// every addition, and each term is formed in extended precision.
#pragma once

#include <cstdint>

#include "model/ladder_analysis.h"
#include "model/ladder.h"
#include "model/spectrum.h"

namespace lcnet {

// Entry i at w = (i + 0.5) * dw + w0; a negative dw samples downwards from w0.
void SampleSpectrum(const Ladder& ladder, const SectionTable& table, std::int16_t i,
                    Spectrum& spectrum, float dw, float w0);

// t in seconds. At t = 0 exactly, the step, rectangular and RF kernels use factors of their own.
float ImpulseAt(float t, const Spectrum& s, float dw);
float StepAt(float t, const Spectrum& s, float dw);
float RectPulseAt(float t, float pulseLength, const Spectrum& s, float dw);
// main holds the upper sideband above the carrier wc, second the lower one; the pulse length
// is already folded into both.
float RfPulseAt(float t, float pulseLength, float wc, const Spectrum& main, const Spectrum& second,
                float dw);

}  // namespace lcnet
