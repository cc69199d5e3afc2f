#include "model/transient.h"

#include "model/complex.h"
#include "model/tabled_trig.h"
#include "model/transient_terms.h"

namespace lcnet {

void SampleSpectrum(const Ladder& ladder, const SectionTable& table, std::int16_t i,
                    Spectrum& spectrum, float dw, float w0) {
  // The half cell keeps w away from 0 when w0 is 0: entry 0 lies at dw / 2.
  const long double w = (i + 0.5L) * dw + w0;
  Complex h = AnalyseLadder(ladder, table, w).transfer;
  CRecip(h);  // load voltage over source voltage
  // Scales a direct connection to 1: with 50 and 75 ohm the load gets 0.6 of the source voltage,
  // and 0.6 * (50 / 75 + 1) = 1.
  spectrum[i].magnitude = static_cast<float>(CAbs(h) * (ladder.rin.value / ladder.rout.value + 1));
  spectrum[i].phase = static_cast<float>(CAngle(h));
}

namespace {

// The sample frequency of entry i as the kernels use it, rounded to single.
inline float KernelFrequency(int i, float dw) { return static_cast<float>((i + 0.5L) * dw); }

// The running sums are singles: each addition is done in extended precision and rounded.
inline void Accumulate(float& sum, long double term) {
  sum = static_cast<float>(sum + term);
}

// The sum of magnitude times the cosine or sine of every term: by the vector unit where it
// serves, else term by term.
float SumOfTerms(TermFunction function, float t, const Spectrum& s, float dw) {
  float sum = 0;
  if (VectorTermSum(function, t, s, dw, sum)) return sum;
  sum = 0;
  for (int i = 0; i < SpectrumSize; ++i) {
    const long double x = static_cast<long double>(KernelFrequency(i, dw)) * t + s[i].phase;
    const long double value = function == TermFunction::Sine ? TabledSin(x) : TabledCos(x);
    Accumulate(sum, s[i].magnitude * value);
  }
  return sum;
}

}  // namespace

float ImpulseAt(float t, const Spectrum& s, float dw) {
  const float sum = SumOfTerms(TermFunction::Cosine, t, s, dw);
  return static_cast<float>(sum * static_cast<long double>(dw) / ExtendedPi);
}

float StepAt(float t, const Spectrum& s, float dw) {
  const float sum = SumOfTerms(TermFunction::Sine, t, s, dw);
  const long double a0 = s[0].magnitude;
  return static_cast<float>(sum / ExtendedPi + (t == 0 ? a0 / 2 : a0 / 4));
}

float RectPulseAt(float t, float pulseLength, const Spectrum& s, float dw) {
  const float shifted = static_cast<float>(t - static_cast<long double>(pulseLength) / 2);
  const float sum = SumOfTerms(TermFunction::Cosine, shifted, s, dw);
  return static_cast<float>(sum * (t == 0 ? 4.0L : 2.0L) / ExtendedPi);
}

float RfPulseAt(float t, float /*pulseLength*/, float wc, const Spectrum& main,
                const Spectrum& second, float dw) {
  float sum = 0;
  for (int i = 0; i < SpectrumSize; ++i) {
    const float u = KernelFrequency(i, dw);
    const long double upper = (static_cast<long double>(wc) + u) * t + main[i].phase;
    const long double lower = (static_cast<long double>(wc) - u) * t + second[i].phase;
    const float upperTerm = static_cast<float>(main[i].magnitude * TabledCos(upper));
    const float lowerTerm = static_cast<float>(second[i].magnitude * TabledCos(lower));
    // Both sidebands join the sum before it is rounded.
    sum = static_cast<float>(static_cast<long double>(sum) + upperTerm + lowerTerm);
  }
  return static_cast<float>(sum * (t == 0 ? 2.0L : 1.0L) / ExtendedPi);
}

}  // namespace lcnet
