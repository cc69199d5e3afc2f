// The one skeleton of every batch command (lcnet --sweep, --transient and those that follow).
// Each command lives the same life:
//   1. its words are read into the command's options (BatchArguments does the reading; the
//      first word after the command word names the ladder file);
//   2. the ladder file is loaded as the parts window loads it, and its sections are built;
//   3. the command writes its output: rows to standard output, or a file that it names.
// Anything that goes wrong on the way — bad arguments, an unreadable or corrupted file, an
// output that cannot be written — is thrown as a BatchUsageError. The skeleton writes its one
// line to standard error and gives exit code 2. Since steps 1 and 2 write nothing, a failure
// there leaves standard output empty; a command that writes a file removes it on failure.
//
// A new command needs:
//   - an options struct with a member `std::string fileName` (the ladder file);
//   - `Options ParseXxxOptions(std::span<const std::string_view> words)`, which reads the words
//     through BatchArguments and throws BatchUsageError for what it refuses;
//   - `void WriteXxxOutput(const Options&, const BatchLadder&, std::FILE* out)`, which writes
//     the output (WriteCsvOutput for rows of numbers) and throws BatchUsageError on failure;
//   - `int RunXxxCommand(words, out, err)` returning RunBatchCommand(words, out, err,
//     ParseXxxOptions, WriteXxxOutput);
//   - one entry in the table of batch commands in command_line.cpp: its word, that function
//     and its lines of the --help text.
#pragma once

#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "app/batch_input.h"
#include "app/csv_output.h"
#include "model/ladder.h"
#include "model/ladder_analysis.h"

namespace lcnet {

// The ladder of a batch command, loaded, with its sections built for the analysis.
struct BatchLadder {
  Ladder ladder;
  SectionTable table;
};

// Step 2: throws BatchUsageError for a file that cannot be read or is corrupted.
void LoadBatchLadder(const std::string& fileName, BatchLadder& loaded);

template <typename Options>
using BatchParse = Options (*)(std::span<const std::string_view> words);
template <typename Options>
using BatchWrite = void (*)(const Options& options, const BatchLadder& loaded, std::FILE* out);

// The life of one command; returns its exit code.
template <typename Options>
int RunBatchCommand(std::span<const std::string_view> words, std::FILE* out, std::FILE* err,
                    BatchParse<Options> parse, BatchWrite<Options> write) {
  try {
    const Options options = parse(words);
    BatchLadder loaded;
    LoadBatchLadder(options.fileName, loaded);
    write(options, loaded, out);
    return 0;
  } catch (const BatchUsageError& error) {
    return ReportBatchError(err, error);
  }
}

// Step 3 for the commands that write rows of numbers: rows writes them through the writer,
// whose fields stand apart by separator; a failed write of any of them is the command's failure.
void WriteCsvOutput(std::FILE* out, const std::function<void(CsvWriter&)>& rows, char separator = ',');

}  // namespace lcnet
