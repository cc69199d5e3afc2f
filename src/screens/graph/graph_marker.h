// The marker on the curve: a small bar on the curve at one plot column, with the x and y of
// that column on the top line.
#pragma once

#include <cstdint>

#include "screens/graph/graph_session.h"

namespace lcnet {

enum class MarkerMove { By, LeftEnd, RightEnd, Centre, Stay };

void DrawMarker(GraphSession& session);
void EraseMarker(GraphSession& session);
// Saves the screen under the marker where it stands (before it is drawn on a new picture).
void SaveUnderMarker(GraphSession& session);
void MoveMarker(GraphSession& session, MarkerMove move, int step = 0);

}  // namespace lcnet
