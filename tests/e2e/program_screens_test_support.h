// What the tests of the real program look for on its screens, stated once for all of them.
#pragma once

namespace lcnet::e2e {

// The prompt lines of the file dialog and of the parts window's command column.
constexpr const char* FilePrompt =
    "Enter [Path] Filename[.ext]  F3 - Directory  F8 - Change Directory  Esc - Quit";
constexpr const char* CommandPrompt =
    "F1-Help F2-Save F4-Notes F5-Switch F6-Print F7-Graph F8-New F9-Calc   ESC-Quit";

}  // namespace lcnet::e2e
