// The drawing of the parts window: its frame, column headings and heading-line labels.
#pragma once

namespace lcnet {

void DrawPartsFrame();

}  // namespace lcnet
