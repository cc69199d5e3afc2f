#include "screens/graph/run_graphs.h"

#include "model/ladder.h"
#include "platform/key_code.h"
#include "ui/graph_device.h"
#include "ui/graph_layout.h"
#include "ui/graph_text_fields.h"
#include "ui/keyboard.h"
#include "ui/screen_state.h"

namespace lcnet {

void RunGraphs() {
  ScreenState saved;
  SaveScreenState(saved);
  if (EnterGraphMode(TheLadder.rin.value, TheLadder.rout.value)) {
    const LeaveGraphModeOnExit leaveOnProgramEnd;
    SetUpGraphScreen();
    ShowGraphPrompt(ResponseKindPrompt);
    // The frequency and transient set-ups join this key set (F and T) when they are built;
    // until then every other key beeps.
    ReadKeyInQuiet(KeySet{Key::Esc});
    LeaveGraphMode();
  }
  RestoreScreenState(saved);
}

}  // namespace lcnet
