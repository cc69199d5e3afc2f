#include "model/design/elliptic_prototype.h"

#include <algorithm>
#include <cmath>

#include "model/design/jacobi_elliptic.h"
#include "model/design/ladder_synthesis.h"
#include "model/design/quad_real.h"

namespace lcnet {

namespace {

// The characteristic function R(w) = F/P as its zeros and poles in w^2.
struct Characteristic {
  int zeroPowerOfW = 1;          // R ~ w (odd) or w^2 (modified even) near zero frequency
  std::vector<long double> zeroSquares;  // other zeros of R, in w^2
  std::vector<long double> poleSquares;  // the finite transmission zeros, in w^2
  long double selectivity = 0;   // k of the classical function behind it
};

long double Square(long double x) { return x * x; }

Characteristic Classical(int n, long double k) {
  Characteristic c;
  c.selectivity = k;
  const long double whole = CompleteEllipticIntegral(k);
  c.zeroPowerOfW = n % 2;
  for (int i = 1; i <= n / 2; ++i) {
    const long double u = n % 2 == 1 ? 2.0L * i * whole / n : (2.0L * i - 1) * whole / n;
    const long double z = JacobiSn(u, k);
    c.zeroSquares.push_back(z * z);
    c.poleSquares.push_back(1 / Square(k * z));
  }
  return c;
}

// The bilinear map x_old = (a x + b) / (c x + 1) of w^2 that sends 0 to the lowest zero, infinity
// to the highest pole and keeps 1.
struct EvenMap {
  long double a, b, c;
  long double Inverse(long double xOld) const { return (xOld - b) / (a - c * xOld); }
};

EvenMap MapFor(const Characteristic& classical) {
  const long double z1 = classical.zeroSquares.front();
  const long double pMax = classical.poleSquares.front();
  EvenMap map;
  map.b = z1;
  map.c = (1 - z1) / (pMax - 1);
  map.a = pMax * map.c;
  return map;
}

Characteristic ModifiedEven(int n, long double k) {
  const Characteristic classical = Classical(n, k);
  const EvenMap map = MapFor(classical);
  Characteristic c;
  c.selectivity = k;
  c.zeroPowerOfW = 2;
  for (std::size_t i = 1; i < classical.zeroSquares.size(); ++i)
    c.zeroSquares.push_back(map.Inverse(classical.zeroSquares[i]));
  for (std::size_t i = 1; i < classical.poleSquares.size(); ++i)
    c.poleSquares.push_back(map.Inverse(classical.poleSquares[i]));
  return c;
}

// The stopband edge of the modified even form of selectivity k.
long double ModifiedEdge(int n, long double k) {
  return std::sqrt(MapFor(Classical(n, k)).Inverse(1 / (k * k)));
}

Characteristic CharacteristicFor(int n, long double stopbandEdge) {
  if (n % 2 == 1) return Classical(n, 1 / stopbandEdge);
  // The modified edge lies above the classical one and falls towards 1 as k rises to 1.
  long double low = 1 / stopbandEdge, high = 1;
  for (int i = 0; i < 200; ++i) {
    const long double middle = (low + high) / 2;
    if (middle == low || middle == high) break;
    (ModifiedEdge(n, middle) > stopbandEdge ? low : high) = middle;
  }
  return ModifiedEven(n, (low + high) / 2);
}

QuadPolynomial FromRoots(const std::vector<long double>& roots) {
  QuadPolynomial p{1};
  for (long double r : roots) {
    p.push_back(0);
    for (std::size_t i = p.size() - 1; i > 0; --i) p[i] = p[i - 1] - static_cast<QuadReal>(r) * p[i];
    p[0] = -static_cast<QuadReal>(r) * p[0];
  }
  return p;
}

QuadPolynomial Times(const QuadPolynomial& a, const QuadPolynomial& b) {
  QuadPolynomial r(a.size() + b.size() - 1, 0);
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) r[i + j] += a[i] * b[j];
  return r;
}

QuadReal Evaluate(const QuadPolynomial& p, QuadReal x) {
  QuadReal v = 0;
  for (std::size_t i = p.size(); i-- > 0;) v = v * x + p[i];
  return v;
}

long double RippleFactorSquared(long double rippleDb) { return std::expm1(rippleDb * std::log(10.0L) / 10); }

// The extraction orders tried: the zeros nearest the pass band in the middle of the ladder
// first, then rising and falling.
std::vector<std::vector<QuadReal>> ZeroOrders(const std::vector<long double>& poleSquares) {
  std::vector<QuadReal> ascending;
  for (long double p : poleSquares) ascending.push_back(QuadSqrt(static_cast<QuadReal>(p)));
  std::sort(ascending.begin(), ascending.end());
  std::vector<QuadReal> front, back;
  for (std::size_t i = ascending.size(); i-- > 0;) ((ascending.size() - 1 - i) % 2 == 0 ? front : back).push_back(ascending[i]);
  std::vector<QuadReal> valley = front;
  valley.insert(valley.end(), back.rbegin(), back.rend());
  std::vector<QuadReal> descending(ascending.rbegin(), ascending.rend());
  return {valley, descending, ascending};
}

}  // namespace

EllipticCharacteristic EllipticResponse(int order, long double rippleDb, long double stopbandEdge) {
  const Characteristic c = CharacteristicFor(order, stopbandEdge);
  EllipticCharacteristic response;
  const long double k1 = DegreeEquationModulus(order, c.selectivity);
  response.stopbandLossDb = 10 * std::log10(1 + RippleFactorSquared(rippleDb) / (k1 * k1));
  for (long double p : c.poleSquares) response.zeros.push_back(std::sqrt(p));
  std::sort(response.zeros.begin(), response.zeros.end());
  return response;
}

std::optional<LowpassPrototype> EllipticPrototype(int order, long double rippleDb, long double stopbandEdge,
                                                  long double load) {
  const Characteristic c = CharacteristicFor(order, stopbandEdge);
  // In x = w^2: N(x) = prod (x - p)^2, Fx(x)^2 = x^power prod (x - z)^2, R^2 = Fx^2 / N with R(1) = 1.
  const QuadPolynomial poles = FromRoots(c.poleSquares);
  const QuadPolynomial zeros = FromRoots(c.zeroSquares);
  QuadPolynomial n = Times(poles, poles);
  QuadPolynomial fx2 = Times(zeros, zeros);
  fx2.insert(fx2.begin(), static_cast<std::size_t>(c.zeroPowerOfW), 0);
  const QuadReal scale = Evaluate(n, 1) / Evaluate(fx2, 1);  // C^2
  const QuadReal eps2 = static_cast<QuadReal>(RippleFactorSquared(rippleDb));
  QuadPolynomial d(fx2.size(), 0);
  for (std::size_t i = 0; i < fx2.size(); ++i) d[i] = eps2 * scale * fx2[i] + (i < n.size() ? n[i] : 0);
  const QuadPolynomial e = SpectralFactor(d, true);
  // The reflection at zero frequency is that of the load itself: the gain K of the design is
  // the gain of the direct connection.
  const long double rho = ReflectionOfLoad(load);
  const QuadReal unused = static_cast<QuadReal>(rho) * static_cast<QuadReal>(rho);
  std::vector<QuadPolynomial> reflections;
  if (unused == 0) {
    // F(s) = eps C s^power prod (s^2 + z): its roots are on the imaginary axis, known exactly.
    QuadPolynomial inS{1};
    for (long double z : c.zeroSquares) inS = Times(inS, {static_cast<QuadReal>(z), 0, 1});
    inS.insert(inS.begin(), static_cast<std::size_t>(c.zeroPowerOfW), 0);
    const QuadReal level = QuadSqrt(eps2 * scale);
    for (QuadReal& v : inS) v *= level;
    reflections.push_back(inS);
  } else {
    QuadPolynomial g(d.size(), 0);
    for (std::size_t i = 0; i < d.size(); ++i) g[i] = eps2 * scale * fx2[i] + (i < n.size() ? unused * n[i] : 0);
    reflections.push_back(SpectralFactor(g, true));
    reflections.push_back(SpectralFactor(g, false));
  }
  std::optional<LowpassPrototype> best;
  for (const QuadPolynomial& f : reflections) {
    for (const std::vector<QuadReal>& zeroOrder : ZeroOrders(c.poleSquares)) {
      std::optional<LowpassPrototype> ladder = SynthesiseFromBothEnds(e, f, zeroOrder);
      if (!ladder) continue;
      if (!best || std::fabs(std::log(ladder->load / load)) < std::fabs(std::log(best->load / load))) best = ladder;
      break;
    }
  }
  return best;
}

}  // namespace lcnet
