// What the screen set-up at start records for the whole run: the start directory and whether
// the screen is monochrome.
#pragma once

#include <string>

namespace lcnet {

// The current directory at start; the program returns to it when it ends.
extern std::string StartDirectory;

// True on a monochrome screen; asked anew at each call.
bool IsMonochrome();

void ResetStartState();

}  // namespace lcnet
