/*
 * Drives the program from screen to screen by the key in MainLoopKey, which the parts window
 * overwrites through its reference parameter. The loop has no exit of its own, so only an
 * exception thrown by a screen ends it.
 */
#include "app/main_loop.h"

#include "screens/response_table.h"
#include "screens/file_dialog.h"
#include "screens/graph/run_graphs.h"
#include "screens/parts_display.h"
#include "screens/parts_window.h"

namespace lcnet {

KeyCode MainLoopKey = 0;

MainLoopScreens ProgramScreens() {
  return {DrawPartsFrame, FileDialog, PartsWindow, ShowResponseTable, RunGraphs};
}

void RunMainLoop(const MainLoopScreens& screens) {
  for (;;) {
    // Zeroing the key before the dialog makes the parts window see a fresh start (0) after F8, but
    // F9 or F7 when it resumes from the table or the graphs.
    if (MainLoopKey == 0 || MainLoopKey == Key::F8) {
      MainLoopKey = 0;
      screens.drawPartsFrame();
      screens.fileDialog();
    }
    screens.partsWindow(MainLoopKey);
    if (MainLoopKey == Key::F9) {
      screens.responseTable();
    } else if (MainLoopKey == Key::F7) {
      screens.graphs();
    }
  }
}

void ResetMainLoop() { MainLoopKey = 0; }

}  // namespace lcnet
