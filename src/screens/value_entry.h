// The one-line value field editor of the parts window and the dialogues that walk through all
// value fields of a branch.
#pragma once

#include <string>
#include <string_view>

#include "model/ladder.h"

namespace lcnet {

// position: 1..6 value columns of a list row, 8..10 Rin, Rout and Q freq on the heading line.
// name: "C", "Cs", "Cp", "L", "Ls", "Lp", "R", "Qc", "Ql", "Ri", "Ro", "fQ".
// The field stands on the row the cursor is on, in the current window (WideArea for a list
// row, HeadingLine for Rin, Rout and Q freq). Enter stores the tidied text and its value; Esc,
// accepted only by Ri, Ro and fQ, leaves the text "Esc" and the value 0.
// EnterValue starts from an empty text, EditValue from the value's text as the row shows it.
void EnterValue(int position, const std::string& name, ComponentValue& value);
void EditValue(int position, const std::string& name, ComponentValue& value);
// Both walk through every field of the line's structure on its list row (the line must be
// shown); the entry dialogue blanks the value columns first and enters each value afresh.
void EntryDialogue(int line);
void EditDialogue(int line);

// The prompt of both value dialogues.
constexpr std::string_view ValuePrompt =
    "Enter value using m, u, p, n etc, not exponents                ";

// The text a finished field is stored as: leading and trailing zeros dropped, a point at either
// end made whole, a prefix after a zero dropped; `width` is the field's width. The sign and the
// exponent of a value read from a file stand as they are; the rules apply to the digits between.
std::string TidyValueText(std::string text, int width);

}  // namespace lcnet
