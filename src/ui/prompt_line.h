// Row 25 and the short dialogues on top of any screen: the prompt, the "Press ESC" message,
// the Y/N question and the exit confirmation.
#pragma once

#include <string>
#include <string_view>

namespace lcnet {

// Shows the text on row 25 in colour 1; the current window and cursor stay as they were.
void ShowPrompt(std::string_view text);
// Centred white-on-red message on row 25 that waits for Esc. Afterwards the window open
// before is current again, with the cursor at its (1,1).
void ShowMessage(std::string_view text);
// Asks in colour 0 at (10,5) of the current window; returns 'Y' or 'N'. The screen, cursor
// and cursor shape are restored.
char AskYesNo(std::string_view question);
// Asks whether to leave the program; returns only on N. On Y it clears the screen, leaves a
// visible cursor, goes back to the start directory, writes the closing message (when not
// empty) and throws ProgramExit{0}.
void ConfirmExit(std::string_view closingMessage);

// The closing message of the last confirmed exit: written on the screen, and kept so the
// start-up can repeat it on the restored terminal.
extern std::string ClosingMessage;

void ResetPromptLine();

}  // namespace lcnet
