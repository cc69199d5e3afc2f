/*
 * Calls the reset functions of the screen, keyboard, ladder, analysis and notes modules in one go.
 * ScreenTest runs it before and after each test, with its scripted console installed both times,
 * so that globals changed by one test do not reach the next.
 */
#include "shell/program_state.h"

#include "analysis/eng_number.h"
#include "analysis/ladder_analysis.h"
#include "analysis/response_table.h"
#include "files/notes_editor.h"
#include "ladder/ladder.h"
#include "ladder/parts_display.h"
#include "ladder/parts_window.h"
#include "shell/attribute_set.h"
#include "shell/clock.h"
#include "shell/keyboard.h"
#include "shell/main_loop.h"
#include "shell/prompt_line.h"
#include "shell/screen_setup.h"
#include "shell/screen_state.h"
#include "shell/text_window.h"
#include "shell/window_layout.h"

namespace lcnet {

void ResetProgramState() {
  ResetTextWindow();
  ResetAttributeSet();
  ResetCurrentWindow();
  ResetClock();
  ResetScreenState();
  ResetKeyboard();
  ResetPromptLine();
  ResetScreenSetup();
  ResetMainLoop();
  ResetEngNumberState();
  ResetLadderState();
  ResetSectionTable();
  ResetResponseTableSettings();
  ResetPartsDisplayState();
  ResetPartsWindowState();
  ResetNotesEditorState();
}

}  // namespace lcnet
