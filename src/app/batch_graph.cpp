/*
 * Turns the words of a --graph command into checked options, draws the graph once in memory and
 * writes it as up to three files. RunGraphCommand hands ParseGraphOptions and WriteGraphOutput to
 * RunBatchCommand, and the parser throws on bad or misplaced options, so drawing starts only from
 * a consistent GraphOptions. WriteGraphOutput lets DrawBatchGraph fill one session without a
 * console and takes both the screen picture and the page from it, so they show the same curve.
 * DrawBatchGraph overwrites the global TheLadder and TheSectionTable, so two graphs cannot be
 * drawn side by side.
 */
#include "app/batch_graph.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "app/batch_graph_page.h"
#include "app/batch_input.h"
#include "app/batch_output_files.h"
#include "app/batch_tolerance_options.h"
#include "model/complex.h"
#include "model/curve_points.h"
#include "model/eng_number.h"
#include "model/ladder.h"
#include "model/ladder_analysis.h"
#include "platform/graphics/png_image.h"
#include "screens/graph/graph_envelope.h"
#include "screens/graph/graph_plot.h"
#include "screens/graph/graph_printout.h"
#include "screens/graph/graph_setup.h"
#include "screens/graph/graph_spectrum.h"
#include "ui/graph_device.h"
#include "ui/graph_layout.h"

namespace lcnet {

namespace {

[[noreturn]] void Refuse(const std::string& message) { throw BatchUsageError{"lcnet: " + message}; }

// The enumerators have their letters as values, so an accepted letter is cast directly. The length
// is tested first, which keeps text[0] from being read in an empty text and refuses "AP".
GraphFunction ParseFunction(std::string_view text) {
  if (text.size() == 1 && std::string_view("APGRVISUM").find(text[0]) != std::string_view::npos) {
    return static_cast<GraphFunction>(text[0]);
  }
  Refuse("--function must be one of A, P, G, R, V, I, S, U, M, not '" + std::string(text) + "'");
}

// Asks for the option both as one with a value and as a flag, so the same check serves --bandwidth
// and --fine. An option that is allowed but absent passes here; whoever reads its value deals with
// that.
void OnlyFor(const BatchArguments& arguments, std::string_view option, bool allowed,
             std::string_view which) {
  const bool given = arguments.Has(option) || arguments.Flag(option);
  if (given && !allowed) Refuse(std::string(option) + " is for " + std::string(which) + " only");
}

// An empty result means the output was not asked for. That is why a name given as empty is refused
// here: passed on, it would look like an absent option and the output would be dropped silently.
std::string OutputName(const BatchArguments& arguments, std::string_view option) {
  if (!arguments.Has(option)) return {};
  std::string name(arguments.Text(option));
  if (name.empty()) Refuse(std::string(option) + " needs a file name");
  return name;
}

void ParseOutputs(const BatchArguments& arguments, GraphOptions& options) {
  options.png = OutputName(arguments, "--png");
  options.page = OutputName(arguments, "--page");
  options.print = OutputName(arguments, "--print");
  if (options.png.empty() && options.page.empty() && options.print.empty()) {
    Refuse("--graph needs an output: --png, --page or --print");
  }
  // Two outputs into one file would leave only the one written last.
  const std::pair<std::string_view, const std::string*> outputs[] = {
      {"--png", &options.png}, {"--page", &options.page}, {"--print", &options.print}};
  // Compares each pair once: --png with --page, --png with --print, then --page with --print.
  // Outputs not asked for are skipped, since two empty names are not a clash.
  for (std::size_t i = 0; i < std::size(outputs); ++i)
    for (std::size_t j = i + 1; j < std::size(outputs); ++j)
      if (!outputs[i].second->empty() && !outputs[j].second->empty() &&
          NameTheSameFile(*outputs[i].second, *outputs[j].second))
        Refuse(std::string(outputs[i].first) + " and " + std::string(outputs[j].first) + " name the same file");
  const bool printed = !options.page.empty() || !options.print.empty();
  OnlyFor(arguments, "--printer", printed, "--page and --print");
  // The printer stays null when only --png is given; WriteGraphOutput dereferences it only for the
  // two outputs that make printed true.
  if (printed) {
    options.printer = &BatchGraphPrinter(arguments.Has("--printer") ? std::optional(arguments.Text("--printer"))
                                                                    : std::nullopt);
  }
}

// The screen must be drawn first, because the page is made from the session that DrawBatchGraph
// leaves behind. The stream parameter has no name because the command prints nothing.
void WriteGraphOutput(const GraphOptions& options, const BatchLadder& loaded, std::FILE*) {
  Raster screen(GraphScreenWidth, GraphScreenHeight);
  GraphSettings settings;
  bool radians = false;
  GraphSession session(settings, radians, nullptr);
  DrawBatchGraph(options, loaded, screen, session);
  // Every output is made in memory before the single write at the end, so a refusal while a
  // picture or page is being made comes before any file is touched.
  std::vector<BatchOutputFile> files;
  if (!options.png.empty()) {
    std::string png = EncodeRasterPng(screen);
    if (png.empty()) Refuse("cannot make the picture of the graph");
    files.push_back({options.png, std::move(png)});
  }
  const GraphPageInput page = ShownGraphPageInput(session, BatchDateText(), screen.TextHeight("M"));
  if (!options.page.empty()) files.push_back({options.page, GraphPagePicture(page, *options.printer)});
  if (!options.print.empty()) files.push_back({options.print, GraphPagePrint(page, *options.printer)});
  WriteBatchOutputFiles(files);
}

}  // namespace

GraphOptions ParseGraphOptions(std::span<const std::string_view> words) {
  const BatchArguments arguments(words,
                                 {"--function", "--start", "--stop", "--scale", "--png", "--page", "--print",
                                  "--printer", "--bandwidth", "--pulse-length", "--carrier", "--l-tolerance",
                                  "--c-tolerance", "--q-tolerance", "--r-tolerance", "--distribution", "--samples",
                                  "--seed"},
                                 {"--radians", "--fine"});
  GraphOptions options;
  options.fileName = arguments.FileName();
  options.function = ParseFunction(arguments.Text("--function"));
  ParseOutputs(arguments, options);
  // Which options are allowed depends on the function, so it is known before these checks. They
  // run before the numbers are read, so a misplaced option is reported as misplaced, whatever its
  // value.
  const bool transient = IsTransientFunction(options.function);
  const bool pulsed = options.function == GraphFunction::RectPulse || options.function == GraphFunction::RfPulse;
  OnlyFor(arguments, "--radians", !transient, "frequency graphs");
  OnlyFor(arguments, "--bandwidth", transient, "transient graphs");
  OnlyFor(arguments, "--fine", transient, "transient graphs");
  OnlyFor(arguments, "--pulse-length", pulsed, "the U and M graphs");
  OnlyFor(arguments, "--carrier", options.function == GraphFunction::RfPulse, "the M graph");
  for (const std::string_view option : {"--l-tolerance", "--c-tolerance", "--q-tolerance", "--r-tolerance",
                                        "--distribution", "--samples", "--seed"}) {
    OnlyFor(arguments, option, !transient, "frequency graphs");
  }
  // For a transient graph the envelope keeps its default, which has no tolerance and so draws no
  // band.
  if (!transient) options.envelope = ReadMonteCarloSettings(arguments, EnvelopeMaxSamples);
  options.radians = arguments.Flag("--radians");
  options.fine = arguments.Flag("--fine");
  // Start and stop of a transient graph are seconds, and with --radians they are rad/s already, so
  // both stay as given. Otherwise they are hertz: 1k becomes about 6283 rad/s. The product is
  // formed in long double and only then narrowed to float.
  const long double toRadians = transient || options.radians ? 1 : ExtendedTwoPi;
  options.start = SingleOption("--start", arguments.Number("--start") * toRadians);
  options.stop = SingleOption("--stop", arguments.Number("--stop") * toRadians);
  // Written as a negated comparison so that equal ends and a NaN are refused too. The checks of
  // --scale, --bandwidth and --pulse-length have the same form.
  if (!(options.start < options.stop)) Refuse("--stop must be above --start");
  if (options.start < 0 && !transient) Refuse("--start must not be negative");
  if (arguments.Has("--scale")) {
    options.hasScale = true;
    options.scale = SingleOption("--scale", arguments.Number("--scale"));
    if (!(options.scale > 1e-21f)) Refuse("--scale must be above 0");
  }
  // The bandwidth is converted to rad/s first, because the limit on the times depends on it.
  if (transient) {
    options.bandwidth = SingleOption("--bandwidth", arguments.Number("--bandwidth") * ExtendedTwoPi);
    if (!(options.bandwidth > 0.01f)) Refuse("--bandwidth must be above 0");
    RefuseTimesPastLongest(options.start, options.stop, options.bandwidth);
  }
  if (pulsed) {
    options.pulseLength = SingleOption("--pulse-length", arguments.Number("--pulse-length"));
    if (!(options.pulseLength > 1e-20f)) Refuse("--pulse-length must be above 0");
  }
  if (options.function == GraphFunction::RfPulse) {
    options.carrier = SingleOption("--carrier", arguments.Number("--carrier") * ExtendedTwoPi);
    if (options.carrier < 0) Refuse("--carrier must not be negative");
  }
  return options;
}

void DrawBatchGraph(const GraphOptions& options, const BatchLadder& loaded, Raster& raster, GraphSession& session) {
  // The graph code works on these globals, so the loaded ladder is copied in before the device is
  // opened with its end resistances.
  TheLadder = loaded.ladder;
  TheSectionTable = loaded.table;
  session.useRadians = options.radians;
  session.transientMode = IsTransientFunction(options.function);
  session.fineDefinition = options.fine;
  session.highDefinitionPass = false;
  OpenGraphDevice(session.device, raster, TheLadder.rin.value, TheLadder.rout.value);
  SetUpGraphScreen(session.device, session.plot);

  GraphSettings& s = session.settings;
  // The defaults replace the whole structure, so every answer from the options has to be stored
  // after this line.
  s = DefaultGraphSettings;
  s.radiansFlag = options.radians ? 1 : 0;
  s.function = options.function;
  // A start of 0 is replaced by a tiny part of the stop, so the range never begins at exactly 0:
  // with a stop of 2e6 it begins at 2e-4. Negative starts, which only transient graphs may have,
  // are kept.
  s.rangeStart = options.start == 0 ? 1e-10f * options.stop : options.start;
  s.rangeStop = options.stop;
  s.markerColumn = static_cast<std::int16_t>(session.plot.centreColumn);
  // The default scale is chosen from the function, the unit and the stop, so those three are set
  // above it.
  s.scalePerDivision = options.hasScale ? options.scale : DefaultScale(s.function, session.useRadians, s.rangeStop);
  if (s.function == GraphFunction::RfPulse) s.axisShift = static_cast<std::int16_t>(4 * session.plot.rowStep);
  s.bandwidth = options.bandwidth;
  s.pulseLength = options.pulseLength;
  s.modulatingFrequency = options.carrier;

  session.envelope.settings = options.envelope;
  ShowRangeOnTopLine(session, " Stop ");
  // The spectrum is filled after the bandwidth, pulse length and carrier are in the settings and
  // before the curve is drawn.
  if (session.transientMode) FillSpectrum(session);
  session.recomputePending = true;
  RedrawGraph(session);
  ShowScaleLabel(session);
  LeaveGraphMode(session.device);
}

// The parser's GraphOptions is what the writer receives, together with the ladder loaded for it.
int RunGraphCommand(std::span<const std::string_view> words, std::FILE* out, std::FILE* err) {
  return RunBatchCommand(words, out, err, ParseGraphOptions, WriteGraphOutput);
}

}  // namespace lcnet
