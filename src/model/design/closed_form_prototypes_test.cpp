// Element values of the closed forms: the classical tables, and every order up to the
// ladder's limit against the same products evaluated in 113-bit reals with series of their own.
#include "model/design/closed_form_prototypes.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/design/bessel_prototype.h"
#include "model/design/quad_real.h"
#include "model/ladder.h"

namespace lcnet {
namespace {

// Lists one g value per branch in ladder order. A branch that is not a Capacitor gives its
// inductance alone, so this suits ladders with a single element in each arm.
std::vector<long double> Values(const LowpassPrototype& p) {
  std::vector<long double> g;
  for (const PrototypeBranch& b : p.branches) g.push_back(b.element == PrototypeElement::Capacitor ? b.capacitance : b.inductance);
  return g;
}

struct TableCase {
  const char* name;
  LowpassPrototype prototype;
  std::vector<long double> g;  // to four decimals, and the load
  long double load;
};

TEST(ClosedFormPrototypeTest, ClassicalTableValues) {
  const std::vector<TableCase> cases = {
      {"butterworth 5", ButterworthPrototype(5, 1), {0.6180L, 1.6180L, 2.0000L, 1.6180L, 0.6180L}, 1},
      {"chebyshev 0.1 dB 5", ChebyshevPrototype(5, 0.1L, 1), {1.1468L, 1.3712L, 1.9750L, 1.3712L, 1.1468L}, 1},
      {"chebyshev 0.5 dB 3", ChebyshevPrototype(3, 0.5L, 1), {1.5963L, 1.0967L, 1.5963L}, 1},
      // The even order's load is the reciprocal of the tables' conductance 1.3554.
      {"chebyshev 0.1 dB 4", ChebyshevPrototype(4, 0.1L, ChebyshevEvenLoadLimits(4, 0.1L)->matched), {1.1088L, 1.3061L, 1.7703L, 0.8180L}, 1 / 1.3554L},
      {"bessel 5", *BesselPrototype(5, 1), {2.2582L, 1.1110L, 0.8040L, 0.5072L, 0.1743L}, 1},
  };
  for (const TableCase& c : cases) {
    const std::vector<long double> g = Values(c.prototype);
    // The loop below indexes both lists, so a length mismatch has to end the test here. The
    // tolerance of 1e-4 leaves room for the tables' rounding to four decimals.
    ASSERT_EQ(g.size(), c.g.size()) << c.name;
    for (std::size_t i = 0; i < g.size(); ++i) EXPECT_NEAR(static_cast<double>(g[i]), static_cast<double>(c.g[i]), 1e-4) << c.name << " g" << i + 1;
    EXPECT_NEAR(static_cast<double>(c.prototype.load), static_cast<double>(c.load), 1e-4) << c.name;
  }
}

// pi in 113 bits: the long double nearest it and the rest.
const QuadReal QuadPi = static_cast<QuadReal>(3.14159265358979323851280895940618620443L) +
                        static_cast<QuadReal>(-5.016557612668332023557327080330757e-20L);

// Taylor series without reduction of the argument: each term is the last times -x^2 / (2k (2k +
// 1)), first -x^2 / 6. The angles used here stay between 0 and pi, where 80 terms are ample.
QuadReal QuadSin(QuadReal x) {
  QuadReal term = x, sum = x;
  for (int k = 1; k < 80; ++k) {
    term = -term * x * x / ((2 * k) * (2 * k + 1));
    sum += term;
  }
  return sum;
}
QuadReal QuadCos(QuadReal x) { return QuadSin(QuadPi / 2 - x); }

QuadReal QuadExp(QuadReal x) {
  int halvings = 0;
  // The series converges fast only for small x, so x is halved first and the sum squared as often
  // afterwards: x = 1 takes 7 halvings, to 1/128, and 7 squarings.
  while (QuadAbs(x) > 0.01L) {
    x /= 2;
    ++halvings;
  }
  QuadReal term = 1, sum = 1;
  for (int k = 1; k < 40; ++k) {
    term = term * x / k;
    sum += term;
  }
  for (int i = 0; i < halvings; ++i) sum *= sum;
  return sum;
}
QuadReal QuadLog(QuadReal y) {
  // The long double logarithm is only a starting value. Each Halley step below roughly triples the
  // correct digits, so the result reaches the precision of QuadExp. y must be positive.
  QuadReal x = std::log(static_cast<long double>(y));
  for (int i = 0; i < 4; ++i) {
    const QuadReal e = QuadExp(x);
    x += 2 * (y - e) / (y + e);
  }
  return x;
}
QuadReal QuadSinh(QuadReal x) { return (QuadExp(x) - QuadExp(-x)) / 2; }
QuadReal QuadAsinh(QuadReal x) { return QuadLog(x + QuadSqrt(x * x + 1)); }

// Equal terminations (Butterworth, odd Chebyshev) and the matched even Chebyshev.
std::vector<QuadReal> ReferenceValues(int n, QuadReal rippleDb) {
  const auto t = [n](int m) { return static_cast<QuadReal>(m) * QuadPi / (2 * n); };
  // These starting values are the Butterworth case. The load-dependent sb of the tested code is 0
  // for the loads compared, so its terms are absent here. For n = 3 without ripple the products
  // give 1, 2, 1.
  QuadReal sa = 1, ripple = 0;
  if (rippleDb > 0) {
    // Subtracting 1 costs about three digits at 0.01 dB, where eps^2 is near 0.0023; 113 bits can
    // spare them.
    const QuadReal eps = QuadSqrt(QuadExp(rippleDb * QuadLog(10) / 10) - 1);
    sa = QuadSinh(QuadAsinh(1 / eps) / n);
    ripple = 1;
  }
  std::vector<QuadReal> g{2 * QuadSin(t(1)) / sa};
  for (int k = 1; k < n; ++k) {
    const QuadReal s = QuadSin(t(2 * k));
    // Each value divides by the one before it, so an error in one would carry on into the rest of
    // the ladder.
    g.push_back(4 * QuadSin(t(2 * k - 1)) * QuadSin(t(2 * k + 1)) / ((sa * sa + ripple * s * s) * g.back()));
  }
  (void)QuadCos;
  return g;
}

TEST(ClosedFormPrototypeTest, EveryOrderKeepsTwelveDigits) {
  for (int n = 1; n <= MaxBranches; ++n) {
    for (const long double ripple : {0.0L, 0.01L, 0.5L, 3.0L}) {
      // A ripple of 0 selects Butterworth. Even Chebyshev orders cannot have a load of 1, and
      // their matched load is the one that makes sb zero, as the reference assumes.
      const LowpassPrototype p = ripple == 0 ? ButterworthPrototype(n, 1)
                                             : ChebyshevPrototype(n, ripple, n % 2 == 0 ? ChebyshevEvenLoadLimits(n, ripple)->matched : 1);
      const std::vector<long double> g = Values(p);
      const std::vector<QuadReal> reference = ReferenceValues(n, ripple);
      ASSERT_EQ(g.size(), reference.size());
      // The difference is taken and divided in 113 bits and narrowed only afterwards, so the
      // relative error is not lost in long double rounding.
      for (std::size_t i = 0; i < g.size(); ++i)
        EXPECT_LE(std::fabs(static_cast<long double>((static_cast<QuadReal>(g[i]) - reference[i]) / reference[i])), 1e-12L)
            << "order " << n << " ripple " << static_cast<double>(ripple) << " g" << i + 1;
    }
  }
}

TEST(ClosedFormPrototypeTest, EvenChebyshevLoadLimitsAreTheRippleMismatch) {
  EXPECT_FALSE(ChebyshevEvenLoadLimits(5, 0.1L));
  const ChebyshevLoadLimits limits = *ChebyshevEvenLoadLimits(4, 0.1L);
  // The mismatch loss of the limit is the ripple: 10 log10((1 + r)^2 / 4r) = 0.1 dB.
  const long double r = limits.highest;
  // For 0.1 dB, r is about 1.3554, and 2.3554^2 / 5.4216 = 1.0233, which is 0.1 dB. The same r
  // appears as a reciprocal in the table test's fourth-order load.
  EXPECT_NEAR(static_cast<double>(10 * std::log10((1 + r) * (1 + r) / (4 * r))), 0.1, 1e-12);
  EXPECT_NEAR(static_cast<double>(limits.lowest * limits.highest), 1, 1e-15);
  EXPECT_NEAR(static_cast<double>(limits.matched), static_cast<double>(limits.lowest), 1e-12);
}

}  // namespace
}  // namespace lcnet
