// Replaced when the help screens land.
#include "shell/parts_help.h"

namespace lcnet {

void PartsHelp() {}
void StructureList() {}

}  // namespace lcnet
