// The elliptic functions of the elliptic filters, by the arithmetic-geometric mean: the
// complete integral K(k), sn(u, k) by descending Landen steps, and the modulus k1 of the
// degree equation n K'(k1)/K(k1) = K'(k)/K(k) through the nome q^n and theta series.
#pragma once

namespace lcnet {

// k' = sqrt(1 - k^2), without the loss of digits near k = 1.
long double ComplementaryModulus(long double k);

long double CompleteEllipticIntegral(long double k);

long double JacobiSn(long double u, long double k);

// The modulus k1 that order n gives for selectivity k: the ratio of the ripple factor to the
// stopband factor of an elliptic design.
long double DegreeEquationModulus(int order, long double k);

}  // namespace lcnet
