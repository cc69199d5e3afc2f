// The parts list printed on the printer channel (F6 in the parts window).
#pragma once

namespace lcnet {

void PrintParts();

}  // namespace lcnet
