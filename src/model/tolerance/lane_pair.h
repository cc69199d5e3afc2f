// Two frequencies of one sample solved side by side: a real number in two lanes, each lane
// computed by the same operations in the same order as a double alone, so a lane's result is
// the double's bit for bit. The ladder recursion is one long chain of dependent operations;
// two independent chains let the processor overlap them.
#pragma once

#include "model/tolerance/jets.h"
#include "model/tolerance/ladder_kernel.h"

namespace lcnet::tolerance {

struct LanePair {
  double first = 0;
  double second = 0;

  LanePair() = default;
  LanePair(double both) : first(both), second(both) {}  // NOLINT: a real is the same in both lanes
  LanePair(double a, double b) : first(a), second(b) {}
};

inline LanePair operator+(LanePair x, LanePair y) { return {x.first + y.first, x.second + y.second}; }
inline LanePair operator-(LanePair x, LanePair y) { return {x.first - y.first, x.second - y.second}; }
inline LanePair operator*(LanePair x, LanePair y) { return {x.first * y.first, x.second * y.second}; }
inline LanePair operator/(LanePair x, LanePair y) { return {x.first / y.first, x.second / y.second}; }
inline LanePair operator-(LanePair x) { return {-x.first, -x.second}; }

// Lane by lane, with the reciprocal of an exact zero of the double.
inline Cplx<LanePair> Reciprocal(Cplx<LanePair> z) {
  const Cplx<double> a = Reciprocal(Cplx<double>{z.re.first, z.im.first});
  const Cplx<double> b = Reciprocal(Cplx<double>{z.re.second, z.im.second});
  return {{a.re, b.re}, {a.im, b.im}};
}

inline Cplx<double> Lane(const Cplx<LanePair>& z, int lane) {
  return lane == 0 ? Cplx<double>{z.re.first, z.im.first} : Cplx<double>{z.re.second, z.im.second};
}

inline ValueJet<double> Lane(const ValueJet<LanePair>& j, int lane) { return {Lane(j.v, lane)}; }
inline SlopeJet<double> Lane(const SlopeJet<LanePair>& j, int lane) { return {Lane(j.v, lane), Lane(j.a, lane)}; }

// The double jet of a paired one.
template <typename J>
struct SingleLane;
template <>
struct SingleLane<ValueJet<LanePair>> {
  using Type = ValueJet<double>;
};
template <>
struct SingleLane<SlopeJet<LanePair>> {
  using Type = SlopeJet<double>;
};

template <typename J>
inline KernelResult<typename SingleLane<J>::Type> Lane(const KernelResult<J>& r, int lane) {
  return {Lane(r.transfer, lane), Lane(r.inputAdmittance, lane)};
}

}  // namespace lcnet::tolerance
