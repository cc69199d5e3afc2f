// Butterworth and Chebyshev low-pass prototypes from their closed forms: the element values
// come from products of sines, one after the other, so every order keeps its digits. Both take
// any load that the response allows; the loss, referred to the source connected straight to
// that load, is the family's formula exactly.
#pragma once

#include <optional>

#include "model/design/lowpass_prototype.h"

namespace lcnet {

// 10 log10(1 + w^2n): 3.0103 dB at 1 rad/s. Any load above 0.
LowpassPrototype ButterworthPrototype(int order, long double load);

// 10 log10(1 + eps^2 Tn(w)^2), eps^2 = 10^(ripple/10) - 1: the ripple at 1 rad/s.
// An even order has the full ripple at zero frequency, so it needs a load that mismatches the
// source by at least that much: ChebyshevLoadLimits tells which.
LowpassPrototype ChebyshevPrototype(int order, long double rippleDb, long double load);

struct ChebyshevLoadLimits {
  long double matched;  // the load of the design with the full ripple (shunt arm first)
  long double lowest;   // loads from `lowest` up are too close to the source: none for odd orders
  long double highest;  // ...up to `highest`
};
// For an even order the loads strictly between lowest and highest cannot be realised; an odd
// order realises every load (nothing is returned).
std::optional<ChebyshevLoadLimits> ChebyshevEvenLoadLimits(int order, long double rippleDb);

}  // namespace lcnet
