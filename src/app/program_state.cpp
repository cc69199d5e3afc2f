/*
 * Calls the reset function of one module after another, so that a single call puts back the state
 * they hold; the start values themselves stay in the modules.
 */
#include "app/program_state.h"

#include "model/ladder_analysis.h"
#include "screens/response_table.h"
#include "screens/notes_editor.h"
#include "screens/file_dialog.h"
#include "model/ladder.h"
#include "screens/parts_display.h"
#include "model/graph_settings.h"
#include "screens/graph/graph_printout.h"
#include "screens/parts_window.h"
#include "ui/attribute_set.h"
#include "ui/clock.h"
#include "ui/graph_device.h"
#include "ui/keyboard.h"
#include "ui/frequency_unit.h"
#include "app/main_loop.h"
#include "ui/prompt_line.h"
#include "ui/start_state.h"
#include "ui/screen_state.h"
#include "ui/text_window.h"
#include "ui/window_layout.h"

namespace lcnet {

// State added to a module must be covered by a reset called from here, or a value set by one test
// is still there when the next begins.
void ResetProgramState() {
  ResetTextWindow();
  ResetAttributeSet();
  ResetCurrentWindow();
  ResetClock();
  ResetScreenState();
  ResetKeyboard();
  ResetPromptLine();
  ResetStartState();
  ResetMainLoop();
  ResetFrequencyUnit();
  ResetLadderState();
  ResetSectionTable();
  ResetResponseTableSettings();
  ResetPartsDisplayState();
  ResetPartsWindowState();
  ResetNotesEditorState();
  ResetGraphDevice();
  ResetGraphSettings();
  ResetGraphPrintout();
  ResetFileDialog();
}

}  // namespace lcnet
