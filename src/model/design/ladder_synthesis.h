// The ladder of a lossless two-port between 1 ohm and a load, from the polynomials of its
// response: E(s), whose roots are the poles of the transmission, and F(s), the numerator of
// the reflection F/E. The input admittance (E - F)/(E + F) is taken apart element by element:
// at each finite transmission zero a shunt capacitor is removed in part so that the rest
// vanishes there, then the series parallel-LC arm that blocks it; the transmission zeros at
// infinity give the shunt capacitors and series inductors that remain. All in 113-bit reals.
#pragma once

#include <optional>
#include <vector>

#include "model/design/lowpass_prototype.h"
#include "model/design/quad_real.h"

namespace lcnet {

// The factor of P(s) P(-s) = D(-s^2), D a polynomial in w^2 with a positive leading
// coefficient, whose roots lie in the left half plane (or all in the right half, for
// leftHalf false; roots on the imaginary axis stay where they are).
QuadPolynomial SpectralFactor(const QuadPolynomial& dOfSquare, bool leftHalf);

// s^k P(s^2): from a polynomial in s^2 to one in s.
QuadPolynomial OfSquare(const QuadPolynomial& p, int extraPowerOfS);

// E and F of degree n; zeroFrequencies are the finite transmission zeros in rad/s in the
// order in which their arms stand from the source. Nothing when an element comes out below
// zero (the order of the zeros cannot be realised) or the polynomials do not fit. The load is
// the one at zero frequency, (E(0) + F(0)) / (E(0) - F(0)); with a farEndTolerance, nothing
// also when the load left at the far end differs from it by more than that part.
std::optional<LowpassPrototype> SynthesiseLadder(QuadPolynomial e, QuadPolynomial f,
                                                 const std::vector<QuadReal>& zeroFrequencies,
                                                 QuadReal farEndTolerance = 0);

// The same ladder taken apart from both ends: each removal loses some digits, so the half
// at the source comes from the source and the half at the load from the load, whose
// reflection is -F(-s) / E(s). Nothing also when the two disagree on the element in the
// middle by more than 1e-8: the digits are lost. An even order with finite transmission zeros
// is taken from the source alone.
std::optional<LowpassPrototype> SynthesiseFromBothEnds(const QuadPolynomial& e, QuadPolynomial f,
                                                       const std::vector<QuadReal>& zeroFrequencies);

}  // namespace lcnet
