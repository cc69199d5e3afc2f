// The help screens of the parts window: two help pages (F1) and the structure list (F3).
#pragma once

namespace lcnet {

void PartsHelp();
void StructureList();

}  // namespace lcnet
