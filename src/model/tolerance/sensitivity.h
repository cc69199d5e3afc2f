// Exact sensitivities of a response function: dF/d ln x for every value slot of the ladder and
// then Rin and Rout, by forward differentiation through the ladder recursion in extended
// precision. The group delay's sensitivity takes the mixed derivative d2/(dw d ln x) along.
#pragma once

#include <span>

#include "model/tolerance/response_function.h"
#include "model/tolerance/tolerance_ladder.h"

namespace lcnet::tolerance {

// out holds SlotCount() + 2 entries: the slots in their order, Rin, Rout. w in rad/s.
void Sensitivities(const ToleranceLadder& ladder, long double w, ResponseFunction function,
                   std::span<long double> out);

}  // namespace lcnet::tolerance
