// The 113-bit reals of the synthesis steps whose digits long double cannot keep: the roots of
// polynomials of high degree and the removal of one element after another from an immittance.
// GCC's __float128 does the arithmetic in software (libgcc); the few functions needed beyond
// it are built here from that arithmetic, so nothing else is linked.
#pragma once

#include <cmath>
#include <vector>

namespace lcnet {

using QuadReal = __float128;

inline QuadReal QuadAbs(QuadReal x) { return x < 0 ? -x : x; }

inline QuadReal QuadSqrt(QuadReal x) {
  if (!(x > 0)) return 0;
  QuadReal y = std::sqrt(static_cast<long double>(x));
  for (int i = 0; i < 3; ++i) y = (y + x / y) / 2;
  return y;
}

struct QuadComplex {
  QuadReal re = 0;
  QuadReal im = 0;
};

inline QuadComplex operator+(QuadComplex a, QuadComplex b) { return {a.re + b.re, a.im + b.im}; }
inline QuadComplex operator-(QuadComplex a, QuadComplex b) { return {a.re - b.re, a.im - b.im}; }
inline QuadComplex operator*(QuadComplex a, QuadComplex b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
inline QuadComplex operator/(QuadComplex a, QuadComplex b) {
  // Scaled by the larger part of b, so that no square overflows or underflows.
  if (QuadAbs(b.re) >= QuadAbs(b.im)) {
    const QuadReal r = b.im / b.re, d = b.re + b.im * r;
    return {(a.re + a.im * r) / d, (a.im - a.re * r) / d};
  }
  const QuadReal r = b.re / b.im, d = b.re * r + b.im;
  return {(a.re * r + a.im) / d, (a.im * r - a.re) / d};
}
inline QuadReal QuadNorm(QuadComplex a) { return QuadSqrt(a.re * a.re + a.im * a.im); }

// The square root with a real part of zero or more.
inline QuadComplex QuadComplexSqrt(QuadComplex z) {
  const QuadReal m = QuadNorm(z);
  if (m == 0) return {};
  if (z.re >= 0) {
    const QuadReal t = QuadSqrt((m + z.re) / 2);
    return {t, z.im / (2 * t)};
  }
  const QuadReal t = QuadSqrt((m - z.re) / 2);
  return {QuadAbs(z.im) / (2 * t), z.im < 0 ? -t : t};
}

// A polynomial by its coefficients, the constant first.
using QuadPolynomial = std::vector<QuadReal>;

}  // namespace lcnet
