// The cosines or sines of the terms of one time point of a transient kernel, four terms at a
// time in the vector unit. The argument of term i is the extended real u_i t + phase_i, with
// u_i = (i + 0.5) dw rounded to single, as the kernels form it, followed exactly: the double
// sum of the product and the phase and its error, rounded to the extended type. Each value is
// a pair of doubles that the x87 unit adds to within a unit or two of the last place of
// ExtendedCos or ExtendedSin of that argument, so that the kernels' sums keep their floats.
#pragma once

#include <array>

#include "model/spectrum.h"

namespace lcnet {

enum class TermFunction { Cosine, Sine };

// The running sum of magnitude times the cosine or sine of every term, in single precision,
// each addition done in extended precision and rounded, as the kernels sum. False, the sum
// then unusable, where the processor lacks the vector instructions (AVX2 and FMA) or an
// argument is no number or beyond 2^20 in size; the kernels then take the terms one by one.
bool VectorTermSum(TermFunction function, float t, const Spectrum& s, float dw, float& sum);

// The values alone, each the extended real that multiplies its magnitude: what the accuracy of
// the vector terms is measured on.
bool VectorTermValues(TermFunction function, float t, const Spectrum& s, float dw,
                      std::array<long double, SpectrumSize>& values);

}  // namespace lcnet
