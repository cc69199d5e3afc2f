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

inline double Norm(Cplx<double> z) { return z.re * z.re + z.im * z.im; }

// |Gamma|^2 with Gamma = (Zin - Rin)/(Zin + Rin) = (1 - Rin Yin)/(1 + Rin Yin).
inline double ReflectionNorm(Cplx<double> yin, double rin) {
  const Cplx<double> u = rin * yin;
  return Norm(Cplx<double>{1 - u.re, -u.im}) / Norm(Cplx<double>{1 + u.re, u.im});
}

}  // namespace sample_steps

template <typename J>
double SampleFunctionValue(const KernelResult<J>& r, double rin, double rout, ResponseFunction function,
                           double reference) {
  const Cplx<double> t = r.transfer.Value();
  switch (function) {
    case ResponseFunction::Attenuation: {
      // From the squares, without a square root: a sample's attenuation is far below the
      // thousands of dB at which they would leave the doubles.
      const double direct = rin / rout + 1;
      return 10 * std::log10(sample_steps::Norm(t) / (direct * direct));
    }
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
      return -10 * std::log10(sample_steps::ReflectionNorm(r.inputAdmittance.Value(), rin));
    case ResponseFunction::Vswr: {
      const double g = std::sqrt(sample_steps::ReflectionNorm(r.inputAdmittance.Value(), rin));
      return (1 + g) / (1 - g);
    }
  }
  return std::nan("");
}

}  // namespace lcnet::tolerance
