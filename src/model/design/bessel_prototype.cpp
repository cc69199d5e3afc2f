#include "model/design/bessel_prototype.h"

#include <cmath>

#include "model/design/ladder_synthesis.h"

namespace lcnet {

namespace {

// |p(jw)|^2 as a polynomial in x = w^2: the square of the even part plus x times the square of
// the odd part, with the signs of the powers of j.
QuadPolynomial SquareOnAxis(const QuadPolynomial& p) {
  QuadPolynomial even, odd;
  for (std::size_t k = 0; k < p.size(); ++k) {
    const QuadReal sign = (k / 2) % 2 == 0 ? 1 : -1;
    (k % 2 == 0 ? even : odd).push_back(sign * p[k]);
  }
  QuadPolynomial r(p.size(), 0);
  for (std::size_t i = 0; i < even.size(); ++i)
    for (std::size_t j = 0; j < even.size(); ++j)
      if (i + j < r.size()) r[i + j] += even[i] * even[j];
  for (std::size_t i = 0; i < odd.size(); ++i)
    for (std::size_t j = 0; j < odd.size(); ++j)
      if (i + j + 1 < r.size()) r[i + j + 1] += odd[i] * odd[j];
  while (r.size() > 1 && r.back() == 0) r.pop_back();
  return r;
}

QuadReal Evaluate(const QuadPolynomial& p, QuadReal x) {
  QuadReal v = 0;
  for (std::size_t i = p.size(); i-- > 0;) v = v * x + p[i];
  return v;
}

}  // namespace

QuadPolynomial ScaledBesselPolynomial(int order) {
  const std::size_t n = static_cast<std::size_t>(order);
  QuadPolynomial theta(n + 1);
  // a_n = 1, a_(k-1) = a_k * 2 (2n - k + 1) k / ((2n - 2k + 2)(n - k + 1)) ... from the factorials
  // (2n - k)! / (2^(n-k) k! (n - k)!).
  theta[n] = 1;
  for (std::size_t k = n; k > 0; --k) {
    const QuadReal twoNMinusK = static_cast<QuadReal>(2 * n - k + 1);
    theta[k - 1] = theta[k] * twoNMinusK * static_cast<QuadReal>(k) / (2 * static_cast<QuadReal>(n - k + 1));
  }
  // The 3 dB point: |theta(jw)|^2 = 2 theta(0)^2, rising in x = w^2.
  const QuadPolynomial onAxis = SquareOnAxis(theta);
  const QuadReal target = 2 * theta[0] * theta[0];
  QuadReal low = 0, high = 1;
  while (Evaluate(onAxis, high) < target) high *= 2;
  for (int i = 0; i < 400; ++i) {
    const QuadReal middle = (low + high) / 2;
    if (middle == low || middle == high) break;
    (Evaluate(onAxis, middle) < target ? low : high) = middle;
  }
  const QuadReal w3 = QuadSqrt((low + high) / 2);
  QuadReal power = 1;
  for (QuadReal& a : theta) {
    a *= power;
    power *= w3;
  }
  return theta;
}

std::optional<LowpassPrototype> BesselPrototype(int order, long double load) {
  const QuadPolynomial e = ScaledBesselPolynomial(order);
  const QuadPolynomial d = SquareOnAxis(e);
  const long double rho = ReflectionOfLoad(load);
  const QuadReal gain = 1 - static_cast<QuadReal>(rho) * static_cast<QuadReal>(rho);
  QuadPolynomial g = d;
  g[0] = rho == 0 ? 0 : d[0] - gain * e[0] * e[0];
  std::optional<LowpassPrototype> best;
  for (const bool leftHalf : {true, false}) {
    std::optional<LowpassPrototype> ladder = SynthesiseFromBothEnds(e, SpectralFactor(g, leftHalf), {});
    if (ladder && (!best || std::fabs(std::log(ladder->load / load)) < std::fabs(std::log(best->load / load))))
      best = ladder;
    if (rho == 0) break;
  }
  return best;
}

}  // namespace lcnet
