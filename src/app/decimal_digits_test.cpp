#include "app/decimal_digits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace lcnet {
namespace {

// Values whose decimal expansions are known exactly: short binary fractions, ties of the
// seventeenth digit (to the even digit) and the ends of the extended range.
TEST(SeventeenDigits, RoundsTheExactValueToNearestWithTiesToEven) {
  struct Case {
    long double x;
    std::uint64_t digits;
    int exponent;
  };
  const Case cases[] = {
      {1, 10000000000000000, 0},
      {0.5L, 50000000000000000, -1},
      {-0.375L, 37500000000000000, -1},
      {1024, 10240000000000000, 3},
      {1234567890123456.25L, 12345678901234562, 15},  // a tie: 2 is even
      {1234567890123456.75L, 12345678901234568, 15},  // a tie: 7 goes up to 8
      {12345678901234566.5L, 12345678901234566, 16},
      {12345678901234567.5L, 12345678901234568, 16},
      {99999999999999999.5L, 10000000000000000, 17},  // rounds up into the next decade
      {std::ldexp(1.0L, 100), 12676506002282294, 30},  // 2^100 = 1267650600228229401496703205376
      {std::ldexp(1.0L, -20), 95367431640625000, -7},  // 2^-20 = 9.5367431640625e-7
      {std::numeric_limits<long double>::max(), 11897314953572318, 4932},
      {std::numeric_limits<long double>::min(), 33621031431120935, -4932},
      {std::numeric_limits<long double>::denorm_min(), 36451995318824746, -4951},
  };
  for (const Case& c : cases) {
    const DecimalDigits d = SeventeenDigits(c.x);
    EXPECT_EQ(d.digits, c.digits) << static_cast<double>(c.x);
    EXPECT_EQ(d.exponent, c.exponent) << static_cast<double>(c.x);
  }
}

// The neighbours of a tie fall to either side of it.
TEST(SeventeenDigits, TheNeighboursOfATieRoundAway) {
  const long double tie = 1234567890123456.25L;
  EXPECT_EQ(SeventeenDigits(std::nextafter(tie, 0.0L)).digits, 12345678901234562u);
  EXPECT_EQ(SeventeenDigits(std::nextafter(tie, 2 * tie)).digits, 12345678901234563u);
}

// The one-product path takes exactly the magnitudes its bounds allow, 2^-36 up to below
// 2^54, and there gives the digits of the general scaling, ties included.
TEST(ShortSeventeenDigits, CoversItsRangeWithTheDigitsOfTheGeneralScaling) {
  struct Case {
    long double x;
    bool taken;
  };
  const long double lowest = std::ldexp(1.0L, -36);
  const long double beyond = std::ldexp(1.0L, 54);
  const Case cases[] = {
      {lowest, true},
      {std::nextafter(lowest, 0.0L), false},
      {std::nextafter(beyond, 0.0L), true},
      {beyond, false},
      {1234567890123456.25L, true},
      {99999999999999999.5L / 8, true},
      {0.1L, true},
      {0, false},
      {std::numeric_limits<long double>::infinity(), false},
      {std::numeric_limits<long double>::denorm_min(), false},
  };
  for (const Case& c : cases) {
    DecimalDigits shortDigits;
    EXPECT_EQ(ShortSeventeenDigits(FieldsOf(c.x), shortDigits), c.taken) << static_cast<double>(c.x);
    if (!c.taken) continue;
    const DecimalDigits general = SeventeenDigits(c.x);
    EXPECT_EQ(shortDigits.digits, general.digits) << static_cast<double>(c.x);
    EXPECT_EQ(shortDigits.exponent, general.exponent) << static_cast<double>(c.x);
  }
}

}  // namespace
}  // namespace lcnet
