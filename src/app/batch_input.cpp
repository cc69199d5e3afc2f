/*
 * Turns the words after a batch command into checked values, loads its ladder, and spaces the
 * points of a sweep. The BatchArguments constructor sorts the words into options and flags once;
 * numbers are converted only when a command asks for them, so a malformed value is reported at
 * that request. ReadSweepRange builds on those requests, and the range it returns makes its
 * frequencies through PointSpacing. Refusals leave as a thrown BatchUsageError, so a caller that
 * gets a result back need not test for an error code.
 */
#include "app/batch_input.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "app/csv_output.h"
#include "model/complex.h"
#include "model/eng_number.h"
#include "model/file_names.h"
#include "model/ladder_file.h"
#include "screens/stored_files.h"
#include "platform/file_layer.h"
#include "model/transient_period.h"

namespace lcnet {

namespace {

[[noreturn]] void Refuse(const std::string& message) { throw BatchUsageError{"lcnet: " + message}; }

// A lone "-" is not an option and may stand as the file name, while "-5" counts as one.
bool IsOption(std::string_view word) { return word.size() > 1 && word[0] == '-'; }

// A file that holds nothing but blanks and line ends before its end (or a Ctrl+Z) holds no
// head line: its analysis would be of a ladder without terminations.
bool HoldsNoLadderHead(const std::string& fileName) {
  const WholeFile file = ReadWholeFile(fileName);
  if (!file.Ok()) return false;  // the reader has told why already, or will
  for (const char c : file.bytes) {
    // This test must come before the next one: Ctrl+Z is below the blank in value and would
    // otherwise be skipped like a line end.
    if (c == '\x1A') return true;
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and a file
    // starting with them would pass for blank.
    if (static_cast<unsigned char>(c) > ' ') return false;
  }
  return true;
}

bool Contains(std::initializer_list<std::string_view> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

BatchArguments::BatchArguments(std::span<const std::string_view> words,
                               std::initializer_list<std::string_view> valueOptions,
                               std::initializer_list<std::string_view> flagOptions)
    : command_(words.empty() ? std::string_view() : words[0]) {
  if (words.size() < 2 || IsOption(words[1])) Refuse(command_ + " needs a ladder file first");
  fileName_ = words[1];
  AppendMissingExtension(fileName_, "lad");
  for (std::size_t i = 2; i < words.size(); ++i) {
    std::string_view name = words[i];
    std::string_view value;
    bool hasValue = false;
    // Only the first "=" splits, so a value may itself hold one. "--start=" has an empty value and
    // does not take the following word.
    if (const auto equals = name.find('='); equals != std::string_view::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
      hasValue = true;
    }
    // A flag with a value, such as "--log=1", fails this test and is then refused as an unknown
    // option.
    if (Contains(flagOptions, name) && !hasValue) {
      if (!flags_.emplace(name).second) Refuse(std::string(name) + " is given twice");
      continue;
    }
    if (!Contains(valueOptions, name)) {
      Refuse(IsOption(name) ? "unknown option " + std::string(words[i]) + " for " + command_
                            : "unexpected word " + std::string(words[i]) + " (one ladder file only)");
    }
    if (!hasValue) {
      if (i + 1 == words.size()) Refuse(std::string(name) + " needs a value");
      // The next word is taken whatever it looks like, so "--start -5" yields the value "-5" and
      // leaves the sign to later range checks.
      value = words[++i];
    }
    if (!values_.emplace(name, value).second) Refuse(std::string(name) + " is given twice");
  }
}

// The view points into values_, so it is valid only while this object lives.
std::string_view BatchArguments::Text(std::string_view option) const {
  const auto found = values_.find(option);
  if (found == values_.end()) Refuse(command_ + " needs " + std::string(option));
  return found->second;
}

long double BatchArguments::Number(std::string_view option) const {
  const std::string_view text = Text(option);
  long double value = 0;
  if (!TryParseEngNumber(text, value))
    Refuse(std::string(option) + ": not a number: '" + std::string(text) + "'");
  return value;
}

int BatchArguments::Count(std::string_view option, int fallback) const {
  if (!Has(option)) return fallback;
  const std::string_view text = Text(option);
  long value = 0;
  bool digits = !text.empty();
  for (char c : text) {
    // The bound is tested before each further digit, which keeps a long row of digits from growing
    // without limit: 99999999999 stops at its eleventh digit, because the first ten already exceed
    // INT_MAX.
    if (c < '0' || c > '9' || value > INT_MAX) {
      digits = false;
      break;
    }
    value = value * 10 + (c - '0');
  }
  // Catches what the loop lets through: 0, and a number whose last digit takes it past INT_MAX,
  // such as 2147483648.
  if (!digits || value < 1 || value > INT_MAX)
    Refuse(std::string(option) + ": not a whole number from 1 to " + std::to_string(INT_MAX) + ": '" +
           std::string(text) + "'");
  return static_cast<int>(value);
}

void LoadBatchLadder(const std::string& fileName, Ladder& ladder) {
  // The reset comes first because it also clears the file name, which LoadLadder has no other
  // argument to receive.
  ladder = Ladder{};
  ResetLines(ladder);
  ladder.fileName = fileName;
  const LadderLoadResult result = LoadLadder(ladder);
  switch (result.error) {
    case LadderLoadError::None:
      // A load without error is not proof of a ladder, so the bytes are looked at once more.
      if (HoldsNoLadderHead(fileName)) Refuse(fileName + " holds no ladder");
      return;
    case LadderLoadError::Inconsistent:
      // A blank file gets the plainer message here; any other inconsistency goes on to the
      // loader's own message, thrown without the prefix that Refuse adds.
      if (HoldsNoLadderHead(fileName)) Refuse(fileName + " holds no ladder");
      [[fallthrough]];
    case LadderLoadError::BadNumber:
    case LadderLoadError::TooManyBranches: throw BatchUsageError{result.Message()};
    case LadderLoadError::CannotOpen:
    case LadderLoadError::ReadFailed:
      Refuse("cannot read " + fileName + ": " + std::strerror(result.systemError));
    case LadderLoadError::NotAFile:
      Refuse("cannot read " + fileName + ": not a plain file");
  }
}

PointSpacing::PointSpacing(long double first, long double last, int count, bool logarithmic)
    : first_(first), last_(last), count_(count), logarithmic_(logarithmic) {
  // The logarithms are taken once for all points, and only when asked for, since a linear range
  // may start at 0.
  if (logarithmic) {
    logFirst_ = std::log(first);
    logSpan_ = std::log(last) - logFirst_;
  }
}

long double PointSpacing::At(int index) const {
  // The ends are returned as given because exp(log(x)) may round. The count test also keeps a
  // single point from dividing by zero below.
  if (count_ <= 1 || index <= 0) return first_;
  if (index >= count_ - 1) return last_;
  // With 3 points from 1 to 100, index 1 has the fraction 0.5: 50.5 on a linear scale, 10 on a
  // logarithmic one.
  const long double fraction = static_cast<long double>(index) / (count_ - 1);
  if (logarithmic_) return std::exp(logFirst_ + fraction * logSpan_);
  return first_ + fraction * (last_ - first_);
}

std::string CommentSafeText(std::string_view name) {
  std::string text(name);
  for (char& c : text)
    if (static_cast<unsigned char>(c) < ' ' || c == '\x7F') c = '?';
  return text;
}

std::vector<long double> SweepRange::Frequencies() const {
  const PointSpacing spacing(startHz, stopHz, points, logarithmic);
  std::vector<long double> frequencies(points);
  for (int i = 0; i < points; ++i) frequencies[i] = spacing.At(i);
  return frequencies;
}

SweepRange ReadSweepRange(const BatchArguments& arguments) {
  SweepRange range;
  range.startHz = arguments.Number("--start");
  range.stopHz = arguments.Number("--stop");
  // The default in SweepRange serves as the fallback, so it is stated in one place only.
  range.points = arguments.Count("--points", range.points);
  range.logarithmic = arguments.Flag("--log");
  if (range.startHz < 0 || range.stopHz < 0) throw BatchUsageError{"lcnet: --start and --stop must not be negative"};
  // An entered zero is ZeroSubstitute, which a logarithmic scale would stretch over 100 decades.
  if (range.logarithmic && (range.startHz <= ZeroSubstitute || range.stopHz <= ZeroSubstitute))
    throw BatchUsageError{"lcnet: --log needs --start and --stop above 0"};
  RefuseUnboundedFrequency("--start", range.startHz);
  RefuseUnboundedFrequency("--stop", range.stopHz);
  return range;
}

void RefuseUnboundedFrequency(std::string_view option, long double hertz) {
  if (!std::isfinite(ExtendedTwoPi * hertz)) Refuse(std::string(option) + " is too large a frequency");
}

void RefuseFrequencyBeyondDoubles(std::string_view option, long double hertz, std::string_view file) {
  // The product is what must fit: 1e308 Hz is itself within a double, but about 6.28e308 is not.
  if (!std::isfinite(static_cast<double>(ExtendedTwoPi * hertz)))
    Refuse(std::string(option) + " is too large a frequency for " + std::string(file));
}

float SingleOption(std::string_view option, long double value) {
  const float single = static_cast<float>(value);
  // A value such as 1e39 becomes infinite as a single and is refused; one too small for a single
  // becomes 0 and passes.
  if (!std::isfinite(single)) Refuse(std::string(option) + " is out of range");
  return single;
}

void RefuseTimesPastLongest(long double start, long double stop, float bandwidth) {
  const auto refuse = [&](std::string_view option) {
    Refuse(std::string(option) + " is past " + CsvNumberText(LongestTransientTime(bandwidth)) +
           " s, the longest time this bandwidth allows (1600 / bandwidth)");
  };
  // When both times are too late, the message names --start, as the first refusal throws.
  if (PastLongestTransientTime(start, bandwidth)) refuse("--start");
  if (PastLongestTransientTime(stop, bandwidth)) refuse("--stop");
}

void RefuseRowAt(long double hertz) {
  Refuse("at " + CsvNumberText(hertz) +
         " Hz the analysis goes beyond the range of extended reals");
}

int ReportBatchError(std::FILE* err, const BatchUsageError& error) {
  std::fprintf(err, "%s\n", error.message.c_str());
  return BatchFailureExitCode;
}

}  // namespace lcnet
