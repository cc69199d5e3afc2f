#include "model/tolerance/sensitivity.h"

#include <cmath>

#include "model/complex.h"
#include "model/tolerance/jets.h"
#include "model/tolerance/ladder_kernel.h"

namespace lcnet::tolerance {

namespace {

using Jet = HyperJet<long double>;
using C = Cplx<long double>;

const long double DbPerNeper = 20 / std::log(10.0L);

// d ln K / d ln p of the direct connection K = Rin/Rout + 1 that the attenuation refers to.
long double ReferenceTerm(const ToleranceLadder& ladder, int parameter) {
  const long double ratio = ladder.rin / ladder.rout;
  if (parameter == ladder.RinIndex()) return ratio / (ratio + 1);
  if (parameter == ladder.RoutIndex()) return -ratio / (ratio + 1);
  return 0;
}

long double Sensitivity(const ToleranceLadder& ladder, const KernelResult<Jet>& r, int parameter,
                        ResponseFunction function) {
  const Jet& t = r.transfer;
  const C tb = t.b / t.v;  // d ln T / d ln p
  switch (function) {
    case ResponseFunction::Attenuation: return DbPerNeper * (tb.re - ReferenceTerm(ladder, parameter));
    case ResponseFunction::Phase: return tb.im * (180 / ExtendedPi);
    case ResponseFunction::GroupDelay: {
      // tau = Im(T_w / T); its derivative is Im(T_wp / T - (T_w / T)(T_p / T)).
      const C ta = t.a / t.v;
      return (t.c / t.v - ta * tb).im;
    }
    case ResponseFunction::ReturnLoss:
    case ResponseFunction::Vswr: {
      // Gamma = (1 - u)/(1 + u) with u = Rin Yin: d ln Gamma = -2 du / (1 - u^2).
      const bool rinActive = parameter == ladder.RinIndex();
      const C u = ladder.rin * r.inputAdmittance.v;
      C du = ladder.rin * r.inputAdmittance.b;
      if (rinActive) du = du + u;
      const C oneMinusU2 = C{1, 0} - u * u;
      const C dlnGamma = static_cast<long double>(-2) * (du / oneMinusU2);
      if (function == ResponseFunction::ReturnLoss) return -DbPerNeper * dlnGamma.re;
      const C gamma = C{1 - u.re, -u.im} / C{1 + u.re, u.im};
      const long double g = std::hypot(gamma.re, gamma.im);
      return 2 / ((1 - g) * (1 - g)) * g * dlnGamma.re;
    }
  }
  return 0;
}

}  // namespace

void Sensitivities(const ToleranceLadder& ladder, long double w, ResponseFunction function,
                   std::span<long double> out) {
  const KernelInputs<long double> inputs{ladder.values.data(), ladder.rin, ladder.rout, ladder.wQ};
  for (int p = 0; p < ladder.SlotCount() + 2; ++p)
    out[p] = Sensitivity(ladder, SolveLadder<Jet>(ladder, inputs, w, p), p, function);
}

}  // namespace lcnet::tolerance
