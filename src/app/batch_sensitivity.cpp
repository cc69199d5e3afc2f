/*
 * Writes the sensitivities of a ladder as CSV, one row per frequency. RunSensitivityCommand hands
 * the parser and the writer to RunBatchCommand; the writer flattens the ladder once, and all rows
 * read that copy. The first and last rows are tried before the header goes out, so a range that
 * fails at an end is refused before any output.
 */
#include "app/batch_sensitivity.h"

#include <cmath>
#include <vector>

#include "app/parallel_rows.h"
#include "model/complex.h"
#include "model/tolerance/sensitivity.h"

namespace lcnet {

namespace {

bool WriteSensitivityRow(const tolerance::ToleranceLadder& flat, tolerance::ResponseFunction function, long double f,
                         RowText& out) {
  // The two extra places are Rin and Rout, which the header names last.
  std::vector<long double> s(flat.SlotCount() + 2);
  tolerance::Sensitivities(flat, ExtendedTwoPi * f, function, s);
  out.Field(f);
  bool numbers = true;
  for (const long double x : s) {
    out.Field(x + 0.0L);  // a derivative of -0 is 0
    // A NaN marks the row as failed, but the row is still completed; the caller decides what to
    // do.
    numbers = numbers && !std::isnan(x);
  }
  out.EndRow();
  return numbers;
}

void WriteSensitivityOutput(const SensitivityOptions& options, const BatchLadder& loaded, std::FILE* out) {
  WriteCsvOutput(out, [&](CsvWriter& writer) { WriteSensitivities(loaded, options, writer); });
}

}  // namespace

SensitivityOptions ParseSensitivityOptions(std::span<const std::string_view> words) {
  const BatchArguments arguments(words, {"--start", "--stop", "--points", "--function"}, {"--log"});
  SensitivityOptions options;
  options.fileName = arguments.FileName();
  options.range = ReadSweepRange(arguments);
  options.function = ReadResponseFunction(arguments);
  return options;
}

void WriteSensitivities(const BatchLadder& loaded, const SensitivityOptions& options, CsvWriter& out,
                        ParallelPlan plan) {
  const tolerance::ToleranceLadder flat = tolerance::MakeToleranceLadder(loaded.ladder, loaded.table);
  const PointSpacing spacing(options.range.startHz, options.range.stopHz, options.range.points,
                             options.range.logarithmic);
  RowText scratch;
  // The rows made here are thrown away. With a single point both turns test the same row.
  for (const int end : {0, options.range.points - 1})
    if (!WriteSensitivityRow(flat, options.function, spacing.At(end), scratch)) RefuseRowAt(spacing.At(end));
  std::string header = "freq_hz";
  for (const tolerance::PartSlot& slot : flat.slots) header += "," + slot.name;
  out.Line(header + ",Rin,Rout");
  // The callback runs on several threads, so it may only read what it captures and write to its
  // own text.
  const int failed = WriteRowsInParallel(
      out, options.range.points, ',',
      [&](int i, RowText& text) { return WriteSensitivityRow(flat, options.function, spacing.At(i), text); }, plan);
  if (failed >= 0) RefuseRowAt(spacing.At(failed));
}

int RunSensitivityCommand(std::span<const std::string_view> words, std::FILE* out, std::FILE* err) {
  return RunBatchCommand(words, out, err, ParseSensitivityOptions, WriteSensitivityOutput);
}

}  // namespace lcnet
