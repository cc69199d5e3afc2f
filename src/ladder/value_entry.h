// The one-line value field editor of the parts window and the dialogues that walk through all
// value fields of a branch; also the drawing of a branch line.
#pragma once

#include <string>

#include "ladder/ladder.h"

namespace lcnet {

// position: 1..6 value columns of a list row, 8..10 Rin, Rout and Q freq on the heading line.
// name: "C", "Cs", "Cp", "L", "Ls", "Lp", "R", "Qc", "Ql", "Ri", "Ro", "fQ".
void EnterValue(int position, const std::string& name, ComponentValue& value);
void EditValue(int position, const std::string& name, ComponentValue& value);
void EntryDialogue(int line);
void EditDialogue(int line);
// Draws the line on the list row the cursor stands on.
void DrawLine(int line);

}  // namespace lcnet
