// Bessel (Thomson) low-pass prototypes: the transmission of the reverse Bessel polynomial
// theta_n(0) / theta_n(s), maximally flat group delay, scaled so that the loss is 3.0103 dB at
// 1 rad/s. The ladder comes from the synthesis of the polynomials in 113-bit reals.
#pragma once

#include <optional>

#include "model/design/lowpass_prototype.h"
#include "model/design/quad_real.h"

namespace lcnet {

// The highest order whose element values keep their digits through the synthesis.
constexpr int BesselOrderLimit = 19;

// The coefficients of theta_n(s), the constant first, scaled so that |theta(j)|^2 = 2 theta(0)^2.
QuadPolynomial ScaledBesselPolynomial(int order);

std::optional<LowpassPrototype> BesselPrototype(int order, long double load);

}  // namespace lcnet
