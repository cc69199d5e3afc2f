#include "analysis/branch_immittance.h"

namespace lcnet {
namespace {

// The two variants run the same steps through one of these policies, so their values agree
// bit for bit and the sloped one carries the exact derivative along.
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
  static Complex Value(const Term& t) { return t; }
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
typename Ops::Term Inverted(typename Ops::Term t) {
  Ops::Recip(t);
  return t;
}

// Returns false for a line without a structure; result is then left as it was.
template <typename Ops>
bool Immittance(const Ladder& ladder, int branch, long double w, typename Ops::Term& result) {
  using Term = typename Ops::Term;
  const Branch& line = ladder.Line(branch);
  const auto v = [&line](int slot) { return line.values[slot - 1].value; };
  const long double wQ = ExtendedTwoPi * ladder.qFreq.value;
  const auto lossy = [w, wQ](long double x, long double q) { return Ops::Lossy(x, q, w, wQ); };
  const auto reactive = [w](long double x) { return Ops::Reactive(x, w); };
  const bool series = line.arm == ArmType::Series;

  Term x{};
  Term t{};
  Term u{};
  bool naturalIsAdmittance = false;
  switch (line.structure) {
    case 'A':  // C
      x = reactive(v(1));
      naturalIsAdmittance = true;
      break;
    case 'B':  // L
      x = reactive(v(1));
      break;
    case 'C':  // C, Qc
      x = lossy(v(1), v(2));
      naturalIsAdmittance = true;
      break;
    case 'D':  // L, Ql
      x = lossy(v(1), v(2));
      break;
    case 'E':  // L, C: 1/(jwL) + jwC
      x = Inverted<Ops>(reactive(v(1)));
      Ops::Add(x, reactive(v(2)));
      naturalIsAdmittance = true;
      break;
    case 'F':  // C, L: 1/(jwC) + jwL
      x = Inverted<Ops>(reactive(v(1)));
      Ops::Add(x, reactive(v(2)));
      break;
    case 'G':  // L, Ql, C: 1/ZL + jwC
      x = Inverted<Ops>(lossy(v(1), v(2)));
      Ops::AddReactive(x, v(3), w);
      naturalIsAdmittance = true;
      break;
    case 'H':  // C, L, Ql: ZL + 1/(jwC)
      x = lossy(v(2), v(3));
      Ops::Add(x, Inverted<Ops>(reactive(v(1))));
      break;
    case 'I':  // L, Ql, C, Qc: 1/ZL + YC
      x = Inverted<Ops>(lossy(v(1), v(2)));
      Ops::Add(x, lossy(v(3), v(4)));
      naturalIsAdmittance = true;
      break;
    case 'J':  // C, Qc, L, Ql: 1/YC + ZL
      x = Inverted<Ops>(lossy(v(1), v(2)));
      Ops::Add(x, lossy(v(3), v(4)));
      break;
    case 'K':  // L, Ql, C, Qc, Cs: 1/(1/ZL + YC) + 1/YCs
    case 'L':  // L, Ql, C, Qc, Ls: 1/(1/ZL + YC) + ZLs
      x = Inverted<Ops>(lossy(v(1), v(2)));
      t = lossy(v(3), v(4));
      Ops::Add(t, x);
      Ops::Recip(t);
      x = line.structure == 'K' ? Inverted<Ops>(lossy(v(5), v(4))) : lossy(v(5), v(2));
      Ops::Add(x, t);
      break;
    case 'M':  // L, Ql, C, Qc, Lp, Cp: 1/(1/ZL + YC) + 1/(1/ZLp + YCp)
      x = Inverted<Ops>(lossy(v(1), v(2)));
      t = lossy(v(3), v(4));
      Ops::Add(t, x);
      Ops::Recip(t);
      x = Inverted<Ops>(lossy(v(5), v(2)));
      u = lossy(v(6), v(4));
      Ops::Add(x, u);
      Ops::Recip(x);
      Ops::Add(x, t);
      break;
    case 'N':  // C, Qc, L, Ql, Cp: 1/(1/YC + ZL) + YCp
    case 'O':  // C, Qc, L, Ql, Lp: 1/(1/YC + ZL) + 1/ZLp
      x = Inverted<Ops>(lossy(v(1), v(2)));
      t = lossy(v(3), v(4));
      Ops::Add(t, x);
      Ops::Recip(t);
      x = line.structure == 'N' ? lossy(v(5), v(2)) : Inverted<Ops>(lossy(v(5), v(4)));
      Ops::Add(x, t);
      naturalIsAdmittance = true;
      break;
    case 'P':  // C, Qc, L, Ql, Cs, Ls: 1/(1/YC + ZL) + 1/(1/YCs + ZLs)
      x = Inverted<Ops>(lossy(v(1), v(2)));
      t = lossy(v(3), v(4));
      Ops::Add(t, x);
      Ops::Recip(t);
      x = Inverted<Ops>(lossy(v(5), v(2)));
      u = lossy(v(6), v(4));
      Ops::Add(x, u);
      Ops::Recip(x);
      Ops::Add(x, t);
      naturalIsAdmittance = true;
      break;
    case 'Q':  // L, Ql, C, Qc, Cs, Ls: (1/YCs + 1/(1/ZL + YC)) + ZLs
      x = Inverted<Ops>(lossy(v(1), v(2)));
      t = lossy(v(3), v(4));
      Ops::Add(t, x);
      Ops::Recip(t);
      x = Inverted<Ops>(lossy(v(5), v(4)));
      Ops::Add(x, t);
      t = lossy(v(6), v(2));
      Ops::Add(x, t);
      break;
    case 'R':  // C, Qc, L, Ql, Lp, Cp: (1/(1/YC + ZL) + 1/ZLp) + YCp
      x = Inverted<Ops>(lossy(v(1), v(2)));
      t = lossy(v(3), v(4));
      Ops::Add(x, t);
      Ops::Recip(x);
      t = Inverted<Ops>(lossy(v(5), v(4)));
      Ops::Add(x, t);
      t = lossy(v(6), v(2));
      Ops::Add(x, t);
      naturalIsAdmittance = true;
      break;
    case 'S':  // R: no natural form, the arm decides
      result = Ops::Real(series ? v(1) : 1 / v(1));
      return true;
    default:
      return false;
  }
  if (naturalIsAdmittance == series) Ops::Recip(x);
  result = x;
  return true;
}

}  // namespace

Complex BranchImmittance(const Ladder& ladder, int branch, long double w) {
  Complex result = ComplexZero;
  Immittance<ValueOnly>(ladder, branch, w, result);
  return result;
}

SlopedComplex BranchImmittanceSloped(const Ladder& ladder, int branch, long double w) {
  SlopedComplex result{ComplexZero, ComplexZero};
  Immittance<WithSlope>(ladder, branch, w, result);
  return result;
}

}  // namespace lcnet
