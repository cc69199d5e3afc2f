/*
 * Wraps a graph visit between saving and restoring the text screen: graph mode is entered, the
 * response kind asked for, and the graphs run if one was chosen.
 */
#include "screens/graph/run_graphs.h"

#include "model/graph_settings.h"
#include "model/ladder.h"
#include "platform/console.h"
#include "screens/graph/graph_keys.h"
#include "screens/graph/graph_setup.h"
#include "ui/frequency_unit.h"
#include "ui/graph_device.h"
#include "ui/graph_layout.h"
#include "ui/graph_text_fields.h"
#include "ui/screen_state.h"

namespace lcnet {

void RunGraphs() {
  GraphSession session(TheGraphSettings, UseRadians, &TheConsole());
  RunGraphs(session);
}

void RunGraphs(GraphSession& session) {
  ScreenState saved;
  SaveScreenState(saved);
  if (EnterGraphMode(session.device, TheLadder.rin.value, TheLadder.rout.value)) {
    // Covers the exit by exception, which skips the LeaveGraphMode call below.
    const LeaveGraphModeOnExit leaveOnProgramEnd(session.device);
    SetUpGraphScreen(session.device, session.plot);
    ShowGraphPrompt(session.Screen(), ResponseKindPrompt);
    if (ChooseResponseKind(session)) ShowGraphs(session);
    LeaveGraphMode(session.device);
  }
  // Also reached when graph mode was refused, which takes the message off the screen.
  RestoreScreenState(saved);
}

}  // namespace lcnet
