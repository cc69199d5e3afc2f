/*
 * Computes the complete elliptic integral, sn and the modulus of the degree equation in long
 * double. The integral and sn both rest on the arithmetic-geometric mean of 1 and the
 * complementary modulus, while the degree equation takes a ratio of two integrals and sums theta
 * series. No state is kept between calls.
 */
#include "model/design/jacobi_elliptic.h"

#include <array>
#include <cmath>

namespace lcnet {

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;

long double ArithmeticGeometricMean(long double a, long double b) {
  for (int i = 0; i < 64 && std::fabs(a - b) > 1e-19L * a; ++i) {
    const long double next = (a + b) / 2;
    b = std::sqrt(a * b);
    a = next;
  }
  return (a + b) / 2;
}

}  // namespace

long double ComplementaryModulus(long double k) { return std::sqrt((1 - k) * (1 + k)); }

long double CompleteEllipticIntegral(long double k) {
  return Pi / (2 * ArithmeticGeometricMean(1, ComplementaryModulus(k)));
}

long double JacobiSn(long double u, long double k) {
  if (k == 0) return std::sin(u);
  std::array<long double, 64> a{}, c{};
  a[0] = 1;
  long double b = ComplementaryModulus(k);
  c[0] = k;
  int n = 0;
  // The bound of 62 keeps index n + 1 inside the arrays if c does not fall below the threshold.
  while (n < 62 && std::fabs(c[n]) > 1e-20L * a[n]) {
    a[n + 1] = (a[n] + b) / 2;
    c[n + 1] = (a[n] - b) / 2;
    b = std::sqrt(a[n] * b);
    ++n;
  }
  long double phi = std::ldexp(a[n] * u, n);
  for (int i = n; i > 0; --i) phi = (phi + std::asin(c[i] / a[i] * std::sin(phi))) / 2;
  return std::sin(phi);
}

long double DegreeEquationModulus(int order, long double k) {
  const long double ratio = CompleteEllipticIntegral(ComplementaryModulus(k)) / CompleteEllipticIntegral(k);
  // This is the nome of k raised to the order; for order 1 the result is k itself, but for
  // rounding.
  const long double q = std::exp(-Pi * ratio * order);
  // k1 = (theta2(q) / theta3(q))^2 with theta2 = 2 q^(1/4) sum q^(m(m+1)), theta3 = 1 + 2 sum q^(m^2).
  long double two = 0, three = 1;
  for (int m = 0; m < 40; ++m) {
    two += std::pow(q, static_cast<long double>(m) * (m + 1));
    if (m > 0) three += 2 * std::pow(q, static_cast<long double>(m) * m);
  }
  const long double ratioOfThetas = two / three;
  return 4 * std::sqrt(q) * ratioOfThetas * ratioOfThetas;
}

}  // namespace lcnet
