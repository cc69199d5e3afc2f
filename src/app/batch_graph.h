// lcnet --graph FILE --function A|P|G|R|V --start F --stop F [--radians] [--scale S] --png OUT
// lcnet --graph FILE --function I|S|U|M --bandwidth F [--pulse-length T] [--carrier F] [--fine]
//       --start T --stop T [--scale S] --png OUT
// The graph screen that the set-up with these answers gives, drawn without a terminal through
// the code of the graph screens and written as a 640 x 480 PNG in the PC colours: frequencies
// in hertz (rad/s with --radians), bandwidth and carrier in hertz, times in seconds, the
// function's default scale for the range unless --scale, the marker at the centre, coarse
// unless --fine.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "model/graph_settings.h"
#include "platform/raster.h"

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
  std::string png;
};

// words[0] is "--graph". Throws BatchUsageError.
GraphOptions ParseGraphOptions(std::span<const std::string_view> words);

// Loads the ladder and draws its graph on the raster (640 x 480), leaving the graph state as the
// graph screen would have it. Throws BatchUsageError for a ladder file that cannot be used.
void DrawBatchGraph(const GraphOptions& options, Raster& raster);

int RunGraphCommand(std::span<const std::string_view> words, std::FILE* out, std::FILE* err);

}  // namespace lcnet
