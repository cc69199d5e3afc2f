// Scrolling the current window by moving its rows.
#pragma once

namespace lcnet {

constexpr int ScrollUp = 2, ScrollDown = 3;

// Scrolls the window of CurrentWindow by `count` rows and clears the rows that came free in
// the current attribute. A count of 0, or a direction other than up or down, clears the whole
// window. Afterwards CurrentWindow is open again (cursor at (1,1)).
void ScrollWindow(int direction, int count);

}  // namespace lcnet
