/*
 * Computes the y value of a graph function at one x. On the frequency side the ladder is first
 * analysed at w, and the resulting point then goes through a per-function formula that uses
 * constants prepared in the context. On the transient side a kernel evaluates spectra that the
 * caller must have prepared beforehand. No state is kept between calls, and a function that does
 * not belong to the side asked for gives 0.
 */
#include "model/curve_values.h"

#include <cmath>

#include "model/complex.h"
#include "model/transient.h"

namespace lcnet {

float GraphDecibelFactor() { return static_cast<float>(20 / std::log(static_cast<long double>(10.0f))); }

// This equals (Rin + Rout) / Rout, the transfer magnitude of a direct connection, so a circuit
// without branches plots at 0 dB.
float GraphAttenReference(long double rin, long double rout) {
  return static_cast<float>(rin / rout + 1);
}

long double FrequencyValue(GraphFunction function, const ResponsePoint& point,
                           const FrequencyValueContext& context) {
  switch (function) {
    case GraphFunction::Attenuation: {
      const long double magnitude = CAbs(point.transfer);
      // Caught before the logarithm, which would give minus infinity.
      if (magnitude == 0) return ZeroTransferAttenuation;
      // Natural logarithm times 20 / ln 10: a magnitude of 4 against a reference of 2 gives 0.693
      // * 8.686 = 6.02 dB, positive for a loss.
      return std::log(magnitude / context.attenReference) * context.decibelFactor;
    }
    case GraphFunction::Phase: {
      const long double angle = CAngle(point.transfer);
      return context.useRadians ? angle : angle * 180 / ExtendedPi;
    }
    case GraphFunction::GroupDelay:
      return point.groupDelay;
    case GraphFunction::ReturnLoss: {
      const long double gamma = ReflectionMagnitude(point, context.rin);
      // Also takes in a magnitude that lands slightly above 1, such as 1.0005, which would
      // otherwise give a small negative return loss.
      if (std::fabs(gamma - 1) < 0.001L) return 0;
      if (gamma == 0) return PerfectMatchReturnLoss;
      // A reflection of 0.1 gives -20 * (-1) = 20 dB.
      return -20 * std::log(gamma) / std::log(10.0L);
    }
    case GraphFunction::Vswr: {
      const long double gamma = ReflectionMagnitude(point, context.rin);
      // Must precede the division, whose denominator vanishes at total reflection. Further away
      // the formula applies: a reflection of 0.5 gives 1.5 / 0.5 = 3.
      if (std::fabs(gamma - 1) < 0.001L) return 1000;
      return (gamma + 1) / (1 - gamma);
    }
    default:
      return 0;
  }
}

long double FrequencyCurveValue(GraphFunction function, const Ladder& ladder,
                                const SectionTable& table, long double w,
                                const FrequencyValueContext& context) {
  const ResponsePoint point = function == GraphFunction::GroupDelay
                                  ? AnalyseLadderWithDelay(ladder, table, w)
                                  : AnalyseLadder(ladder, table, w);
  return FrequencyValue(function, point, context);
}

float TransientCurveValue(GraphFunction function, long double t, const TransientSpectra& spectra,
                          float pulseLength, float modulatingFrequency) {
  // Narrowed once here, so every kernel is given the same single.
  const float time = static_cast<float>(t);
  switch (function) {
    case GraphFunction::Impulse:
      return ImpulseAt(time, spectra.main, spectra.dw);
    case GraphFunction::Step:
      return StepAt(time, spectra.main, spectra.dw);
    case GraphFunction::RectPulse:
      return RectPulseAt(time, pulseLength, spectra.main, spectra.dw);
    // The only case that needs the second spectrum as well as the main one.
    case GraphFunction::RfPulse:
      return RfPulseAt(time, pulseLength, modulatingFrequency, spectra.main, spectra.second,
                       spectra.dw);
    default:
      return 0;
  }
}

}  // namespace lcnet
