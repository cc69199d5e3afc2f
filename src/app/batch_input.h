// The input side of the batch commands: the words after the command word (the ladder file,
// then named options with values in engineering notation), the ladder file itself, and the
// evenly spaced points of a sweep. Problems are thrown as BatchUsageError with the one line
// that the command writes to standard error.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/ladder.h"

namespace lcnet {

constexpr int BatchFailureExitCode = 2;

struct BatchUsageError {
  std::string message;
};

class BatchArguments {
 public:
  // words[0] is the command word ("--sweep"), words[1] the ladder file (with ".lad" added by
  // AppendMissingExtension, as the interactive program adds it; a word of the shell may hold
  // blanks, so it is neither cleaned nor cut);
  // then "--name value" or "--name=value" for the value options, "--name" for the flags, each
  // at most once.
  BatchArguments(std::span<const std::string_view> words,
                 std::initializer_list<std::string_view> valueOptions,
                 std::initializer_list<std::string_view> flagOptions);

  const std::string& FileName() const { return fileName_; }
  bool Has(std::string_view option) const { return values_.count(std::string(option)) > 0; }
  bool Flag(std::string_view option) const { return flags_.count(std::string(option)) > 0; }
  std::string_view Text(std::string_view option) const;  // the option must be given
  // A number in engineering notation (4.7k, 10M, 2.5u, 1e6); an entered zero is ZeroSubstitute.
  long double Number(std::string_view option) const;
  // A whole number from 1 up, or the fallback when the option is not given.
  int Count(std::string_view option, int fallback) const;

 private:
  std::string command_;
  std::string fileName_;
  std::map<std::string, std::string, std::less<>> values_;
  std::set<std::string, std::less<>> flags_;
};

// Loads the ladder file as the parts window would, before an analysis; a file that holds no
// ladder head is refused.
void LoadBatchLadder(const std::string& fileName, Ladder& ladder);

// count points from first to last inclusive, linear or logarithmic (first and last above 0);
// the ends are exact; a single point is first.
class PointSpacing {
 public:
  PointSpacing(long double first, long double last, int count, bool logarithmic);
  long double At(int index) const;

 private:
  long double first_, last_;
  int count_;
  bool logarithmic_;
  long double logFirst_ = 0, logSpan_ = 0;
};

// A name as it may stand in a comment line of an output: every control character becomes "?",
// so none ends the line early.
std::string CommentSafeText(std::string_view name);

// Refuses a start or stop time (seconds) a transient of this bandwidth (rad/s) cannot show:
// past its longest time the response shown would be the response wrapped round.
void RefuseTimesPastLongest(long double start, long double stop, float bandwidth);

// Refuses a frequency in hertz whose angular frequency is not a finite number.
void RefuseUnboundedFrequency(std::string_view option, long double hertz);

// The frequencies of a sweep in hertz, as --sweep and the commands that sweep like it take them.
struct SweepRange {
  long double startHz = 0;
  long double stopHz = 0;
  int points = 101;
  bool logarithmic = false;

  std::vector<long double> Frequencies() const;
};

// From arguments given the words --start, --stop, --points and the flag --log: a negative end,
// an end of 0 on a logarithmic scale and an unbounded frequency are refused (BatchUsageError).
SweepRange ReadSweepRange(const BatchArguments& arguments);

// Refuses a frequency in hertz whose angular frequency a double cannot hold: the tools that read
// a netlist or a Touchstone file compute in doubles and would take it as infinite (a simulator
// then never ends its sweep). file names the output in the message: "a SPICE netlist".
void RefuseFrequencyBeyondDoubles(std::string_view option, long double hertz, std::string_view file);

// The value of an option as a single, for the analyses that keep singles: a value beyond
// their range is refused rather than made infinite.
float SingleOption(std::string_view option, long double value);

// Refuses a row at a frequency in hertz where the analysis goes beyond the range of the
// extended reals and gives no number.
[[noreturn]] void RefuseRowAt(long double hertz);

// Writes the message as one line and gives the exit code of a failed batch command.
int ReportBatchError(std::FILE* err, const BatchUsageError& error);

}  // namespace lcnet
