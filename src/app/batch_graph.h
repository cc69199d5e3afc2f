// lcnet --graph FILE --function A|P|G|R|V --start F --stop F [--radians] [--scale S] OUTPUTS
// lcnet --graph FILE --function I|S|U|M --bandwidth F [--pulse-length T] [--carrier F] [--fine]
//       --start T --stop T [--scale S] OUTPUTS
// with OUTPUTS one or more of --png OUT.png, --page OUT.png, --print OUT.prn, and
// [--printer KEY] for the last two.
// The graph screen that the set-up with these answers gives, drawn without a terminal through
// the code of the graph screens: frequencies in hertz (rad/s with --radians), bandwidth and
// carrier in hertz, times in seconds, the function's default scale for the range unless
// --scale, the marker at the centre, coarse unless --fine. --png writes the screen as a
// 640 x 480 PNG in the PC colours; --page the page that F6 composes for the printer of KEY
// (the generic printer without it) as a PNG, one pixel a dot; --print the bytes F6 sends to
// that printer. The files are written together: a failure leaves none of them. A frequency
// graph takes the tolerance options of --tolerance ([--l-tolerance P] [--c-tolerance P]
// [--q-tolerance P] [--r-tolerance P] [--distribution uniform|normal] [--samples N]
// [--seed S]): with any tolerance the graph has the envelope F4 draws.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "app/batch_command.h"
#include "model/graph_settings.h"
#include "model/tolerance/envelope.h"
#include "platform/graphics/raster.h"
#include "screens/graph/graph_page.h"
#include "screens/graph/graph_session.h"

namespace lcnet {

struct GraphOptions {
  std::string fileName;
  GraphFunction function = GraphFunction::Attenuation;
  bool radians = false;
  float start = 0;  // rad/s or seconds
  float stop = 0;
  bool hasScale = false;
  float scale = 0;
  float bandwidth = 0;  // rad/s
  float pulseLength = 0;
  float carrier = 0;    // rad/s
  bool fine = false;
  // The outputs; an empty name is an output not asked for.
  std::string png;
  std::string page;
  std::string print;
  const GraphPrinter* printer = nullptr;  // of --page and --print
  tolerance::MonteCarloSettings envelope;  // no tolerance: no envelope
};

// words[0] is "--graph". Throws BatchUsageError.
GraphOptions ParseGraphOptions(std::span<const std::string_view> words);

// Draws the graph of the loaded ladder on the raster (640 x 480) in the session, which no
// console shows, leaving the session (settings, points and plot size) and the ladder as the
// graph screen would have them.
void DrawBatchGraph(const GraphOptions& options, const BatchLadder& loaded, Raster& raster, GraphSession& session);

int RunGraphCommand(std::span<const std::string_view> words, std::FILE* out, std::FILE* err);

}  // namespace lcnet
