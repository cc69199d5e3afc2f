// The network seen from its output: the lines in the opposite order (each keeps its arm,
// structure and values) and Rin and Rout exchanged. The analysis of the reversed ladder gives
// what the load sees looking back into the network.
#pragma once

#include "model/ladder.h"

namespace lcnet {

// A trailing line without a structure (the entry line) is left out of the count first.
// Reversing twice gives the ladder back, that line aside.
void ReverseLadder(Ladder& ladder);

}  // namespace lcnet
