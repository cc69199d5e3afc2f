/*
 * Turns the words of a design command into a FilterRequest, has DesignFilter make a ladder from
 * it, and writes that ladder as ladder file text. ParseDesignOptions checks spelling, signs and
 * the lists of accepted words, while whether the values fit together is left to DesignFilter,
 * whose error text is passed on. Every refusal travels as a BatchUsageError to RunDesignCommand,
 * which reports it and returns the exit code.
 */
#include "app/batch_design.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "app/batch_input.h"
#include "model/eng_number.h"
#include "model/ladder_file.h"

namespace lcnet {

namespace {

[[noreturn]] void Refuse(const std::string& message) { throw BatchUsageError{"lcnet: " + message}; }

// A value option above zero; an entered zero reads as ZeroSubstitute and is refused as zero.
long double PositiveNumber(const BatchArguments& arguments, std::string_view option) {
  // The comparison is negated so that a NaN, which compares false with everything, is refused as
  // well.
  const long double value = arguments.Number(option);
  if (!(value > ZeroSubstitute) || !std::isfinite(value)) Refuse(std::string(option) + " must be above 0");
  return value;
}

// An absent option gives 0, which cannot be mistaken for an entered value because PositiveNumber
// refuses zero.
long double OptionalPositive(const BatchArguments& arguments, std::string_view option) {
  return arguments.Has(option) ? PositiveNumber(arguments, option) : 0;
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold for bytes above 127.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

}  // namespace

FilterRequest ParseDesignOptions(std::span<const std::string_view> words) {
  constexpr std::string_view Types = "butterworth, chebyshev, bessel or elliptic";
  // A word such as --response in the place of the type means that the type was left out. A lone
  // "-" passes here and is refused below as an unknown type.
  if (words.size() < 2 || (words[1].size() > 1 && words[1][0] == '-'))
    Refuse("--design needs a type first: " + std::string(Types));
  FilterRequest request;
  const std::string type = Lower(words[1]);
  bool known = false;
  for (FilterFamily f : {FilterFamily::Butterworth, FilterFamily::Chebyshev, FilterFamily::Bessel, FilterFamily::Elliptic})
    if (type == FamilyName(f)) {
      request.family = f;
      known = true;
    }
  if (!known) Refuse("unknown design type '" + std::string(words[1]) + "': " + std::string(Types));
  const BatchArguments arguments(words,
                                 {"--response", "--order", "--stopband", "--stopband-loss", "--cutoff", "--centre",
                                  "--bandwidth", "--ripple", "--rin", "--rout", "--first", "--round"},
                                 {});
  const std::string response = Lower(arguments.Text("--response"));
  known = false;
  for (FilterResponse r : {FilterResponse::Lowpass, FilterResponse::Highpass, FilterResponse::Bandpass,
                           FilterResponse::Bandstop})
    if (response == ResponseName(r)) {
      request.response = r;
      known = true;
    }
  if (!known)
    Refuse("unknown response '" + std::string(arguments.Text("--response")) +
           "': lowpass, highpass, bandpass or bandstop");
  request.order = arguments.Count("--order", 0);
  request.stopbandHz = OptionalPositive(arguments, "--stopband");
  request.stopbandLossDb = OptionalPositive(arguments, "--stopband-loss");
  request.cutoffHz = OptionalPositive(arguments, "--cutoff");
  request.centreHz = OptionalPositive(arguments, "--centre");
  request.bandwidthHz = OptionalPositive(arguments, "--bandwidth");
  request.rippleDb = OptionalPositive(arguments, "--ripple");
  if (arguments.Has("--rin")) request.rin = PositiveNumber(arguments, "--rin");
  if (arguments.Has("--rout")) request.rout = PositiveNumber(arguments, "--rout");
  if (arguments.Has("--first")) {
    const std::string first = Lower(arguments.Text("--first"));
    if (first != "shunt" && first != "series")
      Refuse("--first is shunt or series, not '" + std::string(arguments.Text("--first")) + "'");
    request.seriesFirst = first == "series";
  }
  if (arguments.Has("--round")) {
    const std::string series = Lower(arguments.Text("--round"));
    int perDecade = 0;
    // The length limit leaves at most three digits, so std::stoi cannot overflow. "E96" becomes
    // "e96" and gives 96; "E1000" is too long, so perDecade stays 0 and is refused below.
    if (series.size() > 1 && series[0] == 'e' && series.size() <= 4 &&
        std::all_of(series.begin() + 1, series.end(), [](unsigned char c) { return std::isdigit(c); }))
      perDecade = std::stoi(series.substr(1));
    if (perDecade != 6 && perDecade != 12 && perDecade != 24 && perDecade != 48 && perDecade != 96 &&
        perDecade != 192)
      Refuse("--round is E6, E12, E24, E48, E96 or E192, not '" + std::string(arguments.Text("--round")) + "'");
    request.preferredSeries = perDecade;
  }
  return request;
}

std::string DesignedLadderFile(const FilterRequest& request) {
  const DesignOutcome outcome = DesignFilter(request);
  if (!outcome.design) Refuse(outcome.error);
  // The one use of the ladder file's writer: the bytes F2 stores.
  return LadderFileText(outcome.design->ladder);
}

int RunDesignCommand(std::span<const std::string_view> words, std::FILE* out, std::FILE* err) {
  try {
    // The whole text exists before the first byte is written, so a refused request or design
    // leaves the output empty.
    const std::string text = DesignedLadderFile(ParseDesignOptions(words));
    // The flush belongs to the check: output is buffered, so a full disk may show only there.
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0)
      Refuse("writing the output failed");
    return 0;
  } catch (const BatchUsageError& error) {
    return ReportBatchError(err, error);
  }
}

}  // namespace lcnet
