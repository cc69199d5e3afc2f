/*
 * Holds the in-place complex operations to results worked out by hand, from the branches of the
 * reciprocal to the slope of an inductor's admittance. Rounded results get a tolerance built on
 * Ulp, while those that must come out exactly are compared for equality. The operations overwrite
 * their first argument, so each check starts from fresh operands or carries on from a result just
 * checked.
 */
#include "model/complex.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/analysis_test_support.h"

namespace lcnet {
namespace {

constexpr long double Ulp = 1e-18L;

TEST(ComplexTest, ReciprocalFollowsItsRules) {
  struct Case {
    Complex z, expected;
  };
  // The cases reach each branch of CRecip; the last, close to zero but not zero, must be inverted
  // and not replaced by 1e100.
  const Case cases[] = {
      {{0, 0}, {1e100L, 0}},
      {{2, 0}, {0.5L, 0}},
      {{0, 4}, {0, -0.25L}},
      {{3, 4}, {0.12L, -0.16L}},
      {{-1e-99L, 0}, {-1e99L, 0}},
  };
  for (const Case& c : cases) {
    Complex z = c.z;
    CRecip(z);
    // An expected zero gives a tolerance of zero, so that part must be exactly 0.
    LCNET_EXPECT_NEAR_EXTENDED(z.re, c.expected.re, std::fabs(c.expected.re) * Ulp) << c.z.re << " " << c.z.im;
    LCNET_EXPECT_NEAR_EXTENDED(z.im, c.expected.im, std::fabs(c.expected.im) * Ulp) << c.z.re << " " << c.z.im;
  }
}

TEST(ComplexTest, ReciprocalOfHugePartsDoesNotOverflow) {
  // p*p + q*q would be 2e6000, above the range of an 80-bit long double; the form used takes 1 /
  // (1 * 1e3000 + 1e3000) = 5e-3001.
  Complex z{1e3000L, 1e3000L};
  CRecip(z);
  LCNET_EXPECT_NEAR_EXTENDED(z.re / 5e-3001L, 1, Ulp);
  LCNET_EXPECT_NEAR_EXTENDED(z.im / -5e-3001L, 1, Ulp);
}

TEST(ComplexTest, ArithmeticInPlace) {
  Complex a{1, 2};
  CMul(a, Complex{3, 4});
  EXPECT_EQ(a.re, -5);
  EXPECT_EQ(a.im, 10);

  Complex square{3, 4};
  CSquare(square);
  EXPECT_EQ(square.re, -7);
  EXPECT_EQ(square.im, 24);

  Complex q{-5, 10};
  const Complex divisor{3, 4};
  CDiv(q, divisor);
  LCNET_EXPECT_NEAR_EXTENDED(q.re, 1, Ulp);
  LCNET_EXPECT_NEAR_EXTENDED(q.im, 2, Ulp);
  EXPECT_EQ(divisor.re, 3);

  Complex byZero{2, 3};
  CDiv(byZero, ComplexZero);
  EXPECT_EQ(byZero.re, 2 * 1e100L);
  EXPECT_EQ(byZero.im, 3 * 1e100L);

  Complex n{1, -2};
  CNeg(n);
  CAdd(n, Complex{0.5L, 0.5L});
  CSub(n, Complex{1, 1});
  EXPECT_EQ(n.re, -1.5L);
  EXPECT_EQ(n.im, 1.5L);

  EXPECT_EQ(CAbs(Complex{3, -4}), 5);
}

TEST(ComplexTest, AngleLiesInZeroToTwoPi) {
  const long double pi = ExtendedPi;
  struct Case {
    Complex z;
    long double expected;
  };
  const Case cases[] = {
      {{1, 0}, 0},           {{-1, 0}, pi},          {{1, -1}, 7 * pi / 4},
      {{-1, -1}, 5 * pi / 4}, {{-1, 1}, 3 * pi / 4},  {{1, 1}, pi / 4},
      {{1e-30L, 1}, pi / 2}, {{0, 1}, pi / 2},       {{0, -1}, 3 * pi / 2},
      {{-1e-30L, -1}, 3 * pi / 2},
  };
  for (const Case& c : cases) {
    const long double angle = CAngle(c.z);
    LCNET_EXPECT_NEAR_EXTENDED(angle, c.expected, 4 * Ulp) << c.z.re << " " << c.z.im;
    EXPECT_GE(angle, 0);
    EXPECT_LT(angle, 2 * pi);
  }
  // atan(-0.0 / 1) is -0.0, which the t < 0 test lets through; the final + 0.0L clears its sign.
  EXPECT_FALSE(std::signbit(CAngle(Complex{1, -0.0L})));
}

TEST(ComplexTest, SlopedRecipOfInductorGivesItsAdmittanceAndSlope) {
  const long double w = 2000;
  const long double l = 3e-3L;
  Complex x{0, w * l};
  Complex s{0, l};
  // With x = 6i the result is -i/6, and its slope -s/x^2 becomes +i * 0.003 / 36.
  SlopedRecip(x, s);
  EXPECT_EQ(x.re, 0);
  LCNET_EXPECT_NEAR_EXTENDED(x.im * (w * l), -1, Ulp);
  EXPECT_EQ(s.re, 0);
  LCNET_EXPECT_NEAR_EXTENDED(s.im / (l / ((w * l) * (w * l))), 1, Ulp);

  Complex sum = x;
  Complex slope = s;
  SlopedAdd(sum, Complex{1, 2}, slope, Complex{3, 4});
  EXPECT_EQ(sum.re, 1);
  EXPECT_EQ(slope.im, s.im + 4);
}

}  // namespace
}  // namespace lcnet
