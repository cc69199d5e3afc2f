/*
 * Connects the Monte Carlo envelope to the command line: the words become ToleranceOptions, and
 * ComputeEnvelope calls back with one EnvelopeRow at a time, which is written as a CSV line.
 * RunBatchCommand is given both halves, the parser and the output function.
 */
#include "app/batch_tolerance.h"

#include <cmath>

namespace lcnet {

namespace {

void WriteToleranceOutput(const ToleranceOptions& options, const BatchLadder& loaded, std::FILE* out) {
  WriteCsvOutput(out, [&](CsvWriter& writer) { WriteToleranceEnvelope(loaded, options, writer); });
}

}  // namespace

ToleranceOptions ParseToleranceOptions(std::span<const std::string_view> words) {
  const BatchArguments arguments(words,
                                 {"--start", "--stop", "--points", "--function", "--l-tolerance", "--c-tolerance",
                                  "--q-tolerance", "--r-tolerance", "--distribution", "--samples", "--seed"},
                                 {"--log"});
  ToleranceOptions options;
  options.fileName = arguments.FileName();
  options.range = ReadSweepRange(arguments);
  // The check needs the range just read, and comes before any sampling.
  RefuseRangeBeyondSamples(options.range);
  options.function = ReadResponseFunction(arguments);
  options.settings = ReadMonteCarloSettings(arguments, ToleranceMaxSamples);
  return options;
}

void WriteToleranceEnvelope(const BatchLadder& loaded, const ToleranceOptions& options, CsvWriter& out) {
  const PointSpacing spacing(options.range.startHz, options.range.stopHz, options.range.points,
                             options.range.logarithmic);
  out.Line(ToleranceHeader);
  tolerance::ComputeEnvelope(
      loaded.ladder, loaded.table, options.range.points, [&](int i) { return spacing.At(i); }, options.function,
      options.settings,
      [&](const tolerance::EnvelopeRow& row) {
        // The order of the fields must follow ToleranceHeader, because nothing else ties a value
        // to its column.
        const tolerance::ColumnStatistics& s = row.statistics;
        const long double fields[] = {row.frequencyHz, row.nominal, s.mean,  s.std,        s.min,
                                      s.max,           s.p05,       s.p95,   row.worstLow, row.worstHigh};
        // The whole row is tested before its first field is written, so a refused row leaves no
        // half line behind. Infinity passes.
        for (const long double x : fields) {
          if (std::isnan(x)) RefuseRowAt(row.frequencyHz);
        }
        for (const long double x : fields) out.Field(x + 0.0L);  // no -0
        out.EndRow();
      });
}

int RunToleranceCommand(std::span<const std::string_view> words, std::FILE* out, std::FILE* err) {
  return RunBatchCommand(words, out, err, ParseToleranceOptions, WriteToleranceOutput);
}

}  // namespace lcnet
