// Puts all program state back to its start values, so tests can run screens one after another.
#pragma once

namespace lcnet {

void ResetProgramState();

}  // namespace lcnet
