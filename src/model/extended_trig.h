// Cosine and sine of extended reals by a reduction to a quarter turn and Taylor polynomials,
// accurate to about one unit in the last place of the extended type, like the library
// functions; other arguments go to the library. The transient kernels once formed every term
// with these; they now use the faster table of tabled_trig.h, which takes its constants from
// here, and their tests hold each term to these.
#pragma once

#include <cmath>
#include <cstdint>

namespace lcnet {
namespace extended_trig_detail {

// pi/2 in three parts: the first two carry 32 bits each, so that n times them is exact for
// the quadrant numbers used here, and the reduction loses nothing where x is near n pi/2.
inline constexpr long double HalfPi1 = 0xc90fdaa2p-31L;
inline constexpr long double HalfPi2 = 0x85a308d3p-65L;
inline constexpr long double HalfPi3 = 0x98cc51701b839a25p-132L;
inline constexpr long double TwoOverPi = 0.636619772367581343075535053490057448L;
inline constexpr long double ReducedLimit = 0x1p30L;
// Adding and removing 1.5 * 2^63 rounds an extended real to an integer.
inline constexpr long double RoundingShift = 0x1.8p63L;

constexpr long double InverseFactorial(int n) {
  long double f = 1;
  for (int k = 2; k <= n; ++k) f *= k;  // exact in the extended type up to n = 25
  return 1 / f;
}

// Taylor polynomials on |r| <= pi/4 (plus a rounding margin); the dropped terms lie below
// 1e-23 relative.
inline long double CosReduced(long double r) {
  const long double z = r * r;
  long double p = -InverseFactorial(20);
  p = p * z + InverseFactorial(18);
  p = p * z - InverseFactorial(16);
  p = p * z + InverseFactorial(14);
  p = p * z - InverseFactorial(12);
  p = p * z + InverseFactorial(10);
  p = p * z - InverseFactorial(8);
  p = p * z + InverseFactorial(6);
  p = p * z - InverseFactorial(4);
  p = p * z + InverseFactorial(2);
  return 1 - z * p;
}

inline long double SinReduced(long double r) {
  const long double z = r * r;
  long double p = -InverseFactorial(21);
  p = p * z + InverseFactorial(19);
  p = p * z - InverseFactorial(17);
  p = p * z + InverseFactorial(15);
  p = p * z - InverseFactorial(13);
  p = p * z + InverseFactorial(11);
  p = p * z - InverseFactorial(9);
  p = p * z + InverseFactorial(7);
  p = p * z - InverseFactorial(5);
  p = p * z + InverseFactorial(3);
  return r - r * z * p;
}

// x = n pi/2 + r with |r| <= pi/4 (about); returns r and the quadrant n mod 4.
inline long double Reduce(long double x, int& quadrant) {
  const long double n = (x * TwoOverPi + RoundingShift) - RoundingShift;
  quadrant = static_cast<int>(static_cast<std::int64_t>(n) & 3);
  return ((x - n * HalfPi1) - n * HalfPi2) - n * HalfPi3;
}

}  // namespace extended_trig_detail

inline long double ExtendedCos(long double x) {
  namespace d = extended_trig_detail;
  if (!(std::fabs(x) < d::ReducedLimit)) return std::cos(x);
  int quadrant = 0;
  const long double r = d::Reduce(x, quadrant);
  switch (quadrant) {
    case 0: return d::CosReduced(r);
    case 1: return -d::SinReduced(r);
    case 2: return -d::CosReduced(r);
    default: return d::SinReduced(r);
  }
}

inline long double ExtendedSin(long double x) {
  namespace d = extended_trig_detail;
  if (!(std::fabs(x) < d::ReducedLimit)) return std::sin(x);
  int quadrant = 0;
  const long double r = d::Reduce(x, quadrant);
  switch (quadrant) {
    case 0: return d::SinReduced(r);
    case 1: return d::CosReduced(r);
    case 2: return -d::SinReduced(r);
    default: return -d::CosReduced(r);
  }
}

}  // namespace lcnet
