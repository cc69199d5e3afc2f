// lcnet --tolerance FILE --start F --stop F [--points N] [--log] [--function A|P|G|R|V]
//   [--l-tolerance P] [--c-tolerance P] [--q-tolerance P] [--r-tolerance P]
//   [--distribution uniform|normal] [--samples N] [--seed S]:
// the Monte Carlo envelope of the function over the samples and its linearised worst case, as
// CSV, one row per frequency in hertz.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "app/batch_command.h"
#include "app/batch_tolerance_options.h"

namespace lcnet {

constexpr std::string_view ToleranceHeader = "freq_hz,nominal,mean,std,min,max,p05,p95,worst_low,worst_high";

// A frequency's samples are kept at once for its percentiles: 80 MB at most.
constexpr int ToleranceMaxSamples = 10000000;

struct ToleranceOptions {
  std::string fileName;
  SweepRange range;
  tolerance::ResponseFunction function = tolerance::ResponseFunction::Attenuation;
  tolerance::MonteCarloSettings settings;
};

// words[0] is "--tolerance". Throws BatchUsageError.
ToleranceOptions ParseToleranceOptions(std::span<const std::string_view> words);

// The header and the rows; settings.threads chooses the threads (0: every core).
void WriteToleranceEnvelope(const BatchLadder& loaded, const ToleranceOptions& options, CsvWriter& out);

int RunToleranceCommand(std::span<const std::string_view> words, std::FILE* out, std::FILE* err);

}  // namespace lcnet
