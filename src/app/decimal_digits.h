// The 17 significant decimal digits of an extended real, rounded to nearest with ties to even,
// decided exactly in integer arithmetic: the binary value m * 2^q is scaled by a power of ten
// as a product (or quotient) of integers, so no rounding of the scaling can blur which side of
// a half the value lies on.
#pragma once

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

inline ExtendedFields FieldsOf(long double x) {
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

}  // namespace lcnet
