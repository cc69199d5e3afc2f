// The five frequency-response functions a tolerance analysis looks at, and their values: the
// nominal one from the extended-precision analysis, a sample's from the double kernel.
// Attenuation and return loss in dB, phase in degrees, group delay in seconds, VSWR.
#pragma once

#include <cmath>
#include <numbers>
#include <string_view>

#include "model/ladder.h"
#include "model/ladder_analysis.h"
#include "model/tolerance/jets.h"
#include "model/tolerance/ladder_kernel.h"

namespace lcnet::tolerance {

enum class ResponseFunction : char {
  Attenuation = 'A',
  Phase = 'P',
  GroupDelay = 'G',
  ReturnLoss = 'R',
  Vswr = 'V',
};

// "A", "P", "G", "R" or "V".
bool TryParseResponseFunction(std::string_view text, ResponseFunction& function);

// Of the analysis itself; the phase in degrees in [0, 360).
long double NominalFunctionValue(const Ladder& ladder, const SectionTable& table, long double w,
                                 ResponseFunction function);

// The function of a solved sample; the group delay needs a jet with a slope. A phase is taken
// within 180 degrees of reference (the nominal phase), so samples that lie across 0 degrees
// do not split into two far groups.
template <typename J>
double SampleFunctionValue(const KernelResult<J>& r, double rin, double rout, ResponseFunction function,
                           double reference);

namespace sample_steps {

// (Zin - Rin)/(Zin + Rin) = (1 - Rin Yin)/(1 + Rin Yin).
inline double ReflectionMagnitude(Cplx<double> yin, double rin) {
  const Cplx<double> u = rin * yin;
  const Cplx<double> gamma = Cplx<double>{1 - u.re, -u.im} / Cplx<double>{1 + u.re, u.im};
  return std::hypot(gamma.re, gamma.im);
}

}  // namespace sample_steps

template <typename J>
double SampleFunctionValue(const KernelResult<J>& r, double rin, double rout, ResponseFunction function,
                           double reference) {
  const Cplx<double> t = r.transfer.Value();
  switch (function) {
    case ResponseFunction::Attenuation:
      return 20 * std::log10(std::hypot(t.re, t.im) / (rin / rout + 1));
    case ResponseFunction::Phase: {
      const double degrees = std::atan2(t.im, t.re) * (180 / std::numbers::pi);
      return reference + std::remainder(degrees - reference, 360.0);
    }
    case ResponseFunction::GroupDelay:
      if constexpr (J::HasSlope) {
        return (r.transfer.a / t).im;
      } else {
        return std::nan("");
      }
    case ResponseFunction::ReturnLoss:
      return -20 * std::log10(sample_steps::ReflectionMagnitude(r.inputAdmittance.Value(), rin));
    case ResponseFunction::Vswr: {
      const double g = sample_steps::ReflectionMagnitude(r.inputAdmittance.Value(), rin);
      return (1 + g) / (1 - g);
    }
  }
  return std::nan("");
}

}  // namespace lcnet::tolerance
