// lcnet --touchstone FILE --start F --stop F [--points N] [--log]: the ladder's two-port
// S-parameters as a Touchstone file on standard output, at the frequencies of --sweep. Port 1
// is referred to Rin, port 2 to Rout. Equal terminations give a version 1.1 file
// ("# HZ S RI R <Rin>"); unequal ones a version 2.0 file with "[Reference] <Rin> <Rout>".
// Each row: the frequency in hertz, then S11, S21, S12, S22 as real and imaginary parts.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "app/batch_sweep.h"
#include "app/csv_output.h"
#include "app/parallel_rows.h"
#include "model/ladder.h"

namespace lcnet {

// words[0] is "--touchstone": the options of --sweep, the frequencies rising. Throws
// BatchUsageError.
SweepOptions ParseTouchstoneOptions(std::span<const std::string_view> words);

// The whole file for the ladder, which was loaded from options.fileName.
void WriteTouchstone(const Ladder& ladder, const SweepOptions& options, CsvWriter& out, ParallelPlan plan = {});

int RunTouchstoneCommand(std::span<const std::string_view> words, std::FILE* out, std::FILE* err);

}  // namespace lcnet
