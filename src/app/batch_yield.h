// lcnet --yield FILE --mask MASK --start F --stop F [--points N] [--log]
//   [--l-tolerance P] [--c-tolerance P] [--q-tolerance P] [--r-tolerance P]
//   [--distribution uniform|normal] [--samples N] [--seed S]:
// the share of Monte Carlo samples that meet each limit of the mask file, one line a limit,
// then "yield Y +- SE (N samples, seed S)" for all limits together.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "app/batch_command.h"
#include "app/batch_tolerance_options.h"
#include "model/tolerance/mask_file.h"

namespace lcnet {

struct YieldOptions {
  std::string fileName;
  std::string maskFileName;
  SweepRange range;
  tolerance::MonteCarloSettings settings;
};

// words[0] is "--yield". Throws BatchUsageError.
YieldOptions ParseYieldOptions(std::span<const std::string_view> words);

// The limits of the mask file; a file that cannot be read or holds a bad line is refused
// (BatchUsageError), with the line to blame.
std::vector<tolerance::MaskLimit> LoadMask(const std::string& fileName);

// The lines of the result; a mask none of whose limits reaches into the sweep is refused.
void WriteYield(const BatchLadder& loaded, const YieldOptions& options,
                const std::vector<tolerance::MaskLimit>& limits, CsvWriter& out);

int RunYieldCommand(std::span<const std::string_view> words, std::FILE* out, std::FILE* err);

}  // namespace lcnet
