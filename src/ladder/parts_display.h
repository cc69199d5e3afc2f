// The drawing of the parts window: its frame, column headings and heading-line labels, the
// heading line with Rin, Rout and Q freq, the insert/replace indicator, and the branch lines
// of the list area, grouped by five and scrolled so that the line being worked on is visible.
#pragma once

#include <cstdint>

#include "shell/window_layout.h"

namespace lcnet {

// The line shown on the first row of the list area.
extern std::uint8_t TopLine;

// Rin, Rout and Q freq: columns 14-63 of screen row 3, colour 5, no frame.
extern const WindowLayout HeadingLine;

// Rows of the list area (WideArea) and the places of its fixed columns.
constexpr int ListRows = 19;
constexpr int ListLinesShown = 16;

// The list-area row of a line for the present TopLine: one empty row follows every fifth line.
int ListRow(int line);

// Clears the screen; draws the frame, rules, column headings, "INSERT " and the heading-line
// labels. Leaves the heading-line window open.
void DrawPartsFrame();
// TopLine := 1; redraws the heading line and lines 1..count (at most 16). Leaves WideArea open.
void ShowLadder();
// Redraws one line in WideArea, scrolling the list by one step of TopLine when the line lies
// just outside it. A line without structure is shown as an empty row.
void ShowLine(int line);
// Flips InsertMode, shows "INSERT " or "REPLACE" and sets the cursor shape; window and cursor
// stay as they were.
void ToggleInsertMode();

void ResetPartsDisplayState();

}  // namespace lcnet
