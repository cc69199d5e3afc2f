/*
 * Holds the shared frequency unit flag, which starts as hertz.
 */
#include "ui/frequency_unit.h"

namespace lcnet {

bool UseRadians = false;

void ResetFrequencyUnit() { UseRadians = false; }

}  // namespace lcnet
