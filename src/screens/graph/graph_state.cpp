/*
 * Holds the state the graph screens share and limits how often unfinished curves are presented.
 * ResetGraphState clears it together with the settings and the point table.
 */
#include "screens/graph/graph_state.h"

#include <cstdint>
#include <limits>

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

constexpr std::int64_t NeverPresented = std::numeric_limits<std::int64_t>::min();
std::int64_t lastPresent = NeverPresented;

}  // namespace

void PresentGraphProgress(bool now) {
  Console& console = TheConsole();
  if (!console.InGraphics()) return;
  const std::int64_t time = console.ElapsedMs();
  // Tested before the subtraction, which would overflow with the smallest value. After that, 49 ms
  // since the last picture is too soon and 50 is enough.
  if (!now && lastPresent != NeverPresented && time - lastPresent < 50) return;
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
