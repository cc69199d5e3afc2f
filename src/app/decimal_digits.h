// The 17 significant decimal digits of an extended real, rounded to nearest with ties to even,
// decided exactly in integer arithmetic: the binary value m * 2^q is scaled by a power of ten
// as a product (or quotient) of integers, so no rounding of the scaling can blur which side of
// a half the value lies on.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

namespace lcnet {

constexpr int SignificantDigits = 17;

struct DecimalDigits {
  std::uint64_t digits = 0;  // in [10^16, 10^17)
  int exponent = 0;          // |x| = 0.digits... * 10^(exponent + 1), as %e shows it
};

// The fields of an x87 extended real as they lie in memory.
struct ExtendedFields {
  std::uint64_t mantissa = 0;  // the integer bit included
  std::uint16_t signAndExponent = 0;
};

inline ExtendedFields FieldsOf(const long double& x) {
  static_assert(sizeof(long double) >= 10);
  ExtendedFields fields;
  std::memcpy(&fields.mantissa, &x, sizeof fields.mantissa);
  std::memcpy(&fields.signAndExponent, reinterpret_cast<const char*>(&x) + sizeof fields.mantissa,
              sizeof fields.signAndExponent);
  return fields;
}

// For a finite value whose mantissa bits are not all zero; the sign is ignored.
DecimalDigits SeventeenDigits(long double x);
DecimalDigits SeventeenDigits(ExtendedFields x);

namespace detail {

// 5^p shifted up until its top bit is set, and by how much, for p from 0 to 27 (5^27 is the
// largest power of five below 2^63).
struct AlignedPowerOfFive {
  std::uint64_t factor;
  int shift;
};

inline constexpr auto AlignedPowersOfFive = [] {
  std::array<AlignedPowerOfFive, 28> powers{};
  std::uint64_t power = 1;
  for (auto& p : powers) {
    int shift = 0;
    while ((power << shift) >> 63 == 0) ++shift;
    p = {power << shift, shift};
    power *= 5;
  }
  return powers;
}();

// floor(m * f / 2^(64 + r)) and whether the rest rounds it up, to nearest with ties to even;
// r from 1 to 63.
inline std::uint64_t RoundedTop(std::uint64_t m, std::uint64_t f, int r) {
  const unsigned __int128 product = static_cast<unsigned __int128>(m) * f;
  const auto high = static_cast<std::uint64_t>(product >> 64);
  const auto low = static_cast<std::uint64_t>(product);
  const std::uint64_t whole = high >> r;
  // The fraction's bits above the low word, doubled, with a sticky bit for the low word; an
  // odd digit's tie pushes it over 2^r, the doubled half.
  const std::uint64_t fraction = ((high & ((std::uint64_t{1} << r) - 1)) << 1) | (low != 0);
  return whole + (fraction + (whole & 1) > (std::uint64_t{1} << r));
}

}  // namespace detail

// The same digits for the magnitudes of everyday results, about 1.5e-11 to 1.8e16, in one step
// that is exact by construction; false for any other value, which SeventeenDigits takes.
//
// |x| = m * 2^(e-63) with m in [2^63, 2^64) lies in [2^e, 2^(e+1)), and k = floor(e log10 2)
// (the 41-bit fixed-point log10 2 gives it exactly for |e| < 200) has 10^k <= |x| < 2 * 10^(k+1).
// So y = |x| * 10^(16-k) lies in [10^16, 2 * 10^17), and when it reaches 10^17 the value
// |x| * 10^(15-k) lies in [10^16, 2 * 10^16). Either is m * 5^p * 2^(e-63+p) with p = 16-k or
// 15-k; with 5^p = f * 2^-z (f the aligned power) that is m * f / 2^(64+r), r = z - 1 - e - p.
// For p from 1 to 27 (e from -36 to 53) r lies between 6 and 13, so the 128-bit product m * f
// holds the value with every bit: its integer part and the bits below say exactly how it
// rounds.
inline bool ShortSeventeenDigits(ExtendedFields x, DecimalDigits& out) {
  const std::uint64_t m = x.mantissa;
  const int e = (x.signAndExponent & 0x7FFF) - 16383;
  const int k = static_cast<int>((std::int64_t{e} * 661971961083LL) >> 41);
  const int p = 16 - k;
  // Subnormals, zeros, infinities and encodings no arithmetic makes have no top bit or no p here.
  if ((m >> 63) == 0 || p < 1 || p > 27) return false;
  const detail::AlignedPowerOfFive nearer = detail::AlignedPowersOfFive[p];
  const detail::AlignedPowerOfFive coarser = detail::AlignedPowersOfFive[p - 1];
  const int nearerShift = nearer.shift - 1 - e - p;
  const std::uint64_t nearerWhole =
      static_cast<std::uint64_t>((static_cast<unsigned __int128>(m) * nearer.factor) >> 64) >> nearerShift;
  const bool tooLong = nearerWhole >= 100000000000000000u;
  const std::uint64_t digits = tooLong ? detail::RoundedTop(m, coarser.factor, coarser.shift - e - p)
                                       : detail::RoundedTop(m, nearer.factor, nearerShift);
  const bool carried = digits == 100000000000000000u;
  out.digits = carried ? 10000000000000000u : digits;
  out.exponent = k + tooLong + carried;
  return true;
}

}  // namespace lcnet
