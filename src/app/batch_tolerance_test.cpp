/*
 * Runs the tolerance command on one low-pass ladder and holds its output against the sweep
 * command, against itself on other thread counts, and against the expected refusals. The first and
 * last tests go through RunCaptured, as a user's command line would, with a ladder saved to a
 * file. The thread test calls the parser and the writer directly, because the thread count is set
 * in the options' settings and not by a word of the command line.
 */
#include "app/batch_tolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/batch_sweep.h"
#include "app/batch_test_support.h"
#include "model/analysis_test_support.h"

namespace lcnet {
namespace {

using testing_support::MakeLadder;

// The ladder reads the same from both ends: arms 1 and 5 are alike, and so are arms 2 and 4. Each
// arm has a second value beside its element value, which the lossless ladders of the other tests
// go without.
Ladder LossyLowPass() {
  return MakeLadder(50, 50, 1e6L,
                    {{ArmType::Shunt, 'C', {5.43e-9L, 400}},
                     {ArmType::Series, 'D', {9.79e-6L, 120}},
                     {ArmType::Shunt, 'C', {8.09e-9L, 400}},
                     {ArmType::Series, 'D', {9.79e-6L, 120}},
                     {ArmType::Shunt, 'C', {5.43e-9L, 400}}});
}

using BatchToleranceTest = BatchTest;

TEST_F(BatchToleranceTest, RowsHoldTheNominalCurveOfTheSweepTheSpreadAndTheWorstCase) {
  const std::string file = Save(LossyLowPass(), "low.lad");
  // The same range words go to both commands, so row r of one output stands for the same frequency
  // as row r of the other.
  const std::vector<std::string> range{"--start", "100k", "--stop", "3M", "--points", "7"};
  std::vector<std::string> words{"--tolerance", file, "--l-tolerance", "5", "--c-tolerance", "2", "--q-tolerance",
                                 "10", "--samples", "500"};
  words.insert(words.end(), range.begin(), range.end());
  const CommandRun run = RunCaptured(RunToleranceCommand, words);
  ASSERT_EQ(run.code, 0) << run.err;
  std::vector<std::string> sweepWords{"--sweep", file};
  sweepWords.insert(sweepWords.end(), range.begin(), range.end());
  const CommandRun sweep = RunCaptured(RunSweepCommand, sweepWords);
  const auto rows = CsvRows(run.out);
  const auto sweepRows = CsvRows(sweep.out);
  // Seven points and the header line.
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), ToleranceHeader);
  for (std::size_t r = 1; r < rows.size(); ++r) {
    ASSERT_EQ(rows[r].size(), 10u);
    EXPECT_EQ(rows[r][0], sweepRows[r][0]);
    // The columns are compared as text, not as numbers: the nominal curve must come out of the
    // same calculation and the same formatting as the sweep's attenuation, which stands in column
    // 2 there and column 1 here.
    EXPECT_EQ(rows[r][1], sweepRows[r][2]);  // the attenuation, the same bytes
    const auto at = [&](int c) { return std::stod(rows[r][c]); };
    EXPECT_GT(at(3), 0);                                   // std
    EXPECT_LE(at(4), at(6));                               // min <= p05
    EXPECT_LE(at(6), at(2));                               // p05 <= mean
    EXPECT_LE(at(2), at(7));                               // mean <= p95
    EXPECT_LE(at(7), at(5));                               // p95 <= max
    // The allowance has a relative and an absolute part, so that it does not shrink to nothing
    // where the attenuation is near 0: at 40 it is 4.1e-8, at 0 it is 1e-9.
    EXPECT_NEAR(at(1) - at(8), at(9) - at(1), 1e-9 * (std::fabs(at(1)) + 1));  // symmetric about the nominal
    EXPECT_GT(at(9), at(1));
  }
}

TEST_F(BatchToleranceTest, TheBytesAreTheSameOnOneThreadAndOnMany) {
  // The ladder is built in memory and its sections are filled in before the envelope is written,
  // so the file name x among the words is never used to load anything.
  BatchLadder loaded;
  loaded.ladder = LossyLowPass();
  BuildSections(loaded.ladder, loaded.table);
  const std::vector<std::string_view> words{"--tolerance", "x",          "--start", "10k", "--stop",
                                            "5M",          "--points",   "40",      "--l-tolerance", "5",
                                            "--c-tolerance", "2",        "--distribution", "normal", "--samples",
                                            "1500",        "--function", "P",       "--seed", "42"};
  ToleranceOptions options = ParseToleranceOptions(words);
  const auto text = [&](int threads) {
    options.settings.threads = threads;
    // The inner block ends the writer's life before the stream is read back, so that whatever it
    // does on destruction is part of the text compared.
    std::FILE* out = std::tmpfile();
    {
      CsvWriter writer(out);
      WriteToleranceEnvelope(loaded, options, writer);
    }
    return ReadStream(out);
  };
  const std::string one = text(1);
  EXPECT_EQ(CsvRows(one).size(), 41u);
  EXPECT_EQ(one, text(5));
  // A thread setting of 0 is accepted too and must change nothing in the bytes.
  EXPECT_EQ(one, text(0));
}

TEST_F(BatchToleranceTest, BadArgumentsAreRefused) {
  const std::string good = Save(LossyLowPass(), "low.lad");
  struct Case {
    std::vector<std::string> words;
    std::string message;
  };
  // Complete and valid as it stands, so each case fails only for the words added to it. The last
  // case spells out its own list, because a second --stop would be refused as given twice.
  const std::vector<std::string> base{"--tolerance", good, "--start", "1k", "--stop", "1M"};
  const auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> words = base;
    words.insert(words.end(), more.begin(), more.end());
    return words;
  };
  // Several cases sit one step past a limit: 10000001 samples against 10000000, and a seed of
  // 18446744073709551616, which is 2^64 and no longer fits 64 bits. A stop of 1e308 Hz still fits
  // a double, but 2 pi times it does not.
  const Case cases[] = {
      {with({"--l-tolerance", "-5"}), "lcnet: --l-tolerance must not be negative"},
      {with({"--c-tolerance", "100"}), "lcnet: --c-tolerance must be below 100 (percent)"},
      {with({"--q-tolerance", "150"}), "lcnet: --q-tolerance must be below 100 (percent)"},
      {with({"--r-tolerance", "5%"}), "lcnet: --r-tolerance: not a number: '5%'"},
      {with({"--samples", "0"}), "lcnet: --samples: not a whole number from 1"},
      {with({"--samples", "10000001"}), "lcnet: --samples: at most 10000000"},
      {with({"--distribution", "gauss"}), "lcnet: --distribution: uniform or normal, not 'gauss'"},
      {with({"--seed", "-1"}), "lcnet: --seed: not a whole number from 0 to 18446744073709551615: '-1'"},
      {with({"--seed", "18446744073709551616"}), "lcnet: --seed: not a whole number from 0"},
      {with({"--function", "I"}), "lcnet: --function: A, P, G, R or V, not 'I'"},
      {with({"--mask", "m"}), "lcnet: unknown option --mask for --tolerance"},
      {with({"--samples", "5", "--samples", "6"}), "lcnet: --samples is given twice"},
      {{"--tolerance", good, "--start", "1k", "--stop", "1e308"},
       "lcnet: --stop is too large a frequency for a Monte Carlo sample"},
  };
  for (const auto& c : cases) {
    const CommandRun run = RunCaptured(RunToleranceCommand, c.words);
    ExpectRefused(run, c.message);
    // The message must open the error text. Only its length is compared, so a case may give just
    // the beginning of a longer message.
    EXPECT_EQ(run.err.substr(0, c.message.size()), c.message);
  }
}

}  // namespace
}  // namespace lcnet
