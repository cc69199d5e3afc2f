// Replaced when the parts display lands.
#include "ladder/parts_display.h"

#include "shell/window_layout.h"

namespace lcnet {

void DrawPartsFrame() { ShowWindow(MainFrame); }

}  // namespace lcnet
