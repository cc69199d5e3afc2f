// The help screens of the parts window: two pages of key help (F1) and the list of the
// structure codes a branch can have (F3). Both draw over the parts window and put its screen,
// window, cursor and cursor shape back when they end.
#pragma once

namespace lcnet {

// Page 1 "Editing Commands" and page 2 "Control Keys" in the help box; PgDn shows page 2,
// PgUp page 1, Esc ends.
void PartsHelp();
// The nineteen structure codes A to S in the panel frame; ends with Esc.
void StructureList();

}  // namespace lcnet
