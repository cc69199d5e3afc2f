#include "model/extended_trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "model/analysis_test_support.h"

namespace lcnet {
namespace {

// Within a few units in the last place of the library functions, measured against the
// larger of the result and a floor, since near a zero of the function the library itself is
// exact only to its own last place there.
void ExpectCloseToLibrary(long double x) {
  const long double unit = 0x1p-63L;
  LCNET_EXPECT_NEAR_EXTENDED(ExtendedCos(x), std::cos(x), 3 * unit * std::fmax(std::fabs(std::cos(x)), 1e-3L)) << x;
  LCNET_EXPECT_NEAR_EXTENDED(ExtendedSin(x), std::sin(x), 3 * unit * std::fmax(std::fabs(std::sin(x)), 1e-3L)) << x;
}

TEST(ExtendedTrigTest, AgreesWithTheLibraryOverTheKernelRange) {
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> exponent(-12, 8);
  std::bernoulli_distribution negative(0.5);
  for (int i = 0; i < 200000; ++i) {
    const long double x = std::pow(10.0L, static_cast<long double>(exponent(random)));
    ExpectCloseToLibrary(negative(random) ? -x : x);
  }
}

TEST(ExtendedTrigTest, NearMultiplesOfHalfPiAndBeyondTheReductionLimit) {
  const long double halfPi = 1.57079632679489661923132169163975144L;
  for (const long double n : {1.0L, 2.0L, 3.0L, 4.0L, 1001.0L, 123456.0L}) {
    for (const long double offset : {0.0L, 1e-12L, -3e-9L, 0.785L, -0.785L}) {
      ExpectCloseToLibrary(n * halfPi + offset);
    }
  }
  for (const long double x : {0x1p30L, -0x1p31L, 1e12L, 0.0L}) {
    EXPECT_EQ(ExtendedCos(x), std::cos(x)) << x;
    EXPECT_EQ(ExtendedSin(x), std::sin(x)) << x;
  }
}

}  // namespace
}  // namespace lcnet
