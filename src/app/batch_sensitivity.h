// lcnet --sensitivity FILE --start F --stop F [--points N] [--log] [--function A|P|G|R|V]:
// dF/d ln x of the function for every value slot of the ladder (columns "LINE.LABEL" in line
// and slot order), then Rin and Rout, as CSV, one row per frequency in hertz.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "app/batch_command.h"
#include "app/batch_tolerance_options.h"
#include "app/parallel_rows.h"

namespace lcnet {

struct SensitivityOptions {
  std::string fileName;
  SweepRange range;
  tolerance::ResponseFunction function = tolerance::ResponseFunction::Attenuation;
};

// words[0] is "--sensitivity". Throws BatchUsageError.
SensitivityOptions ParseSensitivityOptions(std::span<const std::string_view> words);

// The header and the rows, made on the threads of the plan.
void WriteSensitivities(const BatchLadder& loaded, const SensitivityOptions& options, CsvWriter& out,
                        ParallelPlan plan = {});

int RunSensitivityCommand(std::span<const std::string_view> words, std::FILE* out, std::FILE* err);

}  // namespace lcnet
