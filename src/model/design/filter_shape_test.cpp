// The designed ladders, analysed by the program itself, against the formulas of their families.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/design/design_test_support.h"
#include "model/design/quad_real.h"

namespace lcnet {
namespace {

using namespace testing_support;

// One design to sweep. The Butterworth rows leave rippleDb at 0, since the formula chosen for them
// takes no ripple.
struct ShapeCase {
  FilterFamily family;
  int order;
  long double rippleDb;
  long double routRatio;  // 0: the load the design needs
  bool seriesFirst;
};

// Test names may hold only letters, digits and underscores, so the load is written in whole
// hundredths: 3 gives rout300. The ripple is not part of the name; two rows that differ in nothing
// else would clash, and GoogleTest refuses duplicate names.
std::string ShapeName(const ::testing::TestParamInfo<ShapeCase>& info) {
  const ShapeCase& c = info.param;
  return std::string(FamilyName(c.family)) + "_order" + std::to_string(c.order) + "_rout" +
         std::to_string(static_cast<int>(c.routRatio * 100)) + (c.seriesFirst ? "_series" : "_shunt");
}

class AllPoleShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// Loss referred to the direct connection: the family's formula, less the ripple at zero
// frequency for an even-order Chebyshev, whose full ripple stands there.
TEST_P(AllPoleShapeTest, LossFollowsTheFormulaOverASweep) {
  const ShapeCase& c = GetParam();
  FilterRequest request = UnitLowpass(c.family, c.order, c.rippleDb);
  if (c.routRatio != 0) request.rout = c.routRatio;
  request.seriesFirst = c.seriesFirst;
  const FilterDesign design = MustDesign(request);
  const bool evenChebyshev = c.family == FilterFamily::Chebyshev && c.order % 2 == 0;
  const long double offset = evenChebyshev ? 10 * std::log10(1 + RippleFactorSquaredOf(c.rippleDb)) : 0;
  // An integer counter puts the pass-band edge w = 1 exactly on the sweep, at i = 200, with no
  // error built up from adding steps.
  for (int i = 0; i <= 300; ++i) {
    const long double w = i / 200.0L;  // 0 to 1.5 rad/s
    const long double formula = (c.family == FilterFamily::Butterworth ? ButterworthLossDb(c.order, w)
                                                                        : ChebyshevLossDb(c.order, c.rippleDb, w)) -
                                offset;
    const long double loss = DesignLossDb(design.ladder, w / TwoPiHz);
    // The tolerance is 1e-9 dB up to a loss of 1 dB and relative above it. Butterworth order 99 at
    // w = 1.5 has about 349 dB and may be off by 3.5e-7 dB. The floor of 1 is also needed because
    // the offset makes the formula zero or negative in an even Chebyshev pass band.
    EXPECT_LE(std::fabs(loss - formula), 1e-9L * std::max(1.0L, formula)) << "w " << static_cast<double>(w);
  }
}

// The rows mix odd and even orders, both kinds of first arm and loads on either side of 1. Orders
// 98 and 99 give rounding the longest ladders to build up in.
INSTANTIATE_TEST_SUITE_P(
    Families, AllPoleShapeTest,
    ::testing::Values(ShapeCase{FilterFamily::Butterworth, 1, 0, 0, false},
                      ShapeCase{FilterFamily::Butterworth, 4, 0, 0, true},
                      ShapeCase{FilterFamily::Butterworth, 5, 0, 3, false},
                      ShapeCase{FilterFamily::Butterworth, 6, 0, 0.4L, false},
                      ShapeCase{FilterFamily::Butterworth, 99, 0, 0, false},
                      ShapeCase{FilterFamily::Butterworth, 98, 0, 2, true},
                      ShapeCase{FilterFamily::Chebyshev, 1, 0.5L, 0, false},
                      ShapeCase{FilterFamily::Chebyshev, 4, 0.1L, 0, false},
                      ShapeCase{FilterFamily::Chebyshev, 4, 0.1L, 0, true},
                      ShapeCase{FilterFamily::Chebyshev, 4, 0.1L, 0.25L, false},
                      ShapeCase{FilterFamily::Chebyshev, 5, 1, 0.3L, true},
                      ShapeCase{FilterFamily::Chebyshev, 7, 3, 5, false},
                      ShapeCase{FilterFamily::Chebyshev, 98, 0.01L, 0, false},
                      ShapeCase{FilterFamily::Chebyshev, 99, 0.5L, 0, false},
                      ShapeCase{FilterFamily::Chebyshev, 99, 0.1L, 4, true}),
    ShapeName);

// theta_n(s) of the reverse Bessel polynomial, in long double from its factorials, and its
// 3 dB point by bisection: the reference of the Bessel designs.
long double BesselReferenceLossDb(int n, long double w) {
  std::vector<long double> a(static_cast<std::size_t>(n) + 1);
  // a[k] = (2n-k)! / (2^(n-k) k! (n-k)!), each factorial taken as tgamma of one more. For n = 2
  // this gives 3, 3, 1, that is s^2 + 3s + 3.
  for (int k = 0; k <= n; ++k)
    a[static_cast<std::size_t>(k)] = std::tgamma(2.0L * n - k + 1) /
                                     (std::pow(2.0L, n - k) * std::tgamma(k + 1.0L) * std::tgamma(n - k + 1.0L));
  // Power loss ratio |theta(jx)|^2 / theta(0)^2, which is 1 at x = 0. Horner's step multiplies by
  // jx, so the old real part moves to the imaginary one; both new parts must be computed before
  // either is overwritten.
  const auto ratio = [&a, n](long double x) {
    long double re = 0, im = 0;  // theta(jx)
    for (int k = n; k >= 0; --k) {
      const long double nre = -im * x + a[static_cast<std::size_t>(k)], nim = re * x;
      re = nre;
      im = nim;
    }
    return (re * re + im * im) / (a[0] * a[0]);
  };
  // The ratio rises with x, so low stays below the 3 dB point and high at or above it. The start
  // of 64 must exceed that point for each order tested; for n = 2 it is about 1.36. 200 halvings
  // go past the precision of long double.
  long double low = 0, high = 64;
  for (int i = 0; i < 200; ++i) {
    const long double mid = (low + high) / 2;
    (ratio(mid) < 2 ? low : high) = mid;
  }
  // Scaling w by the point found puts a loss of 10 log10(2), about 3.01 dB, at w = 1.
  return 10 * std::log10(ratio(w * (low + high) / 2));
}

class BesselShapeTest : public ::testing::TestWithParam<int> {};

TEST_P(BesselShapeTest, LossIsThatOfTheReverseBesselPolynomial) {
  const int n = GetParam();
  // The reference does not depend on the load, so a matched and an unequal load must both give the
  // same curve.
  for (const long double rout : {1.0L, n % 2 == 0 ? 0.5L : 2.5L}) {
    FilterRequest request = UnitLowpass(FilterFamily::Bessel, n);
    request.rout = rout;
    const FilterDesign design = MustDesign(request);
    for (int i = 0; i <= 200; ++i) {
      const long double w = i / 50.0L;
      const long double reference = BesselReferenceLossDb(n, w);
      EXPECT_LE(std::fabs(DesignLossDb(design.ladder, w / TwoPiHz) - reference), 1e-9L * std::max(1.0L, reference))
          << "w " << static_cast<double>(w) << " rout " << static_cast<double>(rout);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Orders, BesselShapeTest, ::testing::Values(1, 2, 3, 5, 8, 10, 15, 18, 19));

}  // namespace
}  // namespace lcnet
