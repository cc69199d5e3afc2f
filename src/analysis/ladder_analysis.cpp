/*
 * Computes a ladder's response at one angular frequency w and derives the displayed figures from
 * it. BuildSections first folds neighbouring branches of the same arm into groups, and the table
 * must be rebuilt whenever the branches change, because the analyses walk the ladder by its
 * counts. They fold the groups from the load back to the source into a transfer factor and an
 * input admittance, on which the remaining functions work.
 */
#include "analysis/ladder_analysis.h"

#include <cmath>

#include "analysis/branch_immittance.h"

namespace lcnet {

SectionTable TheSectionTable;

void ResetSectionTable() { TheSectionTable = SectionTable{}; }

// A last branch without a structure is dropped from the ladder itself, so the caller's count can
// shrink by one.
void BuildSections(Ladder& ladder, SectionTable& table) {
  if (ladder.count > 0 && ladder.Line(ladder.count).structure == 0) --ladder.count;
  const int n = ladder.count;
  table = SectionTable{};
  if (n == 0) return;
  int k = 0;
  // Group 1 stays empty when the ladder begins with a shunt arm, which keeps series groups odd and
  // shunt groups even. Shunt, series, series gives counts[2] = 1 and counts[3] = 2; the closing
  // series arm then adds an empty group 4 for the load.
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

using GroupArray = std::array<Complex, MaxBranches + 3>;

// s[0..G]: series groups hold their total impedance, shunt groups their total admittance, and
// the load conductance joins the last group.
void BuildSectionValues(const Ladder& ladder, const SectionTable& table, long double w,
                        GroupArray& s) {
  const int groups = table.groupCount;
  s[0] = ComplexZero;
  int branch = 0;
  for (int k = 1; k <= groups; ++k) {
    s[k] = ComplexZero;
    for (int c = 0; c < table.counts[k]; ++c) CAdd(s[k], BranchImmittance(ladder, ++branch, w));
  }
  s[groups].re += 1 / ladder.rout.value;
}

void BuildSectionSlopes(const Ladder& ladder, const SectionTable& table, long double w,
                        GroupArray& s, GroupArray& d) {
  const int groups = table.groupCount;
  s[0] = ComplexZero;
  d[0] = ComplexZero;
  int branch = 0;
  for (int k = 1; k <= groups; ++k) {
    s[k] = ComplexZero;
    d[k] = ComplexZero;
    for (int c = 0; c < table.counts[k]; ++c) {
      const SlopedComplex b = BranchImmittanceSloped(ladder, ++branch, w);
      SlopedAdd(s[k], b.value, d[k], b.slope);
    }
  }
  s[groups].re += 1 / ladder.rout.value;
}

// 1 + Rin * Yin: the source resistance in front of the input.
Complex SourceFactor(long double rin, const Complex& yin) {
  return {rin * yin.re + 1, rin * yin.im};
}

}  // namespace

ResponsePoint AnalyseLadder(const Ladder& ladder, const SectionTable& table, long double w) {
  GroupArray s;
  BuildSectionValues(ladder, table, w, s);
  Complex transfer{1, 0};
  // groupCount is even, so q steps down in pairs to exactly 0. Each pass forms F = 1 + ZY from a
  // shunt group and the series group before it, then adds Y / F to the next shunt group towards
  // the source; s[0] ends as the input admittance.
  int q = table.groupCount;
  while (q > 0) {
    Complex a = s[q - 1];
    CMul(a, s[q]);
    a.re += 1;
    Complex y = s[q];
    CDiv(y, a);
    CMul(transfer, a);
    q -= 2;
    CAdd(s[q], y);
  }
  ResponsePoint result;
  result.inputAdmittance = s[0];
  CMul(transfer, SourceFactor(ladder.rin.value, s[0]));
  result.transfer = transfer;
  return result;
}

ResponsePoint AnalyseLadderWithDelay(const Ladder& ladder, const SectionTable& table,
                                     long double w) {
  GroupArray s;
  GroupArray d;
  BuildSectionSlopes(ladder, table, w, s, d);
  Complex transfer{1, 0};
  long double tau = 0;
  int q = table.groupCount;
  while (q > 0) {
    Complex f = s[q - 1];
    CMul(f, s[q]);
    f.re += 1;
    // F' = Z'Y + ZY'; the series entry is not needed again and takes ZY'.
    CMul(d[q - 1], s[q]);
    CMul(s[q - 1], d[q]);
    CAdd(d[q - 1], s[q - 1]);
    // Every division by F multiplies by the same reciprocal, so it is formed once.
    Complex inverseF = f;
    CRecip(inverseF);
    CMul(d[q - 1], inverseF);
    // d[q - 1] now holds F'/F, whose imaginary part is the slope of F's phase. The factors' phases
    // add up, so their slopes do too.
    tau += d[q - 1].im;
    CMul(s[q], inverseF);
    CMul(d[q], inverseF);
    Complex correction = d[q - 1];
    CMul(correction, s[q]);
    // Quotient rule: (Y/F)' = Y'/F - (F'/F)(Y/F).
    CSub(d[q], correction);
    CMul(transfer, f);
    q -= 2;
    CAdd(s[q], s[q + 2]);
    CAdd(d[q], d[q + 2]);
  }
  const long double rin = ladder.rin.value;
  const Complex f0 = SourceFactor(rin, s[0]);
  ResponsePoint result;
  result.inputAdmittance = s[0];
  CMul(transfer, f0);
  result.transfer = transfer;
  Complex inputTerm = d[0];
  CDiv(inputTerm, f0);
  result.groupDelay = tau + rin * inputTerm.im;
  return result;
}

long double AttenuationDb(const ResponsePoint& p, long double rin, long double rout) {
  // Source and load joined directly are the 0 dB reference: with both at 50 ohms this is 2, so a
  // transfer of 4 gives about 6.02 dB.
  const long double direct = rin / rout + 1;
  return 20 * std::log(CAbs(p.transfer) / direct) / std::log(10.0L);
}

long double PhaseRad(const ResponsePoint& p) { return CAngle(p.transfer); }

Complex InputImpedance(const ResponsePoint& p) {
  Complex z = p.inputAdmittance;
  CRecip(z);
  return z;
}

long double ReflectionMagnitude(const ResponsePoint& p, long double rin) {
  const Complex zin = InputImpedance(p);
  // Zin of 150 ohms against Rin of 50 gives 100 / 200 = 0.5, hence a VSWR of 3.
  Complex gamma{zin.re - rin, zin.im};
  CDiv(gamma, Complex{zin.re + rin, zin.im});
  return CAbs(gamma);
}

long double ReturnLossDb(const ResponsePoint& p, long double rin) {
  return -20 * std::log(ReflectionMagnitude(p, rin)) / std::log(10.0L);
}

long double Vswr(const ResponsePoint& p, long double rin) {
  const long double r = ReflectionMagnitude(p, rin);
  return (1 + r) / (1 - r);
}

}  // namespace lcnet
