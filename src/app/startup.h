// The interactive program: start-up, title screen and the main loop on a real terminal.
#pragma once

#include <string>

namespace lcnet {

struct InteractiveOptions {
  bool monochrome = false;     // --mono
  bool hasFileWord = false;    // a ladder file name was given
  std::string fileWord;
};

// Monochrome attributes with --mono, and, as terminal programs agree, when NO_COLOR (its value
// `noColor`, nullptr when unset) is set and not empty.
bool MonochromeChosen(bool monoOption, const char* noColor);

// The line said on standard error at start when LCNET_GRAPHICS (`graphics`, empty when unset)
// names no way of showing graphs; empty when it names one or is not set.
std::string GraphicsSettingWarning(const std::string& graphics);

// Returns the exit code; the terminal is restored on every way out.
int RunInteractive(const InteractiveOptions& options);

}  // namespace lcnet
