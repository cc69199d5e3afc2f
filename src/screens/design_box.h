// Ctrl+G of the parts window: a box over the parts list in which the filter is asked for field by
// field (type, response, order or stopband and its loss, cut-off or centre and bandwidth,
// ripple, Rin, Rout, first arm, rounding). Each field takes its value as the program's other
// entries do; a bad value beeps and the field stays. Esc leaves the ladder as it was; the last
// Enter replaces the branches, Rin, Rout and Q freq with the design, after the save question
// when the ladder is not saved, keeps the file name and leaves the ladder not saved.
#pragma once

#include "platform/key_code.h"

namespace lcnet {

constexpr KeyCode DesignKey = 7;  // Ctrl+G

// True when the ladder was replaced: the parts window has been drawn anew with it.
bool DesignBox();

}  // namespace lcnet
