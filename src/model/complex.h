// Complex numbers in extended precision for the network analysis, and the pairing of a value
// with its derivative with respect to angular frequency, from which group delay follows exactly.
// Every operation works in place on its first argument; the rounding of each step is part of
// the results, so the order of operations below is fixed.
#pragma once

#include <numbers>

namespace lcnet {

struct Complex {
  long double re = 0;
  long double im = 0;
};

inline constexpr Complex ComplexZero{};

// The reciprocal of an exact zero: no analysis ever divides by zero.
inline constexpr long double ReciprocalOfZero = 1e100L;

inline constexpr long double ExtendedPi = std::numbers::pi_v<long double>;
inline constexpr long double ExtendedTwoPi = 2 * ExtendedPi;

// A value and its slope d(value)/dw; the analysis pairs them by index in separate arrays.
struct SlopedComplex {
  Complex value;
  Complex slope;
};

long double CAbs(const Complex& z);
long double CAngle(const Complex& z);  // in [0, 2 pi)

// The operations below are small and called in the innermost loops of the analysis; they are
// inline so that one analysis runs without calls.
inline void CAdd(Complex& a, const Complex& b) {
  a.re += b.re;
  a.im += b.im;
}

inline void CSub(Complex& a, const Complex& b) {
  a.re -= b.re;
  a.im -= b.im;
}

// From the old values of a and b, also when both are the same number.
inline void CMul(Complex& a, const Complex& b) {
  const long double p = a.re;
  const long double q = a.im;
  const long double c = b.re;
  const long double d = b.im;
  a.re = p * c - q * d;
  a.im = q * c + p * d;
}

// 1/z; the reciprocal of (0, 0) is (1e100, 0).
inline void CRecip(Complex& z) {
  const long double p = z.re;
  const long double q = z.im;
  if (q == 0 && p == 0) {
    z = {ReciprocalOfZero, 0};
  } else if (q == 0) {
    z = {1 / p, 0};
  } else if (p == 0) {
    z = {0, -1 / q};
  } else {
    // p*p + q*q is never formed, so no intermediate overflows where the result is representable.
    z.re = 1 / ((q / p) * q + p);
    z.im = -1 / ((p / q) * p + q);
  }
}

// a * CRecip(copy of b), so dividing by an exact zero multiplies by (1e100, 0).
inline void CDiv(Complex& a, const Complex& b) {
  Complex r = b;
  CRecip(r);
  CMul(a, r);
}

inline void CNeg(Complex& z) {
  z.re = -z.re;
  z.im = -z.im;
}

inline void CSquare(Complex& z) {
  const long double p = z.re;
  const long double q = z.im;
  z.re = p * p - q * q;
  z.im = p * 2 * q;
}

// (x, s) becomes the pair of 1/x; the slope -s/x^2 is formed with the new x.
inline void SlopedRecip(Complex& x, Complex& s) {
  CRecip(x);
  Complex t = x;
  CSquare(t);
  CMul(s, t);
  CNeg(s);
}

// (x, s) becomes the sum of the pairs (x, s) and (y, t).
inline void SlopedAdd(Complex& x, const Complex& y, Complex& s, const Complex& t) {
  CAdd(x, y);
  CAdd(s, t);
}

}  // namespace lcnet
