// The screen set-up at start: start directory, cursor shapes, attribute set, title screen.
#pragma once

#include <string>

namespace lcnet {

// The current directory at start; the program returns to it when it ends.
extern std::string StartDirectory;

// True on a monochrome screen; asked anew at each call.
bool IsMonochrome();

void ScreenSetup();

void ResetScreenSetup();

}  // namespace lcnet
