// The notes editor: a full-screen text editor for the notes file beside the ladder (F4 in the
// parts window). It loads the notes, lets the user type and move through them, saves them on
// F2 and on leaving, prints them on F6, shows its help on F1, and restores the screen of the
// parts window when Esc ends it.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/window_layout.h"

namespace lcnet {

// Column 1, row 2, 23 rows, 80 columns, white on blue, no frame. Window row 1 holds a rule,
// row 2 the insert/replace indicator at columns 71 to 77, rows 3 to 23 the text.
constexpr WindowLayout NotesWindow{1, 2, 23, 80, 1, NoFrame};
constexpr int FirstTextRow = 3;
constexpr int LastWindowRow = 23;

constexpr std::string_view NotesPrompt =
    " F1-Help   F2-Save  F6-Print      Esc-Return to Parts Window           ";

// The window row on which the text ends (never below LastWindowRow); kept between visits.
extern std::uint8_t LastTextRow;

// Runs the editor on the notes file of LadderFileName until Esc.
void NotesEditor();

void ResetNotesEditorState();

}  // namespace lcnet
