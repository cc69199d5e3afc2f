/*
 * Finds the S-parameters of a ladder by analysing it from both ends; BuildTwoPort must fill the
 * two views before AnalyseSParameters reads them.
 */
#include "model/s_parameters.h"

#include <cmath>

#include "model/ladder_reverse.h"

namespace lcnet {

void BuildTwoPort(const Ladder& ladder, TwoPortLadder& twoPort) {
  twoPort.forward = ladder;
  BuildSections(twoPort.forward, twoPort.forwardTable);
  twoPort.reversed = twoPort.forward;
  ReverseLadder(twoPort.reversed);
  BuildSections(twoPort.reversed, twoPort.reversedTable);
}

SParameters AnalyseSParameters(const TwoPortLadder& twoPort, long double w) {
  const long double rin = twoPort.forward.rin.value;
  const long double rout = twoPort.forward.rout.value;
  const ResponsePoint forward = AnalyseLadder(twoPort.forward, twoPort.forwardTable, w);
  const ResponsePoint reversed = AnalyseLadder(twoPort.reversed, twoPort.reversedTable, w);
  SParameters s;
  s.s11 = Reflection(forward, rin);
  // The reversed ladder is driven from the load end, so its reflection is referred to Rout.
  s.s22 = Reflection(reversed, rout);
  s.s21 = forward.transfer;
  CRecip(s.s21);
  // With Rin = 200 and Rout = 50 the factor is 4.
  const long double factor = 2 * std::sqrt(rin / rout);
  s.s21.re *= factor;
  s.s21.im *= factor;
  s.s12 = s.s21;
  return s;
}

}  // namespace lcnet
