/*
 * Holds the flags and spectra that the graph screens share, limits how often a growing graph is
 * shown, and resets it all together with the settings and points.
 */
#include "screens/graph/graph_state.h"

#include <chrono>

#include "model/curve_points.h"
#include "model/graph_settings.h"
#include "platform/console.h"

namespace lcnet {

bool TransientMode = false;
bool FineDefinition = false;
bool HighDefinitionPass = false;
bool RecomputePending = false;

TransientSpectra TheTransientSpectra;

namespace {

std::chrono::steady_clock::time_point lastPresent;

}  // namespace

void PresentGraphProgress(bool now) {
  Console& console = TheConsole();
  if (!console.InGraphics()) return;
  const auto time = std::chrono::steady_clock::now();
  if (!now && time - lastPresent < std::chrono::milliseconds(50)) return;
  // Noted only when the screen is shown: with calls at 30 and 60 ms, the first is skipped and the
  // second shows.
  lastPresent = time;
  console.PresentGraphics();
}

void ResetGraphState() {
  TransientMode = false;
  FineDefinition = false;
  HighDefinitionPass = false;
  RecomputePending = false;
  TheTransientSpectra = TransientSpectra{};
  ResetGraphSettings();
  ResetPointTable();
}

}  // namespace lcnet
