/*
 * Instantiates the shared step template once per policy, giving callers ordinary functions for the
 * value alone or for the value with its slope.
 */
#include "model/branch_immittance.h"

#include "model/branch_immittance_steps.h"

namespace lcnet {

using branch_immittance_steps::Immittance;
using branch_immittance_steps::ValueOnly;
using branch_immittance_steps::WithSlope;

Complex BranchImmittance(const Ladder& ladder, int branch, long double w) {
  return Immittance<ValueOnly>(ladder, branch, w);
}

SlopedComplex BranchImmittanceSloped(const Ladder& ladder, int branch, long double w) {
  return Immittance<WithSlope>(ladder, branch, w);
}

}  // namespace lcnet
