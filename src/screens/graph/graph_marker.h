// The marker on the curve: a small bar on the curve at one plot column, with the x and y of
// that column on the top line.
#pragma once

#include <cstdint>

namespace lcnet {

enum class MarkerMove { By, LeftEnd, RightEnd, Centre, Stay };

void DrawMarker();
void EraseMarker();
// Saves the screen under the marker where it stands (before it is drawn on a new picture).
void SaveUnderMarker();
void MoveMarker(MarkerMove move, int step = 0);

}  // namespace lcnet
