// The directory the program works in now, for the start directory, the printer file and the
// file dialog.
#pragma once

#include <string>

namespace lcnet {

// The absolute path of the current directory, or an empty text when it cannot be found (it
// was removed, or a directory on the way can no longer be read).
std::string CurrentDirectory();

}  // namespace lcnet
