// The steps of the branch immittance for each structure, shared by the value and the sloped
// variant through a policy, so that both give the same value bit for bit and the sloped one
// carries the exact derivative along. Inline, so that the ladder analysis can run them without
// calls; use BranchImmittance and BranchImmittanceSloped elsewhere.
#pragma once

#include "model/complex.h"
#include "model/ladder.h"

namespace lcnet::branch_immittance_steps {

struct ValueOnly {
  using Term = Complex;

  static Term Reactive(long double x, long double w) { return {0, w * x}; }
  static Term Lossy(long double x, long double q, long double w, long double wQ) {
    return {wQ * x / q, w * x};
  }
  static Term Real(long double r) { return {r, 0}; }
  static void Recip(Term& t) { CRecip(t); }
  static void Add(Term& a, const Term& b) { CAdd(a, b); }
  static void AddReactive(Term& a, long double x, long double w) { a.im += w * x; }
};

struct WithSlope {
  using Term = SlopedComplex;

  static Term Reactive(long double x, long double w) { return {{0, w * x}, {0, x}}; }
  static Term Lossy(long double x, long double q, long double w, long double wQ) {
    return {{wQ * x / q, w * x}, {0, x}};
  }
  static Term Real(long double r) { return {{r, 0}, ComplexZero}; }
  static void Recip(Term& t) { SlopedRecip(t.value, t.slope); }
  static void Add(Term& a, const Term& b) { SlopedAdd(a.value, b.value, a.slope, b.slope); }
  static void AddReactive(Term& a, long double x, long double w) {
    a.value.im += w * x;
    a.slope.im += x;
  }
};

template <typename Ops>
inline typename Ops::Term Inverted(typename Ops::Term t) {
  Ops::Recip(t);
  return t;
}

enum class NaturalForm { Impedance, Admittance };

// A series arm yields an impedance, a shunt arm an admittance.
template <typename Ops>
inline typename Ops::Term ForArm(typename Ops::Term x, NaturalForm form, bool series) {
  if ((form == NaturalForm::Admittance) == series) Ops::Recip(x);
  return x;
}

// A line without a structure contributes zero.
template <typename Ops>
inline typename Ops::Term Immittance(const Ladder& ladder, int branch, long double w) {
  using Term = typename Ops::Term;
  constexpr NaturalForm Z = NaturalForm::Impedance;
  constexpr NaturalForm Y = NaturalForm::Admittance;
  const Branch& line = ladder.Line(branch);
  const auto v = [&line](int slot) { return line.values[slot - 1].value; };
  const long double wQ = ExtendedTwoPi * ladder.qFreq.value;
  const auto lossy = [w, wQ](long double x, long double q) { return Ops::Lossy(x, q, w, wQ); };
  const auto reactive = [w](long double x) { return Ops::Reactive(x, w); };
  const bool series = line.arm == ArmType::Series;

  switch (line.structure) {
    case 'A':  // C
      return ForArm<Ops>(reactive(v(1)), Y, series);
    case 'B':  // L
      return ForArm<Ops>(reactive(v(1)), Z, series);
    case 'C':  // C, Qc
      return ForArm<Ops>(lossy(v(1), v(2)), Y, series);
    case 'D':  // L, Ql
      return ForArm<Ops>(lossy(v(1), v(2)), Z, series);
    case 'E': {  // L, C: 1/(jwL) + jwC
      Term x = Inverted<Ops>(reactive(v(1)));
      Ops::Add(x, reactive(v(2)));
      return ForArm<Ops>(x, Y, series);
    }
    case 'F': {  // C, L: 1/(jwC) + jwL
      Term x = Inverted<Ops>(reactive(v(1)));
      Ops::Add(x, reactive(v(2)));
      return ForArm<Ops>(x, Z, series);
    }
    case 'G': {  // L, Ql, C: 1/ZL + jwC
      Term x = Inverted<Ops>(lossy(v(1), v(2)));
      Ops::AddReactive(x, v(3), w);
      return ForArm<Ops>(x, Y, series);
    }
    case 'H': {  // C, L, Ql: ZL + 1/(jwC)
      Term x = lossy(v(2), v(3));
      Ops::Add(x, Inverted<Ops>(reactive(v(1))));
      return ForArm<Ops>(x, Z, series);
    }
    case 'I': {  // L, Ql, C, Qc: 1/ZL + YC
      Term x = Inverted<Ops>(lossy(v(1), v(2)));
      Ops::Add(x, lossy(v(3), v(4)));
      return ForArm<Ops>(x, Y, series);
    }
    case 'J': {  // C, Qc, L, Ql: 1/YC + ZL
      Term x = Inverted<Ops>(lossy(v(1), v(2)));
      Ops::Add(x, lossy(v(3), v(4)));
      return ForArm<Ops>(x, Z, series);
    }
    case 'K':    // L, Ql, C, Qc, Cs: 1/(1/ZL + YC) + 1/YCs
    case 'L': {  // L, Ql, C, Qc, Ls: 1/(1/ZL + YC) + ZLs
      Term x = Inverted<Ops>(lossy(v(1), v(2)));
      Term t = lossy(v(3), v(4));
      Ops::Add(t, x);
      Ops::Recip(t);
      x = line.structure == 'K' ? Inverted<Ops>(lossy(v(5), v(4))) : lossy(v(5), v(2));
      Ops::Add(x, t);
      return ForArm<Ops>(x, Z, series);
    }
    case 'M':    // L, Ql, C, Qc, Lp, Cp: 1/(1/ZL + YC) + 1/(1/ZLp + YCp)
    case 'P': {  // C, Qc, L, Ql, Cs, Ls: 1/(1/YC + ZL) + 1/(1/YCs + ZLs)
      Term x = Inverted<Ops>(lossy(v(1), v(2)));
      Term t = lossy(v(3), v(4));
      Ops::Add(t, x);
      Ops::Recip(t);
      x = Inverted<Ops>(lossy(v(5), v(2)));
      const Term u = lossy(v(6), v(4));
      Ops::Add(x, u);
      Ops::Recip(x);
      Ops::Add(x, t);
      return ForArm<Ops>(x, line.structure == 'M' ? Z : Y, series);
    }
    case 'N':    // C, Qc, L, Ql, Cp: 1/(1/YC + ZL) + YCp
    case 'O': {  // C, Qc, L, Ql, Lp: 1/(1/YC + ZL) + 1/ZLp
      Term x = Inverted<Ops>(lossy(v(1), v(2)));
      Term t = lossy(v(3), v(4));
      Ops::Add(t, x);
      Ops::Recip(t);
      x = line.structure == 'N' ? lossy(v(5), v(2)) : Inverted<Ops>(lossy(v(5), v(4)));
      Ops::Add(x, t);
      return ForArm<Ops>(x, Y, series);
    }
    case 'Q': {  // L, Ql, C, Qc, Cs, Ls: (1/YCs + 1/(1/ZL + YC)) + ZLs
      Term x = Inverted<Ops>(lossy(v(1), v(2)));
      Term t = lossy(v(3), v(4));
      Ops::Add(t, x);
      Ops::Recip(t);
      x = Inverted<Ops>(lossy(v(5), v(4)));
      Ops::Add(x, t);
      t = lossy(v(6), v(2));
      Ops::Add(x, t);
      return ForArm<Ops>(x, Z, series);
    }
    case 'R': {  // C, Qc, L, Ql, Lp, Cp: (1/(1/YC + ZL) + 1/ZLp) + YCp
      Term x = Inverted<Ops>(lossy(v(1), v(2)));
      Term t = lossy(v(3), v(4));
      Ops::Add(x, t);
      Ops::Recip(x);
      t = Inverted<Ops>(lossy(v(5), v(4)));
      Ops::Add(x, t);
      t = lossy(v(6), v(2));
      Ops::Add(x, t);
      return ForArm<Ops>(x, Y, series);
    }
    case 'S':  // R: no natural form, the arm decides
      return Ops::Real(series ? v(1) : 1 / v(1));
    default:
      return Term{};
  }
}

}  // namespace lcnet::branch_immittance_steps
