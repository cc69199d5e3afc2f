// The ladder solved from the load towards the source on any jet of jets.h: the branch
// immittances of the nineteen structures from the slot values given (the nominal ones or
// those of a sample), summed into the groups, and the transfer and input admittance formed
// as the analysis forms them. A lossy inductor is an inductance with a series resistance
// wQ*L/Ql, a lossy capacitor a capacitance with a parallel conductance wQ*C/Qc; a change of
// L or C keeps its Q, so the loss term scales with the part. `active` names the parameter the
// jet's b part is the derivative with respect to (its logarithm): a slot index, the RinIndex
// or the RoutIndex of the ladder, or -1 for none.
#pragma once

#include "model/tolerance/jets.h"
#include "model/tolerance/tolerance_ladder.h"

namespace lcnet::tolerance {

template <typename R>
struct KernelInputs {
  const R* values = nullptr;  // one per slot of the ladder
  R rin = 0;
  R rout = 0;
  R wQ = 0;
};

template <typename J>
struct KernelResult {
  J transfer;          // source voltage over load voltage
  J inputAdmittance;   // at the input terminals, Rin not included
};

namespace kernel_steps {

template <typename J>
inline J Real(typename J::Real value, typename J::Real derivative) {
  using C = Cplx<typename J::Real>;
  return J::Make(C{value, 0}, C{}, C{derivative, 0}, C{});
}

template <typename J>
struct Elements {
  using R = typename J::Real;
  using C = Cplx<R>;
  const R* values;
  R w;
  R wQ;
  int active;

  R At(int slot) const { return values[slot]; }
  // jwX, the impedance of an inductor or the admittance of a capacitor.
  J Reactive(int slot) const {
    const R x = At(slot);
    const bool d = slot == active;
    return J::Make(C{0, w * x}, C{0, x}, d ? C{0, w * x} : C{}, d ? C{0, x} : C{});
  }
  // wQ*X/Q + jwX: the lossy inductor's impedance or the lossy capacitor's admittance.
  J Lossy(int slot, int qSlot) const {
    const R x = At(slot);
    const R loss = wQ * x / At(qSlot);
    const C v{loss, w * x};
    const C a{0, x};
    if (slot == active) return J::Make(v, a, v, a);
    if (qSlot == active) return J::Make(v, a, C{-loss, 0}, C{});
    return J::Make(v, a, C{}, C{});
  }
  J InverseReactive(int slot) const { return Reciprocal(Reactive(slot)); }
  J InverseLossy(int slot, int qSlot) const { return Reciprocal(Lossy(slot, qSlot)); }
};

template <typename J>
inline J ForArm(const J& x, bool admittance, bool series) { return admittance == series ? Reciprocal(x) : x; }

template <typename J>
inline J BranchImmittance(const FlatBranch& branch, const Elements<J>& e) {
  const int s = branch.firstSlot;  // slot n of the table is s + n - 1
  constexpr bool Y = true;
  constexpr bool Z = false;
  const bool series = branch.series;
  switch (branch.structure) {
    case 'A': return ForArm(e.Reactive(s), Y, series);
    case 'B': return ForArm(e.Reactive(s), Z, series);
    case 'C': return ForArm(e.Lossy(s, s + 1), Y, series);
    case 'D': return ForArm(e.Lossy(s, s + 1), Z, series);
    case 'E': return ForArm(e.InverseReactive(s) + e.Reactive(s + 1), Y, series);
    case 'F': return ForArm(e.InverseReactive(s) + e.Reactive(s + 1), Z, series);
    case 'G': return ForArm(e.InverseLossy(s, s + 1) + e.Reactive(s + 2), Y, series);
    case 'H': return ForArm(e.Lossy(s + 1, s + 2) + e.InverseReactive(s), Z, series);
    case 'I': return ForArm(e.InverseLossy(s, s + 1) + e.Lossy(s + 2, s + 3), Y, series);
    case 'J': return ForArm(e.InverseLossy(s, s + 1) + e.Lossy(s + 2, s + 3), Z, series);
    case 'K':  // L Ql C Qc Cs: 1/(1/ZL + YC) + 1/YCs
      return ForArm(Reciprocal(e.InverseLossy(s, s + 1) + e.Lossy(s + 2, s + 3)) + e.InverseLossy(s + 4, s + 3), Z,
                    series);
    case 'L':  // L Ql C Qc Ls: 1/(1/ZL + YC) + ZLs
      return ForArm(Reciprocal(e.InverseLossy(s, s + 1) + e.Lossy(s + 2, s + 3)) + e.Lossy(s + 4, s + 1), Z, series);
    case 'M':  // L Ql C Qc Lp Cp
    case 'P':  // C Qc L Ql Cs Ls
      return ForArm(Reciprocal(e.InverseLossy(s, s + 1) + e.Lossy(s + 2, s + 3)) +
                        Reciprocal(e.InverseLossy(s + 4, s + 1) + e.Lossy(s + 5, s + 3)),
                    branch.structure == 'P', series);
    case 'N':  // C Qc L Ql Cp: 1/(1/YC + ZL) + YCp
      return ForArm(Reciprocal(e.InverseLossy(s, s + 1) + e.Lossy(s + 2, s + 3)) + e.Lossy(s + 4, s + 1), Y, series);
    case 'O':  // C Qc L Ql Lp: 1/(1/YC + ZL) + 1/ZLp
      return ForArm(Reciprocal(e.InverseLossy(s, s + 1) + e.Lossy(s + 2, s + 3)) + e.InverseLossy(s + 4, s + 3), Y,
                    series);
    case 'Q':  // L Ql C Qc Cs Ls: 1/YCs + 1/(1/ZL + YC) + ZLs
      return ForArm(e.InverseLossy(s + 4, s + 3) + Reciprocal(e.InverseLossy(s, s + 1) + e.Lossy(s + 2, s + 3)) +
                        e.Lossy(s + 5, s + 1),
                    Z, series);
    case 'R':  // C Qc L Ql Lp Cp: 1/(1/YC + ZL) + 1/ZLp + YCp
      return ForArm(Reciprocal(e.InverseLossy(s, s + 1) + e.Lossy(s + 2, s + 3)) + e.InverseLossy(s + 4, s + 3) +
                        e.Lossy(s + 5, s + 1),
                    Y, series);
    case 'S': {
      const auto r = e.At(s);
      const bool d = s == e.active;
      return series ? Real<J>(r, d ? r : 0) : Real<J>(1 / r, d ? -1 / r : 0);
    }
    default: return J{};
  }
}

template <typename J>
inline J GroupImmittance(const ToleranceLadder& ladder, int group, const Elements<J>& e) {
  J sum{};
  const FlatGroup& g = ladder.groups[group - 1];
  for (int i = 0; i < g.count; ++i) sum = sum + BranchImmittance(ladder.branches[g.firstBranch + i], e);
  return sum;
}

}  // namespace kernel_steps

template <typename J>
inline KernelResult<J> SolveLadder(const ToleranceLadder& ladder, const KernelInputs<typename J::Real>& in,
                                   typename J::Real w, int active) {
  using R = typename J::Real;
  using kernel_steps::Real;
  const kernel_steps::Elements<J> e{in.values, w, in.wQ, active};
  int q = static_cast<int>(ladder.groups.size());
  const R load = 1 / in.rout;
  J shunt = Real<J>(load, active == ladder.RoutIndex() ? -load : 0);
  if (q > 0) shunt = kernel_steps::GroupImmittance(ladder, q, e) + shunt;
  const J one = Real<J>(1, 0);
  J transfer = one;
  while (q > 0) {
    const J factor = kernel_steps::GroupImmittance(ladder, q - 1, e) * shunt + one;
    const J y = shunt * Reciprocal(factor);
    transfer = transfer * factor;
    q -= 2;
    shunt = q > 0 ? kernel_steps::GroupImmittance(ladder, q, e) + y : y;
  }
  const J rin = Real<J>(in.rin, active == ladder.RinIndex() ? in.rin : 0);
  transfer = transfer * (rin * shunt + one);
  return {transfer, shunt};
}

}  // namespace lcnet::tolerance
