/*
 * Runs the graph screen from set-up to Esc, turning keys into calls on the marker, trace, axis,
 * scale and range code. ShowGraphs sets the session up and draws the graph, then GraphKeyLoop
 * reads one key at a time from the set GraphKeys allows and hands it to RunKey. They all share the
 * GraphSession, and settings.function doubles as the loop condition, so the value Exit ends the
 * visit. The failed save and the high-definition question read keys of their own before control
 * returns to the loop.
 */
#include "screens/graph/graph_keys.h"

#include "model/graph_settings.h"
#include "model/graph_settings_file.h"
#include "model/ladder.h"
#include "platform/key_code.h"
#include "screens/graph/graph_envelope.h"
#include "screens/graph/graph_envelope_key.h"
#include "screens/graph/graph_help.h"
#include "screens/graph/graph_marker.h"
#include "screens/graph/graph_plot.h"
#include "screens/graph/graph_printout.h"
#include "screens/graph/graph_setup.h"
#include "screens/graph/graph_trace.h"
#include "ui/graph_text_fields.h"
#include "ui/keyboard.h"
#include "screens/stored_files.h"

namespace lcnet {

namespace {

bool IsPhaseGraph(const GraphSession& session) { return session.settings.function == GraphFunction::Phase; }

// This set is what keeps a key from a graph it does not fit: RunKey does not test again whether
// F4, '8' or '2' applies.
KeySet GraphKeys(const GraphSession& session) {
  KeySet keys{Key::Esc, Key::F1, Key::F2, Key::F6, Key::F7, Key::F8,
              Key::Right, Key::Left, Key::CtrlRight, Key::CtrlLeft, Key::Home, Key::End,
              Key::Pad5, '5', Key::Up, Key::Down, Key::CtrlUp, Key::CtrlDown, Key::CtrlHome,
              Key::PgUp, Key::PgDn, Key::CtrlPad5};
  if (IsPhaseGraph(session)) keys.Add('8').Add('2').Add(Key::CtrlShiftUp).Add(Key::CtrlShiftDown);
  // The high-definition pass is offered only while a transient curve is coarse.
  if (!(session.transientMode && session.fineDefinition)) keys.Add(Key::F9);
  // A transient response has no part tolerances to draw.
  if (!session.transientMode) keys.Add(Key::F4);
  return keys;
}

void RunKey(GraphSession& session, KeyCode key) {
  switch (key) {
    // GraphKeyLoop and ShowGraphs both test this value, so Esc leaves through the setting and
    // needs no return code.
    case Key::Esc: session.settings.function = GraphFunction::Exit; break;
    case Key::F1: GraphHelp(session, session.transientMode ? GraphHelpTopic::TransientCommands : GraphHelpTopic::FrequencyCommands); break;
    case Key::F2:
      SaveGraphSettingsKey(session);
      // Follows the save, which may have shown an error prompt and then blanked it.
      ShowEnvelopeLine(session);
      break;
    case Key::F4: EnvelopeKey(session); break;
    case Key::F6: PrintGraphKey(session); break;
    case Key::F7: {
      bool cancelled = false;
      if (session.transientMode) {
        EnterTimeRange(session, cancelled);
      } else {
        EnterFrequencyRange(session, cancelled);
      }
      // The redraw follows a cancelled entry too.
      RedrawGraph(session);
      break;
    }
    case Key::F8:
      ChangeScale(session);
      ShowEnvelopeLine(session);
      break;
    case Key::F9:
      // F9 has two meanings: the finer curve on a transient graph, the choice of another function
      // on a frequency graph.
      if (session.transientMode) {
        AskHighDefinition(session);
      } else {
        bool cancelled = false;
        ChooseFunction(session, cancelled);
        RedrawGraph(session);
      }
      break;
    case Key::Right: MoveMarker(session, MarkerMove::By, 1); break;
    case Key::Left: MoveMarker(session, MarkerMove::By, -1); break;
    case Key::CtrlRight: MoveMarker(session, MarkerMove::By, 10); break;
    case Key::CtrlLeft: MoveMarker(session, MarkerMove::By, -10); break;
    case Key::Home: MoveMarker(session, MarkerMove::LeftEnd); break;
    case Key::End: MoveMarker(session, MarkerMove::RightEnd); break;
    case Key::Pad5:
    case '5': MoveMarker(session, MarkerMove::Centre); break;
    case Key::Up: MoveTrace(session, 1); break;
    case Key::Down: MoveTrace(session, -1); break;
    case Key::CtrlUp: MoveTrace(session, 10); break;
    case Key::CtrlDown: MoveTrace(session, -10); break;
    case Key::CtrlHome: MoveTrace(session, 0, true); break;
    case Key::PgUp: MoveAxis(session, 10); break;
    case Key::PgDn: MoveAxis(session, -10); break;
    case Key::CtrlPad5: MoveAxis(session, 0, true); break;
    case '8': RotateTrace(session, 1); break;
    case '2': RotateTrace(session, -1); break;
    case Key::CtrlShiftUp: RotateTrace(session, 10); break;
    case Key::CtrlShiftDown: RotateTrace(session, -10); break;
    default: break;
  }
}

}  // namespace

// The settings file's name is derived from the ladder's file name. On failure control stays here
// and drops every key but Esc, then blanks the prompt.
void SaveGraphSettingsKey(GraphSession& session) {
  if (SaveGraphSettings(SettingsFileName(TheLadder.fileName), session.transientMode, session.settings).ok) {
    return;
  }
  ShowGraphPrompt(session.Screen(), DiskWritingError);
  while (ReadRawKey() != Key::Esc) {
  }
  ShowGraphPrompt(session.Screen(), "");
}

void AskHighDefinition(GraphSession& session) {
  ShowGraphPrompt(session.Screen(), HighDefinitionPrompt);
  if (ReadKeyInQuiet(KeySet{'Y', 'N'}) == 'N') {
    ShowGraphPrompt(session.Screen(), "");
    return;
  }
  // A coarse curve stopped early has no points to complete: the fine curve is computed whole.
  session.highDefinitionPass = !session.recomputePending;
  // Must come after highDefinitionPass has taken the old value: with nothing pending the pass flag
  // becomes true, with a recompute pending it becomes false. Either way the redraw finds a
  // recompute pending.
  session.recomputePending = true;
  session.fineDefinition = true;
  RedrawGraph(session);
  // The pass flag holds for that one redraw, while fineDefinition stays set and so takes F9 out of
  // the transient key set.
  session.highDefinitionPass = false;
}

void GraphKeyLoop(GraphSession& session) {
  while (session.settings.function != GraphFunction::Exit) {
    ClearScrollLock();
    FlushKeys();
    PresentGraphProgress(session, true);
    // The key set is built afresh for each key, because the last command may have changed the
    // function or the definition.
    RunKey(session, ReadKeyInHooked(GraphKeys(session)));
  }
}

// If the set-up leaves the function at Exit, nothing is drawn and no key is read here.
void ShowGraphs(GraphSession& session) {
  GraphSetUp(session);
  while (session.settings.function != GraphFunction::Exit) {
    RedrawGraph(session);
    ShowScaleLabel(session);
    GraphKeyLoop(session);
  }
}

}  // namespace lcnet
