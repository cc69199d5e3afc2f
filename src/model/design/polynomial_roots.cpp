#include "model/design/polynomial_roots.h"

#include <algorithm>

namespace lcnet {

namespace {

struct ValueAndSlope {
  QuadComplex value, slope;
};

ValueAndSlope EvaluateWithSlope(const QuadPolynomial& p, QuadComplex z) {
  ValueAndSlope r{{p.back(), 0}, {0, 0}};
  for (std::size_t i = p.size() - 1; i-- > 0;) {
    r.slope = r.slope * z + r.value;
    r.value = r.value * z + QuadComplex{p[i], 0};
  }
  return r;
}

}  // namespace

QuadComplex EvaluatePolynomial(const QuadPolynomial& p, QuadComplex z) {
  QuadComplex v{p.back(), 0};
  for (std::size_t i = p.size() - 1; i-- > 0;) v = v * z + QuadComplex{p[i], 0};
  return v;
}

std::vector<QuadComplex> PolynomialRoots(const QuadPolynomial& coefficients) {
  std::size_t zeros = 0;
  while (zeros + 1 < coefficients.size() && coefficients[zeros] == 0) ++zeros;
  const QuadPolynomial p(coefficients.begin() + static_cast<long>(zeros), coefficients.end());
  std::vector<QuadComplex> roots(zeros);
  const std::size_t degree = p.size() - 1;
  if (degree == 0) return roots;
  // Start on a circle of the geometric mean radius of the roots, turned off the real axis so
  // that no start is the conjugate of another.
  const long double radius =
      std::pow(std::fabs(static_cast<long double>(p[0] / p[degree])), 1.0L / static_cast<long double>(degree));
  std::vector<QuadComplex> z(degree);
  for (std::size_t i = 0; i < degree; ++i) {
    const long double angle = 6.283185307179586476925L * (static_cast<long double>(i) + 0.25L) /
                                  static_cast<long double>(degree) + 0.4L;
    z[i] = {radius * std::cos(angle), radius * std::sin(angle)};
  }
  // Rounding leaves steps of some 1e-30 relative on the roots of a badly conditioned
  // polynomial; the iteration ends when the steps no longer fall.
  QuadReal previousLargest = 1e30L;
  int stalled = 0;
  for (int iteration = 0; iteration < 500; ++iteration) {
    QuadReal largestStep = 0;
    for (std::size_t i = 0; i < degree; ++i) {
      const ValueAndSlope f = EvaluateWithSlope(p, z[i]);
      if (f.value.re == 0 && f.value.im == 0) continue;
      const QuadComplex ratio = f.value / f.slope;
      QuadComplex repulsion{0, 0};
      for (std::size_t j = 0; j < degree; ++j)
        if (j != i) repulsion = repulsion + QuadComplex{1, 0} / (z[i] - z[j]);
      const QuadComplex step = ratio / (QuadComplex{1, 0} - ratio * repulsion);
      z[i] = z[i] - step;
      largestStep = std::max(largestStep, QuadNorm(step) / std::max<QuadReal>(QuadNorm(z[i]), 1e-30L));
    }
    if (largestStep < 1e-32L) break;
    if (largestStep < 1e-20L && largestStep >= previousLargest / 2 && ++stalled > 3) break;
    previousLargest = largestStep;
  }
  for (QuadComplex& root : z) {
    for (int i = 0; i < 3; ++i) {
      const ValueAndSlope f = EvaluateWithSlope(p, root);
      if (f.slope.re == 0 && f.slope.im == 0) break;
      root = root - f.value / f.slope;
    }
  }
  roots.insert(roots.end(), z.begin(), z.end());
  return roots;
}

}  // namespace lcnet
