/*
 * Paces the showing of a graph that is still being computed and looks for the Esc that stops it,
 * both through the session's console.
 */
#include "screens/graph/graph_session.h"

#include "platform/console.h"
#include "platform/key_code.h"
#include "ui/keyboard.h"

namespace lcnet {

void PresentGraphProgress(GraphSession& session, bool now) {
  if (session.console == nullptr) return;
  Console& console = *session.console;
  if (!console.InGraphics()) return;
  const std::int64_t time = console.ElapsedMs();
  // 49 ms after the last present the call returns, at 50 it goes on; a first call has no earlier
  // time and passes.
  if (!now && session.lastPresentMs && time - *session.lastPresentMs < 50) return;
  // Forced presents are noted too, so they also restart the 50 ms.
  session.lastPresentMs = time;
  if (now) {
    console.PresentGraphics();
  } else {
    console.PresentGraphicsWhenDue();
  }
}

bool GraphEscPressed(const GraphSession& session) {
  return session.console != nullptr && KeyPressed() && ReadRawKey() == Key::Esc;
}

}  // namespace lcnet
