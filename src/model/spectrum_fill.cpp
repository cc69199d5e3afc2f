/*
 * Fills a TransientSpectra index by index: SampleSpectrum stores the ladder's response at a cell
 * midpoint, then the input signal's spectrum is multiplied into that entry. Outside the impulse
 * case the factor 1/u is applied as 1/cell, so the step dw of the later sum is already in the
 * magnitudes. The RF pulse fills both sidebands at each index.
 */
#include "model/spectrum_fill.h"

#include <cmath>
#include <cstdint>

namespace lcnet {

bool PrepareSpectrum(const Ladder& ladder, const SectionTable& table, TransientKind kind,
                     float bandwidth, float pulseLength, float modulatingFrequency,
                     TransientSpectra& out, const std::function<bool(int)>& progress) {
  const float dw = bandwidth / 1600;
  const float h = pulseLength / 2;
  out.dw = dw;
  const auto sampled = [&](std::int16_t i, Spectrum& spectrum, float step, float w0) {
    SampleSpectrum(ladder, table, i, spectrum, step, w0);
    // The callback runs before the folding, so a stop leaves entry i with the bare response.
    return !progress || progress(i);
  };
  for (std::int16_t i = 0; i < SpectrumSize; ++i) {
    const long double cell = i + 0.5L;
    const long double u = cell * dw;
    SpectrumEntry& entry = out.main[i];
    switch (kind) {
      case TransientKind::Impulse:
        if (!sampled(i, out.main, dw, 0)) return false;
        break;
      case TransientKind::Step:
        if (!sampled(i, out.main, dw, 0)) return false;
        // At i = 0 cell is 0.5, which doubles the magnitude; the constant term in StepAt counts on
        // that.
        entry.magnitude = static_cast<float>(entry.magnitude / cell);
        break;
      case TransientKind::RectPulse:
        if (!sampled(i, out.main, dw, 0)) return false;
        // The sine keeps its sign, so a stored magnitude can be negative.
        entry.magnitude = static_cast<float>(std::sin(u * h) * entry.magnitude / cell);
        break;
      case TransientKind::RfPulse: {
        if (!sampled(i, out.main, dw, modulatingFrequency)) return false;
        entry.magnitude = static_cast<float>(std::sin(u * h) * entry.magnitude / cell);
        // Delays the envelope by half the pulse length; the lower sideband needs the opposite
        // sign.
        entry.phase = static_cast<float>(entry.phase - u * h);
        // The lower sideband is sampled downwards from the carrier, a carrier of 0 included.
        if (!sampled(i, out.second, -dw, modulatingFrequency)) return false;
        SpectrumEntry& lower = out.second[i];
        lower.magnitude = static_cast<float>(std::sin(u * h) * lower.magnitude / cell);
        lower.phase = static_cast<float>(lower.phase + u * h);
        break;
      }
    }
  }
  return true;
}

}  // namespace lcnet
