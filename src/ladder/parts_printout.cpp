// Replaced when the parts printout lands.
#include "ladder/parts_printout.h"

namespace lcnet {

void PrintParts() {}

}  // namespace lcnet
