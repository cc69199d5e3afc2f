// The main loop between the file dialog, the parts window, the response table and the graphs.
// It never returns; the program ends through ConfirmExit.
#pragma once

#include "platform/key_code.h"

namespace lcnet {

// The key with which the parts window was last left (F7, F8 or F9); 0 at start.
extern KeyCode MainLoopKey;

// The screens the loop moves between; tests put their own in.
struct MainLoopScreens {
  void (*drawPartsFrame)();
  void (*fileDialog)();
  void (*partsWindow)(KeyCode& key);
  void (*responseTable)();
  void (*graphs)();
};

// The program's own screens.
MainLoopScreens ProgramScreens();

[[noreturn]] void RunMainLoop(const MainLoopScreens& screens = ProgramScreens());

void ResetMainLoop();

}  // namespace lcnet
