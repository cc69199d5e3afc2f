/*
 * Turns the words of the sweep command into options and writes the response of the ladder as CSV.
 * RunSweepCommand hands the parser and the output function to RunBatchCommand; the output function
 * leads to WriteSweep, which has each row made by WriteSweepRow, possibly on several threads.
 */
#include "app/batch_sweep.h"

#include <cmath>

#include "model/complex.h"
#include "model/eng_number.h"
#include "app/batch_command.h"
#include "app/batch_input.h"
#include "app/parallel_rows.h"

namespace lcnet {

// The first list holds the options that take a value, the second the bare flags.
SweepOptions ParseSweepOptions(std::span<const std::string_view> words) {
  const BatchArguments arguments(words, {"--start", "--stop", "--points"}, {"--log"});
  SweepOptions options;
  options.fileName = arguments.FileName();
  const SweepRange range = ReadSweepRange(arguments);
  options.startHz = range.startHz;
  options.stopHz = range.stopHz;
  options.points = range.points;
  options.logarithmic = range.logarithmic;
  return options;
}

// Writes all nine fields in the order of SweepHeader, even when one is NaN, and leaves it to the
// caller to refuse the row. Infinity counts as a number, so a total reflection may print a VSWR of
// inf.
bool WriteSweepRow(const Ladder& ladder, const SectionTable& table, long double f, RowText& out) {
  const long double rin = ladder.rin.value;
  const long double rout = ladder.rout.value;
  const long double w = ExtendedTwoPi * f;
  const ResponsePoint point = AnalyseLadderWithDelay(ladder, table, w);
  long double degrees = PhaseRad(point) / ExtendedPi * 180;
  if (degrees >= 360) degrees -= 360;  // an angle a rounding short of 2 pi
  const InputMatch match = InputMatchOf(point, rin);
  const Complex& zin = match.impedance;
  // A total reflection gives -20 log 1 = -0; the loss is 0. An entered zero is analysed as
  // ZeroSubstitute but shown as the 0 asked for.
  const bool zero = f == ZeroSubstitute;
  const long double fields[] = {zero ? 0 : f, zero ? 0 : w, AttenuationDb(point, rin, rout), degrees, point.groupDelay,
                                ReturnLossDbOf(match.reflection) + 0.0L, VswrOf(match.reflection), zin.re, zin.im};
  bool numbers = true;
  for (const long double x : fields) {
    out.Field(x);
    numbers = numbers && !std::isnan(x);
  }
  out.EndRow();
  return numbers;
}

void WriteSweep(const Ladder& ladder, const SectionTable& table, const SweepOptions& options,
                CsvWriter& out, ParallelPlan plan) {
  const PointSpacing spacing(options.startHz, options.stopHz, options.points, options.logarithmic);
  const auto frequency = [&](int i) { return spacing.At(i); };
  // Both ends are tried before the header goes out, and the rows made in scratch are thrown away.
  // With one point both indices are 0 and the same row is tried twice.
  RowText scratch;
  for (const int end : {0, options.points - 1})
    if (!WriteSweepRow(ladder, table, spacing.At(end), scratch)) RefuseRowAt(spacing.At(end));
  out.Line(SweepHeader);
  const int failed = WriteRowsInParallel(
      out, options.points, ',', [&](int i, RowText& text) { return WriteSweepRow(ladder, table, frequency(i), text); },
      plan);
  // A failure between the ends shows up only here, after the header has been handed to the writer.
  if (failed >= 0) RefuseRowAt(frequency(failed));
}

namespace {

void WriteSweepOutput(const SweepOptions& options, const BatchLadder& loaded, std::FILE* out) {
  WriteCsvOutput(out, [&](CsvWriter& writer) { WriteSweep(loaded.ladder, loaded.table, options, writer); });
}

}  // namespace

int RunSweepCommand(std::span<const std::string_view> words, std::FILE* out, std::FILE* err) {
  return RunBatchCommand(words, out, err, ParseSweepOptions, WriteSweepOutput);
}

}  // namespace lcnet
