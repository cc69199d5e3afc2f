// Cosine and sine of extended reals from a table of a full turn, for the transient kernels:
// as accurate as ExtendedCos and ExtendedSin (a unit or two in the last place of the extended
// type) and several times faster. Those reduce to a quarter turn, then branch on the
// quadrant, which the processor cannot predict for the arguments of a kernel, and convert the
// quadrant number to an integer, which switches the rounding mode of the x87 unit twice; here
// the step number lies in the bits of a double, its table entry holds the quadrant, and the
// polynomials of the small remainder go to double precision where their terms are small
// enough for it. Arguments at or beyond the reduction limit go to the library, as there.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "model/extended_trig.h"

namespace lcnet {
namespace tabled_trig_detail {

inline constexpr int StepsPerQuadrant = 128;
inline constexpr int TableSize = 4 * StepsPerQuadrant;  // a full turn

// The table step pi / 256 in three parts; the first two carry 26 bits each, so that n times
// them is exact in the extended type for every step number n below the reduction limit
// (37 bits), and the three together are good to 2^-110 of the step.
inline constexpr double Step1 = 0x3243f6bp-32;
inline constexpr double Step2 = -0x3bbd2e8p-59;
inline constexpr double Step3 = 0x11a62633145c07p-113;
inline constexpr double StepsPerRadian = 0x1.45f306dc9c883p+6;  // 256 / pi
// Adding and removing 1.5 * 2^52 rounds a double to an integer, which then fills the low bits
// of its significand.
inline constexpr double RoundingShift = 0x1.8p52;

// Each value as the sum of two doubles, which the x87 unit adds to the extended real nearest
// the value.
struct TableEntry {
  double sinHigh;
  double sinLow;
  double cosHigh;
  double cosLow;
};

using Table = std::array<TableEntry, TableSize>;

// In quadruple precision: the Taylor series of the first quadrant, the other three by symmetry.
constexpr Table BuildTurnTable() {
  constexpr __float128 Pi = static_cast<__float128>(extended_trig_detail::HalfPi1) * 2 +
                            static_cast<__float128>(extended_trig_detail::HalfPi2) * 2 +
                            static_cast<__float128>(extended_trig_detail::HalfPi3) * 2;
  const auto split = [](__float128 v, double& high, double& low) {
    high = static_cast<double>(v);
    low = static_cast<double>(v - high);
  };
  Table table{};
  for (int m = 0; m < StepsPerQuadrant; ++m) {
    const __float128 a = Pi * m / (2 * StepsPerQuadrant);
    __float128 sin = 0, cos = 0, power = 1;  // power = a^k / k!
    for (int k = 0; k < 40; ++k) {
      const __float128 signedPower = k / 2 % 2 == 0 ? power : -power;
      (k % 2 == 0 ? cos : sin) += signedPower;
      power = power * a / (k + 1);
    }
    const __float128 values[4][2] = {{sin, cos}, {cos, -sin}, {-sin, -cos}, {-cos, sin}};
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
      TableEntry& entry = table[m + quadrant * StepsPerQuadrant];
      split(values[quadrant][0], entry.sinHigh, entry.sinLow);
      split(values[quadrant][1], entry.cosHigh, entry.cosLow);
    }
  }
  return table;
}

inline constexpr Table TurnTable = BuildTurnTable();

// x = n pi / 256 + r, |r| <= pi / 512 (about), with sin r - r and cos r - 1. Those two lie
// below 4e-8 and 2e-5, so that double precision keeps them to 1e-23 and 5e-21; the dropped
// Taylor terms lie below 1e-22.
struct Reduced {
  const TableEntry* entry;
  long double r;
  double sinMinusR;
  double cosMinusOne;
};

inline Reduced Reduce(long double x) {
  const double shifted = static_cast<double>(x) * StepsPerRadian + RoundingShift;
  std::uint64_t bits = 0;
  std::memcpy(&bits, &shifted, sizeof bits);
  const long double n = shifted - RoundingShift;
  const long double r = ((x - n * Step1) - n * Step2) - n * Step3;
  const double rd = static_cast<double>(r);
  const double z = rd * rd;
  return {&TurnTable[bits & (TableSize - 1)], r,
          rd * z * (-1.0 / 6 + z * (1.0 / 120 - z * (1.0 / 5040))),
          z * (-0.5 + z * (1.0 / 24 - z * (1.0 / 720)))};
}

}  // namespace tabled_trig_detail

inline long double TabledCos(long double x) {
  namespace d = tabled_trig_detail;
  if (!(std::fabs(x) < extended_trig_detail::ReducedLimit)) return std::cos(x);
  const d::Reduced reduced = d::Reduce(x);
  const d::TableEntry& e = *reduced.entry;
  const double small = e.cosHigh * reduced.cosMinusOne - e.sinHigh * reduced.sinMinusR;
  const long double sin = static_cast<long double>(e.sinHigh) + e.sinLow;
  const long double cos = static_cast<long double>(e.cosHigh) + e.cosLow;
  return cos + (small - sin * reduced.r);
}

inline long double TabledSin(long double x) {
  namespace d = tabled_trig_detail;
  if (!(std::fabs(x) < extended_trig_detail::ReducedLimit)) return std::sin(x);
  const d::Reduced reduced = d::Reduce(x);
  const d::TableEntry& e = *reduced.entry;
  const double small = e.cosHigh * reduced.sinMinusR + e.sinHigh * reduced.cosMinusOne;
  const long double sin = static_cast<long double>(e.sinHigh) + e.sinLow;
  const long double cos = static_cast<long double>(e.cosHigh) + e.cosLow;
  return sin + (cos * reduced.r + small);
}

}  // namespace lcnet
