/*
 * Finds what share of randomly varied ladders meets the limits of a mask file, and prints one line
 * per limit and one for all together. The parser only collects the options; the mask is read
 * later, when the ladder is already loaded. Reading and parsing the mask, looking for a limit
 * inside the sweep and computing the yield all come before the first line of output, and each
 * refusal is thrown as BatchUsageError.
 */
#include "app/batch_yield.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

#include "model/file_names.h"
#include "platform/file_layer.h"
#include "model/tolerance/yield.h"

namespace lcnet {

namespace {

// A mask is a few lines; anything far larger is no mask.
constexpr std::size_t MaskMaxBytes = std::size_t{1} << 20;

// Being noreturn, it can end a switch case or a function that has to return a value, with no break
// or dummy return after it.
[[noreturn]] void Refuse(const std::string& message) { throw BatchUsageError{"lcnet: " + message}; }

// The one place the mask file is read: whole, through the file layer as the ladder is (plain
// files only).
std::string ReadMaskBytes(const std::string& fileName) {
  // The size limit is handed to the reader, so an oversized file is turned down there and never
  // reaches the parser.
  WholeFile file = ReadWholeFile(fileName, MaskMaxBytes);
  switch (file.result) {
    case FileRead::Read: return std::move(file.bytes);
    case FileRead::NotPlain: Refuse("cannot read " + fileName + ": not a plain file");
    case FileRead::TooLarge: Refuse("cannot read " + fileName + ": larger than a mask (1 MB)");
    case FileRead::Missing:
    case FileRead::OpenFailed:
    case FileRead::ReadFailed: break;
  }
  // Reached only by the three failures that have a system error to explain them. The error number
  // comes from the result of the read, not from errno, which later calls may have changed.
  Refuse("cannot read " + fileName + ": " + std::strerror(file.systemError));
}

std::string FormatShare(double x, const char* format) {
  char text[64];
  std::snprintf(text, sizeof text, format, x);
  return text;
}

void WriteYieldOutput(const YieldOptions& options, const BatchLadder& loaded, std::FILE* out) {
  // Loaded before the output is set up, so a bad mask produces no output at all.
  const std::vector<tolerance::MaskLimit> limits = LoadMask(options.maskFileName);
  WriteCsvOutput(out, [&](CsvWriter& writer) { WriteYield(loaded, options, limits, writer); });
}

}  // namespace

YieldOptions ParseYieldOptions(std::span<const std::string_view> words) {
  // There is no --function here, since each limit of the mask names its own quantity; the word is
  // refused as unknown.
  const BatchArguments arguments(words,
                                 {"--mask", "--start", "--stop", "--points", "--l-tolerance", "--c-tolerance",
                                  "--q-tolerance", "--r-tolerance", "--distribution", "--samples", "--seed"},
                                 {"--log"});
  YieldOptions options;
  options.fileName = arguments.FileName();
  options.maskFileName = arguments.Text("--mask");
  options.range = ReadSweepRange(arguments);
  RefuseRangeBeyondSamples(options.range);
  // The only bound on the samples is the range of int, where the tolerance command stops at
  // 10000000.
  options.settings = ReadMonteCarloSettings(arguments, std::numeric_limits<int>::max());
  return options;
}

std::vector<tolerance::MaskLimit> LoadMask(const std::string& fileName) {
  const tolerance::MaskParseResult mask = tolerance::ParseMask(ReadMaskBytes(fileName));
  if (mask.Good()) return mask.limits;
  // A line number above 0 blames that line. Otherwise the fault is the whole file's, as with a
  // mask that holds no limit.
  if (mask.errorLine > 0) Refuse(fileName + " line " + std::to_string(mask.errorLine) + ": " + mask.error);
  Refuse(fileName + " " + mask.error);
}

void WriteYield(const BatchLadder& loaded, const YieldOptions& options,
                const std::vector<tolerance::MaskLimit>& limits, CsvWriter& out) {
  const std::vector<long double> sweep = options.range.Frequencies();
  bool inside = false;
  // One limit that covers a sweep frequency is enough. A mask of 5 MHz to 6 MHz alone is refused
  // for a sweep that ends at 3 MHz.
  for (const tolerance::MaskLimit& limit : limits) inside = inside || !tolerance::LimitFrequencies(limit, sweep).empty();
  if (!inside) Refuse(options.maskFileName + " has no limit inside the sweep");
  const tolerance::YieldResult result = tolerance::ComputeYield(loaded.ladder, loaded.table, sweep, limits, options.settings);
  // Both counts become doubles before the division, which would otherwise cut every share below 1
  // to 0: 1900 of 2000 prints as 0.95.
  const auto share = [&](std::int64_t passes) {
    return FormatShare(static_cast<double>(passes) / static_cast<double>(result.samples), "%.6g");
  };
  // limitPasses runs in the order of limits, so one index serves both.
  for (std::size_t i = 0; i < limits.size(); ++i) out.Line(limits[i].text + ": " + share(result.limitPasses[i]));
  out.Line("yield " + share(result.passes) + " +- " + FormatShare(result.StandardError(), "%.2g") + " (" +
           std::to_string(result.samples) + " samples, seed " + std::to_string(options.settings.seed) + ")");
}

int RunYieldCommand(std::span<const std::string_view> words, std::FILE* out, std::FILE* err) {
  return RunBatchCommand(words, out, err, ParseYieldOptions, WriteYieldOutput);
}

}  // namespace lcnet
