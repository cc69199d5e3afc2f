/*
 * Turns a ladder file into the text of a SPICE netlist and writes it to the output stream. The
 * words are parsed first, the range being checked by the rules of the sweep and then by the
 * narrower ones of a simulator. The netlist is built in memory as one string and written only when
 * complete, so a refused element leaves no partial netlist. The points per decade worked out while
 * parsing are what the .ac line needs later.
 */
#include "app/batch_spice.h"

#include <cmath>

#include "app/batch_input.h"
#include "app/batch_sweep.h"
#include "model/eng_number.h"
#include "model/spice_netlist.h"

namespace lcnet {

namespace {

void WriteSpiceOutput(const SpiceOptions& options, const BatchLadder& loaded, std::FILE* out) {
  const std::string text = SpiceNetlist(loaded.ladder, options);
  // A buffered stream may accept all the bytes and fail only when flushed, so both results are
  // checked.
  if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0)
    throw BatchUsageError{"lcnet: writing the output failed"};
}

}  // namespace

SpiceOptions ParseSpiceOptions(std::span<const std::string_view> words) {
  const BatchArguments arguments(words, {"--start", "--stop", "--points"}, {"--log"});
  SpiceOptions options;
  options.fileName = arguments.FileName();
  options.hasRange = arguments.Has("--start") || arguments.Has("--stop");
  if (!options.hasRange) {
    if (arguments.Has("--points") || arguments.Flag("--log"))
      throw BatchUsageError{"lcnet: --points and --log need --start and --stop"};
    return options;
  }
  // The same words are parsed again by the sweep's parser, which takes the same options; it
  // refuses a range with only one end given and fills in the default of 101 points.
  const SweepOptions range = ParseSweepOptions(words);
  options.startHz = range.startHz;
  options.stopHz = range.stopHz;
  options.points = range.points;
  options.logarithmic = range.logarithmic;
  RefuseFrequencyBeyondDoubles("--start", options.startHz, "a SPICE netlist");
  RefuseFrequencyBeyondDoubles("--stop", options.stopHz, "a SPICE netlist");
  // A simulator steps only upwards and gives one row for a range of no width, so such a
  // range would run without error yet give fewer rows than asked.
  if (!options.logarithmic && options.points > 1 && !(options.startHz < options.stopHz))
    throw BatchUsageError{"lcnet: --spice needs --start below --stop for more than one point"};
  if (options.logarithmic && options.points > 1) {
    // From 1k to 1M with 31 points there are 3 decades and 30 steps, so 10 points per decade; with
    // 30 points, 29 / 3 = 9.67 is refused. The tolerance allows for rounding in the logarithm.
    // Equal ends give 0 decades and an infinite quotient, which the test of decades catches.
    const long double decades = std::log10(options.stopHz / options.startHz);
    const long double perDecade = (options.points - 1) / decades;
    const long double whole = std::round(perDecade);
    if (!(decades > 0) || whole < 1 || std::fabs(perDecade - whole) > 1e-9L * whole)
      throw BatchUsageError{"lcnet: --spice --log needs --start below --stop and a whole number of points per "
                            "decade (--points is 1 + points per decade x decades)"};
    options.pointsPerDecade = static_cast<int>(whole);
  }
  return options;
}

std::string SpiceNetlist(const Ladder& ladder, const SpiceOptions& options) {
  std::string text = "* lcnet " LCNET_VERSION ": the ladder " + CommentSafeText(options.fileName) + "\n";
  text += "* lossy parts as the analysis models them, fixed at the Q frequency of " +
          SpiceNumber(ladder.qFreq.value) + " Hz: an inductor L in series with wQ*L/Ql, a capacitor C\n"
          "* beside Qc/(wQ*C); elements named after the slot and line of the parts list\n";
  const SpiceSubcircuitText circuit = SpiceSubcircuit(ladder);
  if (!circuit.unboundedElement.empty())
    throw BatchUsageError{"lcnet: " + CommentSafeText(options.fileName) + ": the value of " + circuit.unboundedElement +
                          " is no finite number"};
  text += circuit.text;
  text += "* test bench: 1 V from src behind Rin, the ladder, the load Rout; vdb(out) is the output level\n";
  text += "V1 src 0 ac 1\n";
  text += "Rin src in " + SpiceNumber(ladder.rin.value) + "\n";
  text += "X1 in out 0 ladder\n";
  text += "Rout out 0 " + SpiceNumber(ladder.rout.value) + "\n";
  if (options.hasRange) {
    // A ladder has no operating point to find; without it, nodes between capacitors alone
    // and loops of inductors alone need no path at direct current.
    text += ".options noopac\n";
    if (options.logarithmic && options.points > 1) {
      text += ".ac dec " + std::to_string(options.pointsPerDecade) + " " + SpiceNumber(options.startHz) + " " +
              SpiceNumber(options.stopHz) + "\n";
    } else {
      // One point goes here even with --log, as pointsPerDecade is set only for more. Its stop is
      // written as the start, so a single point asked for with a different --stop still has a
      // range of no width.
      text += ".ac lin " + std::to_string(options.points) + " " + SpiceNumber(options.startHz) + " " +
              SpiceNumber(options.points > 1 ? options.stopHz : options.startHz) + "\n";
    }
    text += ".print ac vdb(out) vp(out)\n";
  }
  text += ".end\n";
  return text;
}

int RunSpiceCommand(std::span<const std::string_view> words, std::FILE* out, std::FILE* err) {
  return RunBatchCommand(words, out, err, ParseSpiceOptions, WriteSpiceOutput);
}

}  // namespace lcnet
