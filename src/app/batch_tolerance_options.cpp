/*
 * Reads the options that belong to Monte Carlo runs and to the choice of the response function,
 * and refuses bad ones by throwing BatchUsageError. An option left out keeps its default.
 */
#include "app/batch_tolerance_options.h"

#include <cstdint>
#include <limits>
#include <string>

#include "model/eng_number.h"

namespace lcnet {

namespace {

// Adds the program name, so callers pass only the rest of the message.
[[noreturn]] void Refuse(const std::string& message) { throw BatchUsageError{"lcnet: " + message}; }

// A tolerance in percent as a fraction; an entered zero is no tolerance.
double ReadTolerance(const BatchArguments& arguments, std::string_view option) {
  if (!arguments.Has(option)) return 0;
  const long double percent = arguments.Number(option);
  if (percent < 0) Refuse(std::string(option) + " must not be negative");
  // Written as a negation so that NaN, for which each comparison is false, is refused too.
  if (!(percent < 100)) Refuse(std::string(option) + " must be below 100 (percent)");
  // An entered zero may arrive as ZeroSubstitute and becomes an exact 0; 5 percent becomes 0.05.
  return percent <= ZeroSubstitute ? 0 : static_cast<double>(percent / 100);
}

// Reads the digits by hand to cover the full unsigned 64-bit range and to refuse signs, blanks and
// suffixes. Without the option the seed is 1, so repeated runs use the same one.
std::uint64_t ReadSeed(const BatchArguments& arguments) {
  if (!arguments.Has("--seed")) return 1;
  const std::string_view text = arguments.Text("--seed");
  constexpr std::uint64_t Most = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t seed = 0;
  bool digits = !text.empty();
  for (const char c : text) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tests for overflow before multiplying. The largest seed ends in 5: after 1844674407370955161
    // a 5 still passes, while a 6 lowers the bound to ...160 and is refused. For a character below
    // '0' the digit has wrapped around, but the first comparison stops before it is used.
    if (c < '0' || c > '9' || seed > (Most - digit) / 10) {
      digits = false;
      break;
    }
    seed = seed * 10 + digit;
  }
  if (!digits) Refuse("--seed: not a whole number from 0 to " + std::to_string(Most) + ": '" + std::string(text) + "'");
  return seed;
}

}  // namespace

void RefuseRangeBeyondSamples(const SweepRange& range) {
  RefuseFrequencyBeyondDoubles("--start", range.startHz, "a Monte Carlo sample");
  RefuseFrequencyBeyondDoubles("--stop", range.stopHz, "a Monte Carlo sample");
}

tolerance::ResponseFunction ReadResponseFunction(const BatchArguments& arguments) {
  tolerance::ResponseFunction function = tolerance::ResponseFunction::Attenuation;
  // Without the option the parser is not called and the attenuation stays chosen.
  if (arguments.Has("--function") && !tolerance::TryParseResponseFunction(arguments.Text("--function"), function))
    Refuse("--function: A, P, G, R or V, not '" + std::string(arguments.Text("--function")) + "'");
  return function;
}

tolerance::MonteCarloSettings ReadMonteCarloSettings(const BatchArguments& arguments, int maxSamples) {
  tolerance::MonteCarloSettings settings;
  settings.tolerances.inductance = ReadTolerance(arguments, "--l-tolerance");
  settings.tolerances.capacitance = ReadTolerance(arguments, "--c-tolerance");
  settings.tolerances.quality = ReadTolerance(arguments, "--q-tolerance");
  settings.tolerances.resistance = ReadTolerance(arguments, "--r-tolerance");
  if (arguments.Has("--distribution")) {
    const std::string_view name = arguments.Text("--distribution");
    if (name == "uniform") {
      settings.tolerances.distribution = tolerance::Distribution::Uniform;
    } else if (name == "normal") {
      settings.tolerances.distribution = tolerance::Distribution::Normal;
    } else {
      Refuse("--distribution: uniform or normal, not '" + std::string(name) + "'");
    }
  }
  // The default number of samples comes from the settings, and the upper limit from the calling
  // command.
  settings.samples = arguments.Count("--samples", settings.samples);
  if (settings.samples > maxSamples) Refuse("--samples: at most " + std::to_string(maxSamples));
  settings.seed = ReadSeed(arguments);
  return settings;
}

}  // namespace lcnet
