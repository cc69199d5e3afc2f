// Complex values carried with their derivatives through the ladder recursion (forward-mode
// differentiation): with respect to the angular frequency w (the slope, for the group delay)
// and to the logarithm of one chosen part value p (for the sensitivities). HyperJet carries the
// mixed second derivative d2/dw dp as well, so the sensitivity of the group delay is exact.
// Every jet offers the same operations, so one kernel serves the extended-precision
// sensitivities and the double-precision samples.
#pragma once

namespace lcnet::tolerance {

template <typename R>
struct Cplx {
  R re = 0;
  R im = 0;
};

template <typename R>
inline Cplx<R> operator+(Cplx<R> a, Cplx<R> b) { return {a.re + b.re, a.im + b.im}; }
template <typename R>
inline Cplx<R> operator-(Cplx<R> a, Cplx<R> b) { return {a.re - b.re, a.im - b.im}; }
template <typename R>
inline Cplx<R> operator*(Cplx<R> a, Cplx<R> b) { return {a.re * b.re - a.im * b.im, a.im * b.re + a.re * b.im}; }
template <typename R>
inline Cplx<R> operator*(R s, Cplx<R> a) { return {s * a.re, s * a.im}; }

// 1/z; an exact zero has the large finite reciprocal the analysis uses, so nothing is infinite.
template <typename R>
inline Cplx<R> Reciprocal(Cplx<R> z) {
  const R norm = z.re * z.re + z.im * z.im;
  if (norm == 0) return {static_cast<R>(1e100L), 0};
  const R inverse = 1 / norm;
  return {z.re * inverse, -z.im * inverse};
}

template <typename R>
inline Cplx<R> operator/(Cplx<R> a, Cplx<R> b) { return a * Reciprocal(b); }

// The value alone.
template <typename R>
struct ValueJet {
  using Real = R;
  Cplx<R> v;

  static constexpr bool HasSlope = false;
  static ValueJet Make(Cplx<R> v, Cplx<R>, Cplx<R>, Cplx<R>) { return {v}; }
  Cplx<R> Value() const { return v; }
};

template <typename R>
inline ValueJet<R> operator+(const ValueJet<R>& x, const ValueJet<R>& y) { return {x.v + y.v}; }
template <typename R>
inline ValueJet<R> operator*(const ValueJet<R>& x, const ValueJet<R>& y) { return {x.v * y.v}; }
template <typename R>
inline ValueJet<R> Reciprocal(const ValueJet<R>& x) { return {Reciprocal(x.v)}; }

// The value and its slope a = d/dw.
template <typename R>
struct SlopeJet {
  using Real = R;
  Cplx<R> v, a;

  static constexpr bool HasSlope = true;
  static SlopeJet Make(Cplx<R> v, Cplx<R> a, Cplx<R>, Cplx<R>) { return {v, a}; }
  Cplx<R> Value() const { return v; }
};

template <typename R>
inline SlopeJet<R> operator+(const SlopeJet<R>& x, const SlopeJet<R>& y) { return {x.v + y.v, x.a + y.a}; }
template <typename R>
inline SlopeJet<R> operator*(const SlopeJet<R>& x, const SlopeJet<R>& y) {
  return {x.v * y.v, x.a * y.v + x.v * y.a};
}
template <typename R>
inline SlopeJet<R> Reciprocal(const SlopeJet<R>& x) {
  const Cplx<R> r = Reciprocal(x.v);
  const Cplx<R> r2 = r * r;
  return {r, static_cast<R>(-1) * (x.a * r2)};
}

// The value v, a = d/dw, b = d/d ln p and c = d2/(dw d ln p).
template <typename R>
struct HyperJet {
  using Real = R;
  Cplx<R> v, a, b, c;

  static constexpr bool HasSlope = true;
  static HyperJet Make(Cplx<R> v, Cplx<R> a, Cplx<R> b, Cplx<R> c) { return {v, a, b, c}; }
  Cplx<R> Value() const { return v; }
};

template <typename R>
inline HyperJet<R> operator+(const HyperJet<R>& x, const HyperJet<R>& y) {
  return {x.v + y.v, x.a + y.a, x.b + y.b, x.c + y.c};
}
template <typename R>
inline HyperJet<R> operator*(const HyperJet<R>& x, const HyperJet<R>& y) {
  return {x.v * y.v, x.a * y.v + x.v * y.a, x.b * y.v + x.v * y.b,
          x.c * y.v + x.a * y.b + x.b * y.a + x.v * y.c};
}
template <typename R>
inline HyperJet<R> Reciprocal(const HyperJet<R>& x) {
  const Cplx<R> r = Reciprocal(x.v);
  const Cplx<R> r2 = r * r;
  const Cplx<R> minusR2 = static_cast<R>(-1) * r2;
  return {r, x.a * minusR2, x.b * minusR2, x.c * minusR2 + static_cast<R>(2) * (x.a * x.b * r2 * r)};
}

}  // namespace lcnet::tolerance
