// Replaced when the parts window lands.
#include "ladder/parts_window.h"

#include "shell/keyboard.h"
#include "shell/prompt_line.h"

namespace lcnet {

void PartsWindow(KeyCode& key) {
  for (;;) {
    ShowPrompt("F7-Graph F8-New F9-Calc   ESC-Quit");
    key = ReadKeyIn({Key::F7, Key::F8, Key::F9, Key::Esc});
    if (key != Key::Esc) return;
    ConfirmExit("");
  }
}

}  // namespace lcnet
