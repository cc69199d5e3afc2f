// lcnet --sweep FILE --start F --stop F [--points N] [--log]: the frequency response of a ladder
// file as CSV on standard output, one row per frequency, frequencies in hertz.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "model/ladder_analysis.h"
#include "model/ladder.h"
#include "app/csv_output.h"
#include "app/parallel_rows.h"

namespace lcnet {

constexpr std::string_view SweepHeader =
    "freq_hz,omega_rad_s,atten_db,phase_deg,group_delay_s,return_loss_db,vswr,zin_re_ohm,zin_im_ohm";

struct SweepOptions {
  std::string fileName;
  long double startHz = 0;
  long double stopHz = 0;
  int points = 101;
  bool logarithmic = false;
};

// words[0] is "--sweep". Throws BatchUsageError.
SweepOptions ParseSweepOptions(std::span<const std::string_view> words);

// One row: the response at f hertz; false when a field is no number.
bool WriteSweepRow(const Ladder& ladder, const SectionTable& table, long double f, RowText& out);
// The header and one row per point, made on the threads of the plan; the table must come from
// BuildSections of the ladder. A frequency where the analysis gives no number is refused
// (BatchUsageError): before anything is written when it is an end of the range.
void WriteSweep(const Ladder& ladder, const SectionTable& table, const SweepOptions& options,
                CsvWriter& out, ParallelPlan plan = {});

// The whole command; returns the exit code. Nothing reaches out unless the arguments and the
// file are good.
int RunSweepCommand(std::span<const std::string_view> words, std::FILE* out, std::FILE* err);

}  // namespace lcnet
