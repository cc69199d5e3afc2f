/*
 * Runs one visit to the graphs, leaving graph mode before the saved text screen is restored.
 */
#include "screens/graph/run_graphs.h"

#include "model/ladder.h"
#include "screens/graph/graph_keys.h"
#include "screens/graph/graph_setup.h"
#include "ui/graph_device.h"
#include "ui/graph_layout.h"
#include "ui/graph_text_fields.h"
#include "ui/screen_state.h"

namespace lcnet {

void RunGraphs() {
  ScreenState saved;
  SaveScreenState(saved);
  if (EnterGraphMode(TheLadder.rin.value, TheLadder.rout.value)) {
    // Leaves graph mode also when an exception, such as the program's end, skips the call below.
    const LeaveGraphModeOnExit leaveOnProgramEnd;
    SetUpGraphScreen();
    ShowGraphPrompt(ResponseKindPrompt);
    if (ChooseResponseKind()) ShowGraphs();
    LeaveGraphMode();
  }
  RestoreScreenState(saved);
}

}  // namespace lcnet
