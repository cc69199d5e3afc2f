// The sweep command end to end: a 9-branch lossy ladder file, 200 000 frequencies, CSV to
// /dev/null; and the number formatting it rests on.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "model/ladder_file.h"
#include "app/batch_sweep.h"
#include "app/parallel_rows.h"
#include "app/csv_output.h"
#include "screens/stored_files.h"

namespace lcnet {
namespace {

// Lossy elliptic-style low-pass: shunt capacitors and series resonators, 9 branches.
std::string WriteNineBranchLadder(const std::filesystem::path& dir) {
  Ladder ladder;
  ladder.rin = ladder.rout = {50, "50"};
  ladder.qFreq = {1e6, "1M"};
  ladder.count = 9;
  for (int i = 1; i <= 9; ++i) {
    Branch& line = ladder.Line(i);
    if (i % 2) {
      line = {ArmType::Shunt, 'C', {}};
      line.values[0] = {(2 + i % 3) * 1e-9L, ""};
      line.values[1] = {500, ""};
    } else {
      line = {ArmType::Series, 'I', {}};
      line.values[0] = {8e-6L + i * 1e-7L, ""};
      line.values[1] = {120, ""};
      line.values[2] = {300e-12L, ""};
      line.values[3] = {800, ""};
    }
  }
  ladder.fileName = (dir / "nine.lad").string();
  SaveLadder(ladder);
  return ladder.fileName;
}

void BM_SweepEndToEnd(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "lcnet-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const std::string file = WriteNineBranchLadder(pattern);
  const std::string points = std::to_string(state.range(0));
  const std::string_view words[] = {"--sweep", file, "--start", "1k", "--stop", "10M", "--points", points, "--log"};
  std::FILE* out = std::fopen("/dev/null", "w");
  for (auto _ : state) benchmark::DoNotOptimize(RunSweepCommand(words, out, stderr));
  std::fclose(out);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_SweepEndToEnd)->Arg(200000)->Unit(benchmark::kMillisecond);

// The rows of the same sweep on one thread and on every core (argument 0), to /dev/null.
void BM_WriteSweepThreads(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "lcnet-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temporary directory");
    return;
  }
  Ladder ladder;
  ladder.fileName = WriteNineBranchLadder(pattern);
  LoadLadder(ladder);
  SectionTable table;
  BuildSections(ladder, table);
  const SweepOptions options{ladder.fileName, 1e3L, 1e7L, 200000, true};
  std::FILE* out = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    CsvWriter writer(out);
    WriteSweep(ladder, table, options, writer, {static_cast<int>(state.range(0))});
  }
  std::fclose(out);
  state.SetItemsProcessed(state.iterations() * options.points);
  std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_WriteSweepThreads)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Numbers of the kinds a sweep writes: frequencies, dB values, angles, delays, impedances.
constexpr long double SampleNumbers[] = {1234.5678901234567L, 3.0102999566398119L, 224.99999999999995L,
                                         7.9134001496312442e-07L, 49.999999999999911L, -114.98550755743528L,
                                         6283185.3071795865L, 0.0042390875196114095L};

void BM_FormatCsvNumber(benchmark::State& state) {
  char text[CsvNumberMaxLength];
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(FormatCsvNumber(SampleNumbers[i++ % 8], text));
}
BENCHMARK(BM_FormatCsvNumber);

void BM_PrintfNumber(benchmark::State& state) {
  char text[64];
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.17Lg", SampleNumbers[i++ % 8]));
}
BENCHMARK(BM_PrintfNumber);

// The standard library's conversion with a precision gives the same text but, for extended
// reals, goes the library's slow way too.
void BM_ToCharsNumber(benchmark::State& state) {
  char text[64];
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(std::to_chars(text, text + sizeof text, SampleNumbers[i++ % 8], std::chars_format::general, 17));
}
BENCHMARK(BM_ToCharsNumber);

}  // namespace
}  // namespace lcnet
