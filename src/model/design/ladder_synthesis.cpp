#include "model/design/ladder_synthesis.h"

#include <algorithm>
#include <cmath>

#include "model/design/polynomial_roots.h"

namespace lcnet {

namespace {

void Trim(QuadPolynomial& p, std::size_t degree) { p.resize(degree + 1); }
std::size_t Degree(const QuadPolynomial& p) { return p.size() - 1; }

// p / (s^2 + w2), the remainder dropped: it is zero but for rounding.
QuadPolynomial DivideByQuadratic(const QuadPolynomial& p, QuadReal w2) {
  const std::size_t d = Degree(p);
  if (d < 2) return {0};
  QuadPolynomial q(d - 1);
  for (std::size_t k = d - 1; k-- > 0;) q[k] = p[k + 2] - (k + 2 < d - 1 ? w2 * q[k + 2] : 0);
  return q;
}

QuadPolynomial MinusTimesS(const QuadPolynomial& a, QuadReal factor, const QuadPolynomial& b) {
  QuadPolynomial r(std::max(a.size(), b.size() + 1), 0);
  for (std::size_t i = 0; i < a.size(); ++i) r[i] = a[i];
  for (std::size_t i = 0; i < b.size(); ++i) r[i + 1] -= factor * b[i];
  return r;
}

// The value at s = jw.
QuadComplex AtImaginary(const QuadPolynomial& p, QuadReal w) { return EvaluatePolynomial(p, {0, w}); }

PrototypeBranch Element(ArmType arm, QuadReal value) {
  PrototypeBranch b;
  b.arm = arm;
  if (arm == ArmType::Shunt) {
    b.element = PrototypeElement::Capacitor;
    b.capacitance = static_cast<long double>(value);
  } else {
    b.element = PrototypeElement::Inductor;
    b.inductance = static_cast<long double>(value);
  }
  return b;
}

}  // namespace

QuadPolynomial SpectralFactor(const QuadPolynomial& dOfSquare, bool leftHalf) {
  const std::vector<QuadComplex> roots = PolynomialRoots(dOfSquare);
  std::vector<QuadComplex> product{{QuadSqrt(dOfSquare.back()), 0}};
  for (const QuadComplex& x : roots) {
    // s^2 = -x
    QuadComplex s = QuadComplexSqrt({-x.re, -x.im});
    if (leftHalf) s = {-s.re, -s.im};
    product.push_back({0, 0});
    for (std::size_t i = product.size() - 1; i > 0; --i) product[i] = product[i - 1] - s * product[i];
    product[0] = QuadComplex{0, 0} - s * product[0];
  }
  QuadPolynomial p(product.size());
  for (std::size_t i = 0; i < product.size(); ++i) p[i] = product[i].re;
  return p;
}

QuadPolynomial OfSquare(const QuadPolynomial& p, int extraPowerOfS) {
  QuadPolynomial r(2 * (p.size() - 1) + 1 + static_cast<std::size_t>(extraPowerOfS), 0);
  for (std::size_t i = 0; i < p.size(); ++i) r[2 * i + static_cast<std::size_t>(extraPowerOfS)] = p[i];
  return r;
}

std::optional<LowpassPrototype> SynthesiseLadder(QuadPolynomial e, QuadPolynomial f,
                                                 const std::vector<QuadReal>& zeroFrequencies,
                                                 QuadReal farEndTolerance) {
  const std::size_t n = Degree(e);
  if (n < 1 || Degree(f) != n) return std::nullopt;
  if ((e[n] > 0) == (f[n] > 0))
    for (QuadReal& c : f) c = -c;
  QuadPolynomial num(n + 1), den(n + 1);
  for (std::size_t i = 0; i <= n; ++i) {
    num[i] = e[i] - f[i];
    den[i] = e[i] + f[i];
  }
  Trim(den, n - 1);
  const QuadReal dcLoad = den[0] / num[0];
  LowpassPrototype ladder;
  const auto positive = [](QuadReal v) { return v > 0; };
  for (const QuadReal w : zeroFrequencies) {
    const QuadReal w2 = w * w;
    // The shunt capacitor that leaves an admittance vanishing at jw.
    const QuadComplex y = AtImaginary(num, w) / AtImaginary(den, w);
    const QuadReal c = y.im / w;
    if (!positive(c)) return std::nullopt;
    ladder.branches.push_back(Element(ArmType::Shunt, c));
    const QuadPolynomial rest = DivideByQuadratic(MinusTimesS(num, c, den), w2);
    // The impedance den / ((s^2 + w2) rest) has its pole at jw: the parallel LC arm.
    const QuadComplex z = AtImaginary(den, w) / (QuadComplex{0, w} * AtImaginary(rest, w));
    const QuadReal k = z.re;
    if (!positive(k)) return std::nullopt;
    PrototypeBranch arm;
    arm.arm = ArmType::Series;
    arm.element = PrototypeElement::ParallelLC;
    arm.capacitance = static_cast<long double>(1 / k);
    arm.inductance = static_cast<long double>(k / w2);
    ladder.branches.push_back(arm);
    QuadPolynomial after = DivideByQuadratic(MinusTimesS(den, k, rest), w2);
    Trim(after, Degree(rest) - 1);
    num = rest;
    den = after;
  }
  // The zeros at infinity: the element at the head of the continued fraction, in turn.
  ArmType arm = ArmType::Shunt;
  for (;;) {
    if (Degree(num) != Degree(den) + 1) return std::nullopt;
    const QuadReal g = num.back() / den.back();
    if (!positive(g)) return std::nullopt;
    ladder.branches.push_back(Element(arm, g));
    QuadPolynomial rest = MinusTimesS(num, g, den);
    Trim(rest, Degree(den) == 0 ? 0 : Degree(den) - 1);
    if (Degree(den) == 0) {
      const QuadReal level = rest[0] / den[0];  // the load's admittance or impedance, as rounded
      if (!positive(level)) return std::nullopt;
      ladder.load = static_cast<long double>(dcLoad);
      // What is left at the far end is the load itself but for the digits lost on the way.
      const QuadReal farLoad = arm == ArmType::Shunt ? 1 / level : level;
      if (farEndTolerance > 0 && !(QuadAbs(farLoad / dcLoad - 1) < farEndTolerance)) return std::nullopt;
      return ladder;
    }
    num = den;
    den = rest;
    arm = arm == ArmType::Shunt ? ArmType::Series : ArmType::Shunt;
  }
}

std::optional<LowpassPrototype> SynthesiseFromBothEnds(const QuadPolynomial& e, QuadPolynomial f,
                                                       const std::vector<QuadReal>& zeroFrequencies) {
  const std::size_t n = Degree(e);
  if (n < 1 || Degree(f) != n) return std::nullopt;
  if ((e[n] > 0) == (f[n] > 0))
    for (QuadReal& c : f) c = -c;
  // An even ladder with finite zeros ends in its inductor at infinity, which the load side
  // would have to take first, before its zeros: that ladder is taken from the source alone,
  // and the load left at its far end tells whether it kept its digits.
  if (n % 2 == 0 && !zeroFrequencies.empty()) return SynthesiseLadder(e, f, zeroFrequencies, 1e-8L);
  std::optional<LowpassPrototype> fromSource = SynthesiseLadder(e, f, zeroFrequencies);
  if (!fromSource) return std::nullopt;
  QuadPolynomial atLoad(f.size());
  for (std::size_t k = 0; k < f.size(); ++k) atLoad[k] = k % 2 == 0 ? -f[k] : f[k];
  // A ladder that ends in a series arm starts so from the load: the synthesis, which starts
  // with a shunt arm, then gives its dual.
  const bool endsInSeries = (e[n] > 0) == (atLoad[n] > 0);
  const std::vector<QuadReal> reversed(zeroFrequencies.rbegin(), zeroFrequencies.rend());
  std::optional<LowpassPrototype> fromLoad = SynthesiseLadder(e, atLoad, reversed);
  if (!fromLoad) return std::nullopt;
  LowpassPrototype seenFromLoad = endsInSeries ? DualPrototype(*fromLoad) : *fromLoad;
  const std::size_t count = fromSource->branches.size();
  if (seenFromLoad.branches.size() != count) return std::nullopt;
  // Seen from the load the impedances are referred to the load.
  const long double r = fromSource->load;
  LowpassPrototype ladder = *fromSource;
  for (std::size_t i = count / 2; i < count; ++i) {
    const PrototypeBranch& b = seenFromLoad.branches[count - 1 - i];
    if (b.arm != ladder.branches[i].arm || b.element != ladder.branches[i].element) return std::nullopt;
    ladder.branches[i].inductance = b.inductance * r;
    ladder.branches[i].capacitance = b.capacitance / r;
  }
  const PrototypeBranch& middle = fromSource->branches[count / 2];
  const PrototypeBranch& same = ladder.branches[count / 2];
  const auto agree = [](long double a, long double b) { return a == b || std::fabs(a / b - 1) < 1e-8L; };
  if (!agree(middle.inductance, same.inductance) || !agree(middle.capacitance, same.capacitance)) return std::nullopt;
  return ladder;
}

}  // namespace lcnet
