#include "ui/prompt_line.h"
#include "core/fixed_text.h"

#include <unistd.h>

#include <algorithm>

#include "core/program_exit.h"
#include "platform/terminal/cp437.h"
#include "platform/key_code.h"
#include "ui/keyboard.h"
#include "ui/start_state.h"
#include "ui/screen_state.h"
#include "ui/text_window.h"
#include "ui/window_layout.h"

namespace lcnet {

std::string ClosingMessage;

namespace {
constexpr std::string_view YesNoHint = " (Y/N)? ";
}  // namespace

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
  WriteAt(std::string(question) + std::string(YesNoHint), 0, 10, 5);
  char answer = 0;
  while (answer != 'Y' && answer != 'N') {
    answer = static_cast<char>(UpperCaseKey(ReadRawKey()));
  }
  RestoreScreenState(saved);
  return answer;
}

void ConfirmExit(std::string_view closingMessage) {
  constexpr std::string_view Question = "   Exit to shell   ";
  constexpr int QuestionColumn = 10, QuestionRow = 5;
  constexpr int ScreenWidth = 80;
  // A window of one row (the file dialog's title line, the heading line while a file loads)
  // cannot hold the question, which would wrap away; and a closing message such as a
  // corrupted-file notice must be read before the answer. Both cases ask on the whole screen,
  // the message on the row above the question, and give the screen back on N.
  const TextRect window = TextWindow();
  const bool fits = window.bottom - window.top + 1 >= QuestionRow &&
                    window.right - window.left + 1 >=
                        QuestionColumn - 1 + static_cast<int>(Question.size() + YesNoHint.size());
  ScreenState kept;
  SaveScreenState(kept);
  if (!fits || !closingMessage.empty()) OpenWindow(FullScreen);
  if (!closingMessage.empty()) {
    std::string notice(1, ' ');
    notice = Cp437FromUtf8(notice.append(closingMessage));
    if (notice.size() > ScreenWidth) notice.erase(0, notice.size() - ScreenWidth);
    const int column = std::min(QuestionColumn, ScreenWidth + 1 - static_cast<int>(notice.size()));
    WriteAt(notice, 0, column, QuestionRow - 1);
  }
  if (AskYesNo(Question) == 'N') {
    RestoreScreenState(kept);
    return;
  }
  ShowWindow(FullScreen);
  ShowEditCursor();
  // The program ends whether or not the start directory can still be entered.
  [[maybe_unused]] const int changed = chdir(StartDirectory.c_str());
  ClosingMessage = std::string(closingMessage);
  if (!closingMessage.empty()) WriteLine(Cp437FromUtf8(closingMessage).substr(0, ScreenWidth));
  throw ProgramExit{0};
}

void ResetPromptLine() { ClosingMessage.clear(); }

}  // namespace lcnet
