// The immittance of one branch of the ladder at an angular frequency: the impedance of a series
// arm, the admittance of a shunt arm, for each of the nineteen structures A to S, with losses
// given as Q values at the ladder's Q frequency. The sloped variant also gives the derivative
// with respect to w, from which the analysis forms the group delay; both give the same value.
#pragma once

#include "model/complex.h"
#include "model/ladder.h"

namespace lcnet {

// branch is the line number (1-based). A line without a structure contributes zero.
Complex BranchImmittance(const Ladder& ladder, int branch, long double w);
SlopedComplex BranchImmittanceSloped(const Ladder& ladder, int branch, long double w);

}  // namespace lcnet
