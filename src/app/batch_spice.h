// lcnet --spice FILE [--start F --stop F [--points N] [--log]]: the ladder as a SPICE netlist
// on standard output, ready for a circuit simulator: the subcircuit of the ladder and a test
// bench around it (V1, an AC source of 1 V from node src; Rin from src to in; the ladder from in
// to out; the load Rout from out to ground), and with a range the AC analysis of those points
// with the output level vdb(out) and phase vp(out) printed. Logarithmic points are decades
// divided evenly, so the range must hold a whole number of points per decade.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "app/batch_command.h"

namespace lcnet {

struct SpiceOptions {
  std::string fileName;
  bool hasRange = false;
  long double startHz = 0;
  long double stopHz = 0;
  int points = 101;
  bool logarithmic = false;
  int pointsPerDecade = 0;  // for a logarithmic range
};

// words[0] is "--spice". Throws BatchUsageError.
SpiceOptions ParseSpiceOptions(std::span<const std::string_view> words);

// Throws BatchUsageError when an element would have no finite value.
std::string SpiceNetlist(const Ladder& ladder, const SpiceOptions& options);

int RunSpiceCommand(std::span<const std::string_view> words, std::FILE* out, std::FILE* err);

}  // namespace lcnet
