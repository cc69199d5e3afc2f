/*
 * Writes the S-parameters of a ladder as Touchstone text. The parser narrows the sweep's options,
 * the ladder is turned into a TwoPortLadder once, and each row is then a separate analysis at one
 * frequency, which is what lets the rows run in parallel. Both end rows are tried before the first
 * line goes to the writer, so a range that fails at an end is refused before it has any text.
 */
#include "app/batch_touchstone.h"

#include <cmath>
#include <memory>

#include "app/batch_command.h"
#include "app/batch_input.h"
#include "model/s_parameters.h"

namespace lcnet {

namespace {

// False when a field is no number.
bool WriteTouchstoneRow(const TwoPortLadder& twoPort, long double f, RowText& out) {
  const SParameters s = AnalyseSParameters(twoPort, ExtendedTwoPi * f);
  out.Field(f);
  bool numbers = true;
  // The order of the columns. It is what "[Two-Port Data Order] 21_12" declares in a version 2
  // file, so the two must change together.
  for (const Complex& z : {s.s11, s.s21, s.s12, s.s22}) {
    out.Field(z.re);
    out.Field(z.im);
    numbers = numbers && !std::isnan(z.re) && !std::isnan(z.im);
  }
  out.EndRow();
  return numbers;
}

void WriteTouchstoneOutput(const SweepOptions& options, const BatchLadder& loaded, std::FILE* out) {
  WriteCsvOutput(out, [&](CsvWriter& writer) { WriteTouchstone(loaded.ladder, options, writer); }, ' ');
}

}  // namespace

SweepOptions ParseTouchstoneOptions(std::span<const std::string_view> words) {
  const SweepOptions options = ParseSweepOptions(words);
  RefuseFrequencyBeyondDoubles("--start", options.startHz, "a Touchstone file");
  RefuseFrequencyBeyondDoubles("--stop", options.stopHz, "a Touchstone file");
  // One point has no second frequency to rise to, so its start and stop may be equal.
  if (options.points > 1 && !(options.startHz < options.stopHz))
    throw BatchUsageError{"lcnet: --touchstone needs --start below --stop (the file lists rising frequencies)"};
  return options;
}

void WriteTouchstone(const Ladder& ladder, const SweepOptions& options, CsvWriter& out, ParallelPlan plan) {
  const auto twoPort = std::make_unique<TwoPortLadder>();
  BuildTwoPort(ladder, *twoPort);
  const long double rin = twoPort->forward.rin.value;
  const long double rout = twoPort->forward.rout.value;
  // The option line has room for one reference resistance, so two different ones need the
  // [Reference] line of version 2. The comparison is exact, with no tolerance.
  const bool version2 = rin != rout;
  const PointSpacing spacing(options.startHz, options.stopHz, options.points, options.logarithmic);
  RowText scratch;
  // With a single point both indexes are 0 and the same row is tried twice. The scratch text is
  // never written out.
  for (const int end : {0, options.points - 1})
    if (!WriteTouchstoneRow(*twoPort, spacing.At(end), scratch)) RefuseRowAt(spacing.At(end));
  out.Line("! lcnet " LCNET_VERSION ": S-parameters of the ladder " + CommentSafeText(options.fileName) +
           ", port 1 referred to Rin, port 2 to Rout");
  out.Line("! freq_hz S11 S21 S12 S22, each as real and imaginary part");
  if (version2) out.Line("[Version] 2.0");
  out.Line("# HZ S RI R " + CsvNumberText(rin));
  if (version2) {
    out.Line("[Number of Ports] 2");
    out.Line("[Two-Port Data Order] 21_12");
    out.Line("[Number of Frequencies] " + std::to_string(options.points));
    out.Line("[Reference] " + CsvNumberText(rin) + " " + CsvNumberText(rout));
    out.Line("[Network Data]");
  }
  const int failed = WriteRowsInParallel(
      out, options.points, ' ', [&](int i, RowText& text) { return WriteTouchstoneRow(*twoPort, spacing.At(i), text); },
      plan);
  // A negative result means that every row held numbers. Otherwise it is the index of a failed
  // row, which the spacing turns back into its frequency.
  if (failed >= 0) RefuseRowAt(spacing.At(failed));
  if (version2) out.Line("[End]");
}

int RunTouchstoneCommand(std::span<const std::string_view> words, std::FILE* out, std::FILE* err) {
  return RunBatchCommand(words, out, err, ParseTouchstoneOptions, WriteTouchstoneOutput);
}

}  // namespace lcnet
