#include "model/transient_terms.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "model/analysis_test_support.h"
#include "model/extended_trig.h"

namespace lcnet {
namespace {

using Values = std::array<long double, SpectrumSize>;

constexpr long double Unit = 0x1p-64L;  // the last place of the extended reals in [0.5, 1)

// The argument of term i as the kernels form it in the x87 unit.
long double KernelArgument(int i, float t, const Spectrum& s, float dw) {
  const float u = static_cast<float>((i + 0.5L) * dw);
  return static_cast<long double>(u) * t + s[i].phase;
}

// Every value within two units of ExtendedCos or ExtendedSin of the extended argument: an
// argument rounded otherwise than the x87 unit rounds it would be off by a unit of its own
// last place, which for these arguments is thousands of units of the value's.
void ExpectValuesOfTheKernelArguments(float t, const Spectrum& s, float dw) {
  for (const TermFunction function : {TermFunction::Cosine, TermFunction::Sine}) {
    Values values{};
    if (!VectorTermValues(function, t, s, dw, values)) GTEST_SKIP() << "no AVX2 and FMA";
    for (int i = 0; i < SpectrumSize; ++i) {
      const long double x = KernelArgument(i, t, s, dw);
      const long double expected =
          function == TermFunction::Sine ? ExtendedSin(x) : ExtendedCos(x);
      LCNET_EXPECT_NEAR_EXTENDED(values[i], expected, 2 * Unit) << "i " << i << " x " << x;
    }
  }
}

TEST(TransientTermsTest, RandomSpectraAndTimes) {
  std::mt19937_64 random(13);
  std::uniform_real_distribution<float> phase(-7, 7);
  std::uniform_real_distribution<float> turn(-1, 1);
  Spectrum s;
  for (int round = 0; round < 40; ++round) {
    for (SpectrumEntry& e : s) e = {1, phase(random)};
    const float dw = static_cast<float>(testing_support::LogUniform(random, 1e-2L, 1e9L));
    const float t = turn(random) * static_cast<float>(6.28318530717958647692L / dw);
    ExpectValuesOfTheKernelArguments(t, s, dw);
  }
}

// Arguments whose exact value lies halfway between two extended reals, and ones just below a
// power of two, where the last place of the result is half that of the double sum.
TEST(TransientTermsTest, TiesAndArgumentsJustBelowAPowerOfTwo) {
  Spectrum s;
  for (const float p : {1024.0f, -1024.0f, 1.0f, 0.0f}) {
    s.fill({1, p});
    // u_i t = (i + 0.5) 2^-53: halfway between the extended reals next to 1024.
    ExpectValuesOfTheKernelArguments(0x1p-27f, s, 0x1p-26f);
    // u_i t = -(i + 0.5) 2^-54 below 1024: halfway again, on the finer places below.
    ExpectValuesOfTheKernelArguments(-0x1p-28f, s, 0x1p-26f);
    ExpectValuesOfTheKernelArguments(0x1p-28f, s, 0x1p-26f);
  }
}

TEST(TransientTermsTest, RefusesArgumentsOutOfRange) {
  Spectrum s;
  s.fill({1, 0.5f});
  float sum = 0;
  Values values{};
  const float dw = 100;
  if (!VectorTermValues(TermFunction::Sine, 1e-3f, s, dw, values)) GTEST_SKIP() << "no AVX2";
  EXPECT_TRUE(VectorTermSum(TermFunction::Sine, 1e-3f, s, dw, sum));
  EXPECT_FALSE(VectorTermSum(TermFunction::Sine, 1e4f, s, dw, sum));  // u t up to 1.6e9
  EXPECT_FALSE(VectorTermSum(TermFunction::Cosine, std::nanf(""), s, dw, sum));
  EXPECT_FALSE(VectorTermSum(TermFunction::Cosine, HUGE_VALF, s, dw, sum));
  s[1600].phase = std::nanf("");
  EXPECT_FALSE(VectorTermSum(TermFunction::Cosine, 1e-3f, s, dw, sum));  // the padded last group
}

}  // namespace
}  // namespace lcnet
