// Elliptic designs through the program's own analysis: the ripple, the stopband loss of the
// degree equation, equal in both bands, up to the highest order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "model/design/design_test_support.h"
#include "model/design/jacobi_elliptic.h"

namespace lcnet {
namespace {

using namespace testing_support;

// The extreme of f near w by golden sections within [low, high].
long double Refine(const std::function<long double(long double)>& f, long double low, long double high, bool largest) {
  const long double ratio = 0.6180339887498948482L;
  for (int i = 0; i < 120; ++i) {
    const long double a = high - ratio * (high - low), b = low + ratio * (high - low);
    const bool keepLow = largest ? f(a) > f(b) : f(a) < f(b);
    (keepLow ? high : low) = keepLow ? b : a;
  }
  return f((low + high) / 2);
}

// The extreme of f over a sweep of points, refined around the best of them.
long double Extreme(const std::function<long double(long double)>& f, const std::vector<long double>& points, bool largest) {
  std::size_t best = 0;
  long double value = f(points[0]);
  for (std::size_t i = 1; i < points.size(); ++i) {
    const long double v = f(points[i]);
    if (largest ? v > value : v < value) {
      value = v;
      best = i;
    }
  }
  const long double refined =
      Refine(f, points[best == 0 ? 0 : best - 1], points[std::min(best + 1, points.size() - 1)], largest);
  return largest ? std::max(value, refined) : std::min(value, refined);
}

// k1 by the product of sn^4 at the odd multiples of K/n, another road than the nome.
long double ClassicalStopbandLossDb(int n, long double rippleDb, long double edge) {
  const long double k = 1 / edge;
  const long double whole = CompleteEllipticIntegral(k);
  long double k1 = std::pow(k, static_cast<long double>(n));
  for (int i = 1; i <= n / 2; ++i) k1 *= std::pow(JacobiSn((2.0L * i - 1) * whole / n, k), 4.0L);
  return 10 * std::log10(1 + RippleFactorSquaredOf(rippleDb) / (k1 * k1));
}

struct EllipticCase {
  int order;
  long double rippleDb;
  long double edge;  // stopband edge of the prototype
  long double rout;
  bool seriesFirst;
};

class EllipticShapeTest : public ::testing::TestWithParam<EllipticCase> {};

TEST_P(EllipticShapeTest, RippleAndStopbandLossAreThoseAskedAndOfTheDegreeEquation) {
  const EllipticCase& c = GetParam();
  FilterRequest request = UnitLowpass(FilterFamily::Elliptic, c.order, c.rippleDb);
  request.stopbandHz = c.edge / TwoPiHz;
  request.rout = c.rout;
  request.seriesFirst = c.seriesFirst;
  const FilterDesign design = MustDesign(request);
  const auto loss = [&design](long double w) { return DesignLossDb(design.ladder, w / TwoPiHz); };
  std::vector<long double> pass, stop;
  for (int i = 0; i <= 4000; ++i) pass.push_back(i / 4000.0L);
  for (int i = 0; i <= 8000; ++i) stop.push_back(c.edge * std::pow(200.0L, i / 8000.0L));
  EXPECT_LE(std::fabs(Extreme(loss, pass, true) - c.rippleDb), 1e-7L);
  EXPECT_LE(std::fabs(loss(1) - c.rippleDb), 1e-7L);
  EXPECT_LE(std::fabs(loss(0)), 1e-7L);
  const long double least = Extreme(loss, stop, false);
  EXPECT_LE(std::fabs(least - design.stopbandLossDb), 1e-7L);
  EXPECT_LE(std::fabs(loss(c.edge) - design.stopbandLossDb), 1e-7L);
  if (c.order % 2 == 1) {
    EXPECT_LE(std::fabs(design.stopbandLossDb - ClassicalStopbandLossDb(c.order, c.rippleDb, c.edge)), 1e-7L);
  }
  // Each transmission zero is an arm that blocks or shorts: the loss there is very high.
  int resonators = 0;
  for (int line = 1; line <= design.order; ++line) {
    const Branch& b = design.ladder.Line(line);
    if (b.structure == 'E' || b.structure == 'F') {
      ++resonators;
      EXPECT_GT(loss(1 / std::sqrt(b.values[0].value * b.values[1].value)), 150);
    }
  }
  EXPECT_EQ(resonators, (c.order - 1) / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, EllipticShapeTest,
    ::testing::Values(EllipticCase{2, 0.5L, 3, 1, false}, EllipticCase{3, 0.1L, 1.5L, 1, false},
                      EllipticCase{4, 0.1L, 2, 1, false}, EllipticCase{5, 1, 1.2L, 1, true},
                      EllipticCase{5, 0.1L, 2, 2, false}, EllipticCase{6, 0.2L, 1.3L, 0.5L, false},
                      EllipticCase{7, 0.05L, 1.1L, 1, false}, EllipticCase{8, 0.1L, 1.5L, 1, true},
                      EllipticCase{11, 0.1L, 1.2L, 1, false}, EllipticCase{14, 0.1L, 1.05L, 1, false},
                      EllipticCase{15, 0.1L, 1.05L, 1, false}, EllipticCase{15, 0.5L, 1.5L, 1, true},
                      EllipticCase{15, 0.1L, 1.2L, 3, false}),
    [](const ::testing::TestParamInfo<EllipticCase>& info) {
      return "order" + std::to_string(info.param.order) + "_" + std::to_string(info.index);
    });

// Near the highest order and at the extremes of the transition a design is either made to
// its ripple and stopband loss or refused; never given with its digits lost.
TEST(EllipticLimitTest, ADesignIsExactOrRefused) {
  int made = 0;
  for (const int order : {12, 13, 14, 15}) {
    for (const long double edge : {1.01L, 1.05L, 2.0L, 5.0L, 20.0L}) {
      FilterRequest request = UnitLowpass(FilterFamily::Elliptic, order, 0.1L);
      request.stopbandHz = edge / TwoPiHz;
      const DesignOutcome outcome = DesignFilter(request);
      if (!outcome.design) {
        EXPECT_NE(outcome.error.find("cannot be made to the last digit"), std::string::npos) << outcome.error;
        continue;
      }
      ++made;
      const Ladder& ladder = outcome.design->ladder;
      const auto loss = [&ladder](long double w) { return DesignLossDb(ladder, w / TwoPiHz); };
      std::vector<long double> pass, stop;
      for (int i = 0; i <= 3000; ++i) pass.push_back(i / 3000.0L);
      for (int i = 0; i <= 6000; ++i) stop.push_back(edge * std::pow(100.0L, i / 6000.0L));
      EXPECT_LE(std::fabs(Extreme(loss, pass, true) - 0.1L), 1e-7L) << order << " " << static_cast<double>(edge);
      EXPECT_LE(std::fabs(Extreme(loss, stop, false) - outcome.design->stopbandLossDb), 1e-7L)
          << order << " " << static_cast<double>(edge);
    }
  }
  EXPECT_GE(made, 12);
}

}  // namespace
}  // namespace lcnet
