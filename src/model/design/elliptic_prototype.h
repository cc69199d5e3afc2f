// Elliptic (Cauer) low-pass prototypes: equal ripple in the pass band up to 1 rad/s and equal
// minima of the loss from the stopband edge on, with the stopband loss of the degree
// equation. Odd orders are the classical form, a transmission zero at infinity. Even orders
// have none there and a full ripple at zero frequency, which no ladder of these arms between
// equal resistances realises; they are made in the modified form with the lowest reflection
// zero moved to zero frequency and the highest transmission zero moved to infinity (by a
// bilinear map of w^2 that keeps the pass-band edge), and the map's selectivity chosen so that
// the stopband edge stays where it was asked.
#pragma once

#include <optional>

#include "model/design/lowpass_prototype.h"

namespace lcnet {

struct EllipticCharacteristic {
  long double stopbandLossDb = 0;   // the least loss from the stopband edge on
  std::vector<long double> zeros;   // the transmission zeros in rad/s, ascending
};

// stopbandEdge is above 1 (rad/s). Nothing when the synthesis finds no realisable order of
// the arms.
std::optional<LowpassPrototype> EllipticPrototype(int order, long double rippleDb, long double stopbandEdge,
                                                  long double load);

EllipticCharacteristic EllipticResponse(int order, long double rippleDb, long double stopbandEdge);

}  // namespace lcnet
