#include "model/design/closed_form_prototypes.h"

#include <cmath>
#include <limits>

namespace lcnet {

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;

// The element values of a shunt-first ladder whose reflection has its poles at
// -a sin(theta) + j b cos(theta) and its zeros at -sb sin(theta) + ..., in Takahasi's product
// form: g1 = 2 sin(t1) / (sa - sb); g_k g_k+1 = 4 sin(t_2k-1) sin(t_2k+1) / f_k with
// f_k = sa^2 + sb^2 - 2 sa sb cos(t_2k) + ripple sin^2(t_2k), t_m = m pi / 2n. rippleTerm is 1
// for Chebyshev, 0 for Butterworth (whose poles lie on a circle).
LowpassPrototype ProductForm(int n, long double sa, long double sb, long double rippleTerm) {
  const auto angle = [n](int m) { return static_cast<long double>(m) * Pi / (2.0L * n); };
  std::vector<long double> g(static_cast<std::size_t>(n));
  g[0] = 2 * std::sin(angle(1)) / (sa - sb);
  for (int k = 1; k < n; ++k) {
    const long double s = std::sin(angle(2 * k));
    const long double f = sa * sa + sb * sb - 2 * sa * sb * std::cos(angle(2 * k)) + rippleTerm * s * s;
    g[static_cast<std::size_t>(k)] =
        4 * std::sin(angle(2 * k - 1)) * std::sin(angle(2 * k + 1)) / (f * g[static_cast<std::size_t>(k - 1)]);
  }
  // Seen from the load, the same form holds with sb of the other sign.
  const long double last = g.back();
  const long double edge = 2 * std::sin(angle(1)) / (sa + sb);
  const long double load = n % 2 == 1 ? edge / last : last / edge;
  return AllPoleLadder(g, load);
}

// Of the two designs that differ in the sign of sb, the one whose load is the wanted one
// (a load and its reciprocal have reflections of the same size).
LowpassPrototype ChooseSign(int n, long double sa, long double sb, long double rippleTerm, long double load) {
  LowpassPrototype plus = ProductForm(n, sa, sb, rippleTerm);
  if (sb == 0) return plus;
  LowpassPrototype minus = ProductForm(n, sa, -sb, rippleTerm);
  return std::fabs(std::log(plus.load / load)) <= std::fabs(std::log(minus.load / load)) ? plus : minus;
}

long double RippleFactorSquared(long double rippleDb) { return std::expm1(rippleDb * std::log(10.0L) / 10); }

}  // namespace

LowpassPrototype ButterworthPrototype(int order, long double load) {
  const long double reflection = std::fabs(ReflectionOfLoad(load));
  const long double alpha = reflection == 0 ? 0 : std::pow(reflection, 1.0L / order);
  return ChooseSign(order, 1, alpha, 0, load);
}

LowpassPrototype ChebyshevPrototype(int order, long double rippleDb, long double load) {
  const long double eps2 = RippleFactorSquared(rippleDb);
  const long double eps = std::sqrt(eps2);
  const long double rho = ReflectionOfLoad(load);
  // 1 - K, K the largest power gain of the design: the reflection at zero frequency is rho,
  // where an even order has its full ripple.
  long double unused = rho * rho;
  if (order % 2 == 0) {
    // The matched load leaves nothing but rounding, whose square root would show in the
    // values: that is taken as zero.
    unused = rho * rho * (1 + eps2) - eps2;
    if (unused < 1024 * std::numeric_limits<long double>::epsilon() * (rho * rho * (1 + eps2) + eps2)) unused = 0;
  }
  if (unused < 0) unused = 0;
  const long double sa = std::sinh(std::asinh(1 / eps) / order);
  const long double sb = std::sinh(std::asinh(std::sqrt(unused) / eps) / order);
  return ChooseSign(order, sa, sb, 1, load);
}

std::optional<ChebyshevLoadLimits> ChebyshevEvenLoadLimits(int order, long double rippleDb) {
  if (order % 2 == 1) return std::nullopt;
  const long double eps2 = RippleFactorSquared(rippleDb);
  const long double rho = std::sqrt(eps2 / (1 + eps2));
  ChebyshevLoadLimits limits;
  limits.highest = (1 + rho) / (1 - rho);
  limits.lowest = 1 / limits.highest;
  // A shunt first arm and an even order leave the source a load below itself at zero
  // frequency: the full ripple's mismatch.
  limits.matched = limits.lowest;
  return limits;
}

}  // namespace lcnet
