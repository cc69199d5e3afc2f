// The drawing of the parts window: its frame, column headings and heading-line labels, the
// heading line with Rin, Rout and Q freq, the insert/replace indicator, and the branch lines
// of the list area, grouped by five and scrolled so that the line being worked on is visible.
#pragma once

#include <array>
#include <cstdint>

#include "model/ladder.h"
#include "ui/window_layout.h"

namespace lcnet {

// The line shown on the first row of the list area.
extern std::uint8_t TopLine;

// Rin, Rout and Q freq: columns 14-63 of screen row 3, colour 5, no frame.
extern const WindowLayout HeadingLine;

// Rows of the list area (WideArea) and the places of its fixed columns.
constexpr int ListRows = 19;
constexpr int ListLinesShown = 16;

// Columns of the value positions 1..11 of a branch line and of the heading line; position 7
// only ends position 6 and 11 ends 10.
constexpr std::array<int, 12> PositionColumns{0, 13, 24, 35, 47, 59, 69, 79, 1, 15, 29, 50};
constexpr int ValuePositions = 6;
constexpr int LetterColumn = 10;

// The slot (counted from 1) shown at each value position, 0 where the position is unused.
using Placement = std::array<int, ValuePositions>;
inline constexpr std::array<Placement, 19> Placements{{
    {1, 0, 0, 0, 0, 0},  // A
    {1, 0, 0, 0, 0, 0},  // B
    {1, 0, 0, 0, 2, 0},  // C
    {1, 0, 0, 0, 2, 0},  // D
    {1, 2, 0, 0, 0, 0},  // E
    {1, 2, 0, 0, 0, 0},  // F
    {1, 3, 0, 0, 2, 0},  // G
    {1, 2, 0, 0, 3, 0},  // H
    {1, 3, 0, 0, 2, 4},  // I
    {1, 3, 0, 0, 2, 4},  // J
    {1, 3, 5, 0, 2, 4},  // K
    {1, 3, 5, 0, 2, 4},  // L
    {1, 3, 5, 6, 2, 4},  // M
    {1, 3, 5, 0, 2, 4},  // N
    {1, 3, 5, 0, 2, 4},  // O
    {1, 3, 5, 6, 2, 4},  // P
    {1, 3, 5, 6, 2, 4},  // Q
    {1, 3, 5, 6, 2, 4},  // R
    {1, 0, 0, 0, 0, 0},  // S
}};

inline const Placement& PlacementOf(StructureCode code) { return Placements[code - 'A']; }

// Visits the fields of the line's structure in their screen order, left to right, with the
// value position and the slot index.
template <typename Visit>
void ForEachField(int line, Visit visit) {
  const Branch& branch = TheLadder.Line(line);
  if (!IsStructureLetter(branch.structure)) return;
  const Placement& placement = PlacementOf(branch.structure);
  for (int position = 1; position <= ValuePositions; ++position) {
    const int slot = placement[position - 1];
    if (slot != 0) visit(position, slot - 1);
  }
}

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
// Draws the line on the list row the cursor stands on.
void DrawLine(int line);
// Flips InsertMode, shows "INSERT " or "REPLACE" and sets the cursor shape; window and cursor
// stay as they were.
void ToggleInsertMode();

void ResetPartsDisplayState();

}  // namespace lcnet
