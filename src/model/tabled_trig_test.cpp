#include "model/tabled_trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "model/analysis_test_support.h"

namespace lcnet {
namespace {

constexpr long double Unit = 0x1p-64L;  // the last place of the extended reals in [0.5, 1)
constexpr long double StepAngle = 3.14159265358979323846264338327950288L / 256;

// Within two units of the library functions, or of the last place where the value is small:
// what matters to a kernel is the error against the terms it sums, not against the value.
void ExpectCloseToLibrary(long double x) {
  const long double cosTolerance = 2 * Unit * std::fmax(2 * std::fabs(std::cos(x)), 1e-3L);
  const long double sinTolerance = 2 * Unit * std::fmax(2 * std::fabs(std::sin(x)), 1e-3L);
  LCNET_EXPECT_NEAR_EXTENDED(TabledCos(x), std::cos(x), cosTolerance) << x;
  LCNET_EXPECT_NEAR_EXTENDED(TabledSin(x), std::sin(x), sinTolerance) << x;
}

TEST(TabledTrigTest, AgreesWithTheLibraryOverTheKernelRange) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> exponent(-12, 8);
  std::bernoulli_distribution negative(0.5);
  for (int i = 0; i < 200000; ++i) {
    const long double x = std::pow(10.0L, static_cast<long double>(exponent(random)));
    ExpectCloseToLibrary(negative(random) ? -x : x);
  }
}

// The arguments of the kernels: a single frequency times a single time plus a single phase.
TEST(TabledTrigTest, AgreesWithTheTermByTermFunctionsOnKernelArguments) {
  std::mt19937_64 random(9);
  std::uniform_real_distribution<float> cell(0.5f, 1600.5f);
  std::uniform_real_distribution<float> turn(0, 1);
  std::uniform_real_distribution<float> phase(-7, 7);
  for (int i = 0; i < 200000; ++i) {
    const float dw = static_cast<float>(testing_support::LogUniform(random, 1, 1e9L));
    const float u = cell(random) * dw;
    const float t = turn(random) * static_cast<float>(2 * 3.14159265358979323846L / dw);
    const long double x = static_cast<long double>(u) * t + phase(random);
    LCNET_EXPECT_NEAR_EXTENDED(TabledCos(x), ExtendedCos(x), 3 * Unit) << x;
    LCNET_EXPECT_NEAR_EXTENDED(TabledSin(x), ExtendedSin(x), 3 * Unit) << x;
  }
}

// Where the step number changes, and the table entries themselves at exact multiples.
TEST(TabledTrigTest, AtAndBetweenTheTableSteps) {
  for (const long double n : {0.0L, 1.0L, 63.0L, 128.0L, 255.0L, 256.0L, 511.0L, 512.0L,
                              100001.0L, -3.0L, -700.0L}) {
    for (const long double offset : {0.0L, 1e-15L, -2e-9L, 0.49L, -0.49L, 0.5L, -0.5L, 0.51L}) {
      ExpectCloseToLibrary((n + offset) * StepAngle);
    }
  }
}

TEST(TabledTrigTest, TableHoldsTheNearestExtendedReals) {
  namespace d = tabled_trig_detail;
  for (int n = 0; n < d::TableSize; ++n) {
    const d::TableEntry& e = d::TurnTable[n];
    const long double sin = static_cast<long double>(e.sinHigh) + e.sinLow;
    const long double cos = static_cast<long double>(e.cosHigh) + e.cosLow;
    // The library at the extended real a nearest n pi / 256, moved by the distance to it.
    const long double a = n * StepAngle;
    const long double stepSum = static_cast<long double>(d::Step1) + d::Step2;  // exact
    const long double delta = (a - n * stepSum) - n * static_cast<long double>(d::Step3);
    LCNET_EXPECT_NEAR_EXTENDED(sin, std::sin(a) - delta * std::cos(a), 1.5L * Unit) << n;
    LCNET_EXPECT_NEAR_EXTENDED(cos, std::cos(a) + delta * std::sin(a), 1.5L * Unit) << n;
    EXPECT_LE(std::fabs(e.sinLow), std::fabs(e.sinHigh) * 0x1p-53) << n;
    EXPECT_LE(std::fabs(e.cosLow), std::fabs(e.cosHigh) * 0x1p-53) << n;
  }
}

TEST(TabledTrigTest, BeyondTheReductionLimitAndNotANumber) {
  for (const long double x : {0x1p30L, -0x1p31L, 1e12L, HUGE_VALL}) {
    EXPECT_EQ(std::isnan(TabledCos(x)), std::isnan(std::cos(x))) << x;
    if (!std::isnan(std::cos(x))) {
      EXPECT_EQ(TabledCos(x), std::cos(x)) << x;
      EXPECT_EQ(TabledSin(x), std::sin(x)) << x;
    }
  }
  EXPECT_TRUE(std::isnan(TabledSin(std::nanl(""))));
  EXPECT_TRUE(std::isnan(TabledCos(-HUGE_VALL)));
}

}  // namespace
}  // namespace lcnet
