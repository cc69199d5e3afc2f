// All complex roots of a polynomial with real coefficients, found together (Aberth's
// simultaneous iteration) in 113-bit reals and each polished by Newton's steps.
#pragma once

#include <vector>

#include "model/design/quad_real.h"

namespace lcnet {

// The polynomial's leading coefficient must not be zero. Roots at zero (trailing zero
// coefficients) come out exactly zero.
std::vector<QuadComplex> PolynomialRoots(const QuadPolynomial& coefficients);

// The value at z.
QuadComplex EvaluatePolynomial(const QuadPolynomial& coefficients, QuadComplex z);

}  // namespace lcnet
