#include "screens/graph/graph_keys.h"

#include "model/graph_settings.h"
#include "model/graph_settings_file.h"
#include "model/ladder.h"
#include "platform/key_code.h"
#include "screens/graph/graph_help.h"
#include "screens/graph/graph_marker.h"
#include "screens/graph/graph_plot.h"
#include "screens/graph/graph_printout.h"
#include "screens/graph/graph_setup.h"
#include "screens/graph/graph_state.h"
#include "screens/graph/graph_trace.h"
#include "ui/graph_text_fields.h"
#include "ui/keyboard.h"
#include "screens/stored_files.h"

namespace lcnet {

namespace {

bool IsPhaseGraph() { return TheGraphSettings.function == GraphFunction::Phase; }

KeySet GraphKeys() {
  KeySet keys{Key::Esc, Key::F1, Key::F2, Key::F6, Key::F7, Key::F8,
              Key::Right, Key::Left, Key::CtrlRight, Key::CtrlLeft, Key::Home, Key::End,
              Key::Pad5, '5', Key::Up, Key::Down, Key::CtrlUp, Key::CtrlDown, Key::CtrlHome,
              Key::PgUp, Key::PgDn, Key::CtrlPad5};
  if (IsPhaseGraph()) keys.Add('8').Add('2').Add(Key::CtrlShiftUp).Add(Key::CtrlShiftDown);
  // The high-definition pass is offered only while a transient curve is coarse.
  if (!(TransientMode && FineDefinition)) keys.Add(Key::F9);
  return keys;
}

void RunKey(KeyCode key) {
  switch (key) {
    case Key::Esc: TheGraphSettings.function = GraphFunction::Exit; break;
    case Key::F1: GraphHelp(TransientMode ? GraphHelpTopic::TransientCommands : GraphHelpTopic::FrequencyCommands); break;
    case Key::F2: SaveGraphSettingsKey(); break;
    case Key::F6: PrintGraphKey(); break;
    case Key::F7: {
      bool cancelled = false;
      if (TransientMode) {
        EnterTimeRange(cancelled);
      } else {
        EnterFrequencyRange(cancelled);
      }
      RedrawGraph();
      break;
    }
    case Key::F8: ChangeScale(); break;
    case Key::F9:
      if (TransientMode) {
        AskHighDefinition();
      } else {
        bool cancelled = false;
        ChooseFunction(cancelled);
        RedrawGraph();
      }
      break;
    case Key::Right: MoveMarker(MarkerMove::By, 1); break;
    case Key::Left: MoveMarker(MarkerMove::By, -1); break;
    case Key::CtrlRight: MoveMarker(MarkerMove::By, 10); break;
    case Key::CtrlLeft: MoveMarker(MarkerMove::By, -10); break;
    case Key::Home: MoveMarker(MarkerMove::LeftEnd); break;
    case Key::End: MoveMarker(MarkerMove::RightEnd); break;
    case Key::Pad5:
    case '5': MoveMarker(MarkerMove::Centre); break;
    case Key::Up: MoveTrace(1); break;
    case Key::Down: MoveTrace(-1); break;
    case Key::CtrlUp: MoveTrace(10); break;
    case Key::CtrlDown: MoveTrace(-10); break;
    case Key::CtrlHome: MoveTrace(0, true); break;
    case Key::PgUp: MoveAxis(10); break;
    case Key::PgDn: MoveAxis(-10); break;
    case Key::CtrlPad5: MoveAxis(0, true); break;
    case '8': RotateTrace(1); break;
    case '2': RotateTrace(-1); break;
    case Key::CtrlShiftUp: RotateTrace(10); break;
    case Key::CtrlShiftDown: RotateTrace(-10); break;
    default: break;
  }
}

}  // namespace

void SaveGraphSettingsKey() {
  if (SaveGraphSettings(SettingsFileName(TheLadder.fileName), TransientMode, TheGraphSettings).ok) {
    return;
  }
  ShowGraphPrompt(DiskWritingError);
  while (ReadRawKey() != Key::Esc) {
  }
  ShowGraphPrompt("");
}

void AskHighDefinition() {
  ShowGraphPrompt(HighDefinitionPrompt);
  if (ReadKeyInQuiet(KeySet{'Y', 'N'}) == 'N') {
    ShowGraphPrompt("");
    return;
  }
  // A coarse curve stopped early has no points to complete: the fine curve is computed whole.
  HighDefinitionPass = !RecomputePending;
  RecomputePending = true;
  FineDefinition = true;
  RedrawGraph();
  HighDefinitionPass = false;
}

void GraphKeyLoop() {
  while (TheGraphSettings.function != GraphFunction::Exit) {
    ClearScrollLock();
    FlushKeys();
    PresentGraphProgress(true);
    RunKey(ReadKeyInHooked(GraphKeys()));
  }
}

void ShowGraphs() {
  GraphSetUp();
  while (TheGraphSettings.function != GraphFunction::Exit) {
    RedrawGraph();
    ShowScaleLabel();
    GraphKeyLoop();
  }
}

}  // namespace lcnet
