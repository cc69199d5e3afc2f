#include "model/ladder_analysis.h"

#include <cmath>

#include "model/branch_immittance_steps.h"

namespace lcnet {

SectionTable TheSectionTable;

void ResetSectionTable() { TheSectionTable = SectionTable{}; }

void BuildSections(Ladder& ladder, SectionTable& table) {
  if (ladder.count > 0 && ladder.Line(ladder.count).structure == 0) --ladder.count;
  const int n = ladder.count;
  table = SectionTable{};
  if (n == 0) return;
  int k = 0;
  if (ladder.Line(1).arm == ArmType::Shunt) k = 1;
  int j = 0;
  do {
    ++k;
    ++j;
    ++table.counts[k];
    while (j < n && ladder.Line(j + 1).arm == ladder.Line(j).arm) {
      ++j;
      ++table.counts[k];
    }
  } while (j != n);
  if (ladder.Line(n).arm == ArmType::Series) ++k;
  table.groupCount = static_cast<std::uint8_t>(k);
}

namespace {

// The groups are walked from the load towards the source; each group's immittance is the sum
// of its branches in their order, formed when the walk reaches it, so no working arrays are
// needed. first is the line number of the group's first branch.
Complex GroupImmittance(const Ladder& ladder, int first, int count, long double w) {
  Complex sum = ComplexZero;
  for (int c = 0; c < count; ++c) {
    CAdd(sum, branch_immittance_steps::Immittance<branch_immittance_steps::ValueOnly>(
                  ladder, first + c, w));
  }
  return sum;
}

SlopedComplex GroupImmittanceSloped(const Ladder& ladder, int first, int count, long double w) {
  SlopedComplex sum{ComplexZero, ComplexZero};
  for (int c = 0; c < count; ++c) {
    const SlopedComplex b =
        branch_immittance_steps::Immittance<branch_immittance_steps::WithSlope>(ladder, first + c, w);
    SlopedAdd(sum.value, b.value, sum.slope, b.slope);
  }
  return sum;
}

// The line number after the last branch of the table.
int EndOfGroups(const SectionTable& table) {
  int end = 1;
  for (int k = 1; k <= table.groupCount; ++k) end += table.counts[k];
  return end;
}

// 1 + Rin * Yin: the source resistance in front of the input.
Complex SourceFactor(long double rin, const Complex& yin) {
  return {rin * yin.re + 1, rin * yin.im};
}

}  // namespace

// Flattened: with the branch steps and complex operations inlined into the walk, the
// intermediates stay in registers instead of passing through memory, a third of the time.
[[gnu::flatten]] ResponsePoint AnalyseLadder(const Ladder& ladder, const SectionTable& table,
                                             long double w) {
  int q = table.groupCount;
  int first = EndOfGroups(table) - table.counts[q];
  // shunt is s[q], the admittance of the shunt group with everything behind it.
  Complex shunt = q > 0 ? GroupImmittance(ladder, first, table.counts[q], w) : ComplexZero;
  shunt.re += 1 / ladder.rout.value;
  Complex transfer{1, 0};
  while (q > 0) {
    first -= table.counts[q - 1];
    Complex a = GroupImmittance(ladder, first, table.counts[q - 1], w);
    CMul(a, shunt);
    a.re += 1;
    Complex y = shunt;
    CDiv(y, a);
    CMul(transfer, a);
    q -= 2;
    if (q > 0) {
      first -= table.counts[q];
      shunt = GroupImmittance(ladder, first, table.counts[q], w);
    } else {
      shunt = ComplexZero;
    }
    CAdd(shunt, y);
  }
  ResponsePoint result;
  result.inputAdmittance = shunt;
  CMul(transfer, SourceFactor(ladder.rin.value, shunt));
  result.transfer = transfer;
  return result;
}

[[gnu::flatten]] ResponsePoint AnalyseLadderWithDelay(const Ladder& ladder,
                                                      const SectionTable& table, long double w) {
  int q = table.groupCount;
  int first = EndOfGroups(table) - table.counts[q];
  // y, dy: s[q] and d[q]; z, dz: s[q-1] and d[q-1].
  SlopedComplex shunt = q > 0 ? GroupImmittanceSloped(ladder, first, table.counts[q], w)
                              : SlopedComplex{ComplexZero, ComplexZero};
  Complex& y = shunt.value;
  Complex& dy = shunt.slope;
  y.re += 1 / ladder.rout.value;
  Complex transfer{1, 0};
  long double tau = 0;
  while (q > 0) {
    first -= table.counts[q - 1];
    SlopedComplex series = GroupImmittanceSloped(ladder, first, table.counts[q - 1], w);
    Complex& z = series.value;
    Complex& dz = series.slope;
    Complex f = z;
    CMul(f, y);
    f.re += 1;
    // F' = Z'Y + ZY'; the series value is not needed again and takes ZY'.
    CMul(dz, y);
    CMul(z, dy);
    CAdd(dz, z);
    // Every division by F multiplies by the same reciprocal, so it is formed once.
    Complex inverseF = f;
    CRecip(inverseF);
    CMul(dz, inverseF);
    tau += dz.im;
    CMul(y, inverseF);
    CMul(dy, inverseF);
    Complex correction = dz;
    CMul(correction, y);
    CSub(dy, correction);
    CMul(transfer, f);
    q -= 2;
    SlopedComplex before{ComplexZero, ComplexZero};
    if (q > 0) {
      first -= table.counts[q];
      before = GroupImmittanceSloped(ladder, first, table.counts[q], w);
    }
    SlopedAdd(before.value, y, before.slope, dy);
    shunt = before;
  }
  const long double rin = ladder.rin.value;
  const Complex f0 = SourceFactor(rin, y);
  ResponsePoint result;
  result.inputAdmittance = y;
  CMul(transfer, f0);
  result.transfer = transfer;
  Complex inputTerm = dy;
  CDiv(inputTerm, f0);
  result.groupDelay = tau + rin * inputTerm.im;
  return result;
}

long double AttenuationDb(const ResponsePoint& p, long double rin, long double rout) {
  const long double direct = rin / rout + 1;
  return 20 * std::log(CAbs(p.transfer) / direct) / std::log(10.0L);
}

long double PhaseRad(const ResponsePoint& p) { return CAngle(p.transfer); }

Complex InputImpedance(const ResponsePoint& p) {
  Complex z = p.inputAdmittance;
  CRecip(z);
  return z;
}

namespace {

Complex ReflectionOf(const Complex& zin, long double r) {
  Complex gamma{zin.re - r, zin.im};
  CDiv(gamma, Complex{zin.re + r, zin.im});
  return gamma;
}

}  // namespace

Complex Reflection(const ResponsePoint& p, long double r) { return ReflectionOf(InputImpedance(p), r); }

long double ReflectionMagnitude(const ResponsePoint& p, long double rin) { return CAbs(Reflection(p, rin)); }

long double ReturnLossDbOf(long double reflection) { return -20 * std::log(reflection) / std::log(10.0L); }

long double VswrOf(long double reflection) { return (1 + reflection) / (1 - reflection); }

long double ReturnLossDb(const ResponsePoint& p, long double rin) { return ReturnLossDbOf(ReflectionMagnitude(p, rin)); }

long double Vswr(const ResponsePoint& p, long double rin) { return VswrOf(ReflectionMagnitude(p, rin)); }

InputMatch InputMatchOf(const ResponsePoint& p, long double rin) {
  InputMatch match;
  match.impedance = InputImpedance(p);
  match.reflection = CAbs(ReflectionOf(match.impedance, rin));
  return match;
}

}  // namespace lcnet
