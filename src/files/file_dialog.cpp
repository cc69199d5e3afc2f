// Replaced when the file dialog lands.
#include "files/file_dialog.h"

#include "ladder/ladder.h"
#include "platform/key_code.h"
#include "shell/keyboard.h"
#include "shell/prompt_line.h"
#include "shell/window_layout.h"

namespace lcnet {

// Shows the current ladder file name and returns on Enter. Esc calls ConfirmExit; if that returns,
// the loop draws the prompt and name afresh.
void FileDialog() {
  for (;;) {
    ShowPrompt("Enter - Accept  Esc - Quit");
    ShowWindow(TitleLine);
    WriteXY(TheLadder.fileName, 1, 1);
    if (ReadKeyIn({Key::Enter, Key::Esc}) == Key::Enter) return;
    ConfirmExit("");
  }
}

}  // namespace lcnet
