// The parts window, the full-screen editor of the ladder: it loads the chosen file or starts a
// new ladder, lets the user build and edit the branch lines, and is left with F7 (graphs),
// F9 (response table) or F8 (new file). `key` holds the key with which it was last left (0 at
// start, F8 after a new file was chosen) and receives the key that ends it: F7, F8 or F9.
// Before F7 or F9 the sections of the ladder are built; the entry line is put back when the
// window resumes after them.
#pragma once

#include <cstdint>

#include "platform/key_code.h"

namespace lcnet {

void PartsWindow(KeyCode& key);

// The line the cursor is on (1..count; 0 only while a new ladder is being started). Kept
// between visits, so the window resumes on the same line after F7 and F9.
extern std::uint8_t CurrentLine;
// Set the first time a typed structure letter changes the structure of a line; never cleared.
extern bool StructureLetterTyped;

void ResetPartsWindowState();

}  // namespace lcnet
