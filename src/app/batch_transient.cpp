/*
 * Turns the words of the transient command into options, prepares the spectrum of the ladder once,
 * and then evaluates one time kernel per row of the CSV output. RunBatchCommand is handed the
 * parser and the output function, and the latter fills the spectra before any row is asked for.
 * Frequencies arrive in hertz and are kept as angular frequencies in single precision, since that
 * is how the kernels take them. Trouble at any stage is reported by throwing BatchUsageError.
 */
#include "app/batch_transient.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "model/complex.h"
#include "model/eng_number.h"
#include "model/ladder_analysis.h"
#include "model/transient.h"
#include "app/batch_command.h"
#include "app/batch_input.h"

namespace lcnet {

namespace {

// The match is exact, so capitals or a shortened word are refused with the text that was given.
TransientKind ParseKind(std::string_view text) {
  if (text == "impulse") return TransientKind::Impulse;
  if (text == "step") return TransientKind::Step;
  if (text == "pulse") return TransientKind::RectPulse;
  if (text == "rf") return TransientKind::RfPulse;
  throw BatchUsageError{"lcnet: --response must be impulse, step, pulse or rf, not '" + std::string(text) + "'"};
}

}  // namespace

TransientOptions ParseTransientOptions(std::span<const std::string_view> words) {
  const BatchArguments arguments(
      words, {"--response", "--bandwidth", "--pulse-length", "--carrier", "--start", "--stop", "--points"}, {});
  TransientOptions options;
  options.fileName = arguments.FileName();
  options.kind = ParseKind(arguments.Text("--response"));
  const long double bandwidthHz = arguments.Number("--bandwidth");
  if (bandwidthHz <= ZeroSubstitute) throw BatchUsageError{"lcnet: --bandwidth must be above 0"};
  // The factor 2 pi is applied before the narrowing to single precision, so the range check covers
  // the value that is kept: 1e38 Hz would fit a float, but 6.28e38 rad/s is beyond its largest
  // value of about 3.4e38.
  options.bandwidth = SingleOption("--bandwidth", ExtendedTwoPi * bandwidthHz);
  const bool pulsed = options.kind == TransientKind::RectPulse || options.kind == TransientKind::RfPulse;
  // An option the chosen response needs must be present, and one it has no use for is refused
  // instead of being ignored. A length of exactly 0 passes.
  if (pulsed) {
    const long double length = arguments.Number("--pulse-length");
    if (length < 0) throw BatchUsageError{"lcnet: --pulse-length must not be negative"};
    options.pulseLength = SingleOption("--pulse-length", length);
  } else if (arguments.Has("--pulse-length")) {
    throw BatchUsageError{"lcnet: --pulse-length is for the pulse and rf responses only"};
  }
  if (options.kind == TransientKind::RfPulse) {
    const long double carrierHz = arguments.Number("--carrier");
    if (carrierHz < 0) throw BatchUsageError{"lcnet: --carrier must not be negative"};
    options.carrier = SingleOption("--carrier", ExtendedTwoPi * carrierHz);
  } else if (arguments.Has("--carrier")) {
    throw BatchUsageError{"lcnet: --carrier is for the rf response only"};
  }
  options.start = SingleOption("--start", arguments.Number("--start"));
  options.stop = SingleOption("--stop", arguments.Number("--stop"));
  // Has to follow the reading of the bandwidth, because the longest time allowed depends on it:
  // 1600 / bandwidth, which is 160 us at 10 MHz.
  RefuseTimesPastLongest(options.start, options.stop, options.bandwidth);
  options.points = arguments.Count("--points", options.points);
  return options;
}

namespace {

[[noreturn]] void RefuseTimeAt(float t) {
  throw BatchUsageError{"lcnet: at " + CsvNumberText(t) + " s the response is no number"};
}

}  // namespace

// The steps are even, and the time is rounded to single precision only once, at the end. From -100
// ns to 2 us in 7 points the step is 350 ns, so index 1 gives 250 ns.
float TransientTime(const TransientOptions& options, int index) {
  return static_cast<float>(PointSpacing(options.start, options.stop, options.points, false).At(index));
}

namespace {

// At t = 0 exactly the kernels take factors of their own, which give half the jump a step has
// there; a start of 0 is moved to 1e-10 x the stop, as on the graph screen, so that the first
// row is the response just after 0. The row still shows the 0 asked for.
float KernelTime(const TransientOptions& options, int index, float t) {
  // With a stop of 2 us the first row is evaluated at 2e-16 s. A later row that falls on 0, such
  // as the middle one of three from -1 us to 1 us, keeps the kernel's own value there.
  return index == 0 && t == 0 ? 1e-10f * static_cast<float>(options.stop) : t;
}

// A spectrum of numbers gives rows of numbers; the analysis of a bandwidth beyond the range of
// the extended reals does not.
bool SpectrumOfNumbers(const Spectrum& spectrum) {
  return std::all_of(spectrum.begin(), spectrum.end(), [](const SpectrumEntry& entry) {
    return std::isfinite(entry.magnitude) && std::isfinite(entry.phase);
  });
}

}  // namespace

void WriteTransient(const TransientSpectra& spectra, const TransientOptions& options, CsvWriter& out) {
  // Checked before the header goes out, so this refusal writes no part of the table. Both spectra
  // are looked at for every kind, although only the rf kernel reads the second.
  if (!SpectrumOfNumbers(spectra.main) || !SpectrumOfNumbers(spectra.second))
    throw BatchUsageError{"lcnet: over that bandwidth the analysis goes beyond the range of extended reals"};
  out.Line(TransientHeader);
  for (int i = 0; i < options.points; ++i) {
    // Two times are kept apart: shown is printed in the row and named in a refusal, t goes to the
    // kernel.
    const float shown = TransientTime(options, i);
    const float t = KernelTime(options, i, shown);
    float amplitude = 0;
    switch (options.kind) {
      case TransientKind::Impulse: amplitude = ImpulseAt(t, spectra.main, spectra.dw); break;
      case TransientKind::Step: amplitude = StepAt(t, spectra.main, spectra.dw); break;
      case TransientKind::RectPulse:
        amplitude = RectPulseAt(t, options.pulseLength, spectra.main, spectra.dw);
        break;
      case TransientKind::RfPulse:
        amplitude = RfPulseAt(t, options.pulseLength, options.carrier, spectra.main, spectra.second, spectra.dw);
        break;
    }
    // Tested before the first field is written, so a refused time leaves no half row behind.
    if (std::isnan(amplitude)) RefuseTimeAt(shown);
    out.Field(shown);
    out.Field(amplitude);
    out.EndRow();
  }
}

namespace {

void WriteTransientOutput(const TransientOptions& options, const BatchLadder& loaded, std::FILE* out) {
  // The spectra are large: on the heap.
  const auto spectra = std::make_unique<TransientSpectra>();
  // For the impulse and step responses the pulse length and the carrier are still the 0 they start
  // with, as the parser refuses both options there.
  PrepareSpectrum(loaded.ladder, loaded.table, options.kind, options.bandwidth, options.pulseLength, options.carrier,
                  *spectra);
  WriteCsvOutput(out, [&](CsvWriter& writer) { WriteTransient(*spectra, options, writer); });
}

}  // namespace

int RunTransientCommand(std::span<const std::string_view> words, std::FILE* out, std::FILE* err) {
  return RunBatchCommand(words, out, err, ParseTransientOptions, WriteTransientOutput);
}

}  // namespace lcnet
