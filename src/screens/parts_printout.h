// The parts list printed on the printer channel (F6 in the parts window): the file name and
// date, Rin, Rout and Q freq, and one line per branch spelling out its parts in words. Built
// only from the texts of the value slots, so it repeats what the user typed.
#pragma once

#include <string>
#include <string_view>

#include "model/ladder.h"

namespace lcnet {

// Asks until the printer is ready (N gives up before anything is printed), then prints
// TheLadder. Leaves the cursor in the start shape.
void PrintParts();

// The words for a branch's parts, "C= 10nF  L= 1uH (Parallel)"; empty outside 'A'..'S'.
std::string PartsText(const Branch& branch);
// Every byte of the printout of a ladder, from the leading line feeds to the form feed.
std::string PartsListBytes(const Ladder& ladder, std::string_view dateText);

}  // namespace lcnet
