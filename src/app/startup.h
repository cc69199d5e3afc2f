// The interactive program: start-up, title screen and the main loop on a real terminal.
#pragma once

#include <string>

namespace lcnet {

struct InteractiveOptions {
  bool monochrome = false;     // --mono
  bool hasFileWord = false;    // a ladder file name was given
  std::string fileWord;
};

// Returns the exit code; the terminal is restored on every way out.
int RunInteractive(const InteractiveOptions& options);

}  // namespace lcnet
