// lcnet --transient FILE --response impulse|step|pulse|rf --bandwidth F [--pulse-length T]
// [--carrier F] --start T --stop T [--points N]: the transient response of a ladder file as CSV
// on standard output, one row per time point; bandwidth and carrier in hertz, times in seconds.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "model/spectrum_fill.h"
#include "app/csv_output.h"

namespace lcnet {

constexpr std::string_view TransientHeader = "time_s,amplitude";

struct TransientOptions {
  std::string fileName;
  TransientKind kind = TransientKind::Impulse;
  float bandwidth = 0;    // rad/s
  float pulseLength = 0;  // seconds; pulse and rf only
  float carrier = 0;      // rad/s; rf only
  long double start = 0;  // seconds
  long double stop = 0;
  int points = 101;
};

// words[0] is "--transient". Throws BatchUsageError.
TransientOptions ParseTransientOptions(std::span<const std::string_view> words);

// The time of point index, as the kernels take it.
float TransientTime(const TransientOptions& options, int index);

// The header and one row per time point, from spectra prepared for options.kind.
void WriteTransient(const TransientSpectra& spectra, const TransientOptions& options, CsvWriter& out);

// The whole command; returns the exit code. Nothing reaches out unless the arguments and the
// file are good.
int RunTransientCommand(std::span<const std::string_view> words, std::FILE* out, std::FILE* err);

}  // namespace lcnet
