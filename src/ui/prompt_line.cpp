#include "ui/prompt_line.h"
#include "core/fixed_text.h"

#include <unistd.h>

#include "core/program_exit.h"
#include "platform/key_code.h"
#include "ui/keyboard.h"
#include "ui/start_state.h"
#include "ui/screen_state.h"
#include "ui/text_window.h"
#include "ui/window_layout.h"

namespace lcnet {

std::string ClosingMessage;

void ShowPrompt(std::string_view text) {
  const WindowLayout kept = CurrentWindow;
  const int column = WhereX();
  const int row = WhereY();
  OpenWindow(PromptLine);
  SetColour(7);
  ClearWindow();
  WriteColoured(text, 1);
  OpenWindow(kept);
  GotoXY(column, row);
}

void ShowMessage(std::string_view text) {
  const WindowLayout kept = CurrentWindow;
  OpenWindow(PromptLine);
  SetColour(0);
  ClearToEndOfLine();
  const std::string line = std::string(text.substr(0, 80)) + ".  Press ESC to continue.";
  WriteText(FitText(CentreText(line.substr(0, 80)), 79));
  while (ReadRawKey() != Key::Esc) {
  }
  SetColour(7);
  GotoXY(1, 1);
  ClearToEndOfLine();
  OpenWindow(kept);
}

char AskYesNo(std::string_view question) {
  ScreenState saved;
  SaveScreenState(saved);
  WriteAt(std::string(question) + " (Y/N)? ", 0, 10, 5);
  char answer = 0;
  while (answer != 'Y' && answer != 'N') {
    answer = static_cast<char>(UpperCaseKey(ReadRawKey()));
  }
  RestoreScreenState(saved);
  return answer;
}

void ConfirmExit(std::string_view closingMessage) {
  if (AskYesNo("    Exit to DOS    ") == 'N') return;
  ShowWindow(FullScreen);
  ShowEditCursor();
  // The program ends whether or not the start directory can still be entered.
  [[maybe_unused]] const int changed = chdir(StartDirectory.c_str());
  ClosingMessage = std::string(closingMessage);
  if (!closingMessage.empty()) WriteLine(closingMessage.substr(0, 80));
  throw ProgramExit{0};
}

void ResetPromptLine() { ClosingMessage.clear(); }

}  // namespace lcnet
