/*
 * Checks the sensitivity command against the analysis itself, on one ladder of three branches.
 * Numbers are compared with differences of the attenuation, the output of one thread with that of
 * six, and bad arguments with the exact start of the refusal. The first and last tests run the
 * whole command on a saved ladder file, while the thread test calls the parser and the row writer
 * directly and keeps its ladder in memory.
 */
#include "app/batch_sensitivity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/batch_test_support.h"
#include "model/analysis_test_support.h"
#include "model/complex.h"

namespace lcnet {
namespace {

using testing_support::MakeLadder;

// A lossy inductor in series, a K structure in shunt, a series resistor.
Ladder ThreeBranches() {
  return MakeLadder(50, 75, 1e6L,
                    {{ArmType::Series, 'D', {10e-6L, 80}},
                     {ArmType::Shunt, 'K', {2e-6L, 60, 5e-9L, 300, 20e-9L}},
                     {ArmType::Series, 'S', {12}}});
}

// The attenuation of the ladder by the analysis, with one value scaled.
long double Attenuation(Ladder ladder, long double hz) {
  // The section table depends on the values of the ladder, so it is built anew for each scaled
  // copy; a table of the unscaled ladder would not belong to the values analysed here.
  SectionTable table;
  BuildSections(ladder, table);
  return AttenuationDb(AnalyseLadderWithDelay(ladder, table, ExtendedTwoPi * hz), ladder.rin.value, ladder.rout.value);
}

using BatchSensitivityTest = BatchTest;

TEST_F(BatchSensitivityTest, ColumnsNameEverySlotAndHoldTheDerivativeByTheLogarithm) {
  const std::string file = Save(ThreeBranches(), "three.lad");
  const CommandRun run = RunCaptured(RunSensitivityCommand,
                                     {"--sensitivity", file, "--start", "100k", "--stop", "3M", "--points", "3", "--log"});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto rows = CsvRows(run.out);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"freq_hz", "1.L", "1.Ql", "2.L", "2.Ql", "2.C", "2.Qc", "2.Cs", "3.R",
                                                "Rin", "Rout"}));
  // Each column against a central difference of the analysis itself over the logarithm.
  const long double h = 1e-5L;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    // The frequency is read back from the row, so the difference is taken at the very point the
    // program printed.
    const long double hz = std::stold(rows[r][0]);
    for (int column = 1; column <= 10; ++column) {
      Ladder up = ThreeBranches();
      Ladder down = ThreeBranches();
      const auto value = [column](Ladder& l) -> long double& {
        // Maps a CSV column to a value of the ladder: the branches have 2, 5 and 1 values, so 0, 2
        // and 7 come before them. Column 5 gives p = 4, which is branch 2 and slot 4 - 2 = 2, the
        // 5e-9 under the heading 2.C. The terminations are no branch values and are returned
        // before this arithmetic.
        const int slotsBefore[] = {0, 2, 7};
        if (column == 9) return l.rin.value;
        if (column == 10) return l.rout.value;
        const int p = column - 1;
        const int line = p < 2 ? 1 : p < 7 ? 2 : 3;
        return l.Line(line).values[p - slotsBefore[line - 1]].value;
      };
      // Scaling by e^h and e^-h moves the logarithm of the value by h each way, so dividing by 2h
      // gives the derivative by the logarithm. The error of a central difference falls with h
      // squared, about 1e-10 here, far below the tolerance.
      value(up) *= std::exp(h);
      value(down) *= std::exp(-h);
      const long double difference = (Attenuation(up, hz) - Attenuation(down, hz)) / (2 * h);
      // The added 1 makes the tolerance absolute for derivatives near 0 and relative for large
      // ones.
      EXPECT_NEAR(std::stod(rows[r][column]), static_cast<double>(difference), 1e-6 * (std::fabs(difference) + 1))
          << rows[0][column] << " at " << rows[r][0];
    }
  }
}

TEST_F(BatchSensitivityTest, TheBytesAreTheSameOnOneThreadAndOnMany) {
  BatchLadder loaded;
  loaded.ladder = ThreeBranches();
  BuildSections(loaded.ladder, loaded.table);
  // The file name x only fills its place: the ladder comes from loaded.
  const std::vector<std::string_view> words{"--sensitivity", "x", "--start", "1k", "--stop", "10M", "--points", "777",
                                            "--function", "G"};
  const SensitivityOptions options = ParseSensitivityOptions(words);
  const auto text = [&](int threads) {
    std::FILE* out = std::tmpfile();
    {
      // The inner block ends the life of the writer before ReadStream rewinds, reads and closes
      // the stream.
      CsvWriter writer(out);
      WriteSensitivities(loaded, options, writer, ParallelPlan{threads, 16});
    }
    return ReadStream(out);
  };
  const std::string one = text(1);
  // 777 points and the header make 778 rows.
  EXPECT_EQ(CsvRows(one).size(), 778u);
  EXPECT_EQ(one, text(6));
}

TEST_F(BatchSensitivityTest, BadArgumentsAreRefused) {
  const std::string good = Save(ThreeBranches(), "three.lad");
  struct Case {
    std::vector<std::string> words;
    std::string message;
  };
  const Case cases[] = {
      {{"--sensitivity"}, "lcnet: --sensitivity needs a ladder file"},
      {{"--sensitivity", good, "--stop", "1M"}, "lcnet: --sensitivity needs --start"},
      {{"--sensitivity", good, "--start", "1k", "--stop", "1M", "--function", "X"},
       "lcnet: --function: A, P, G, R or V, not 'X'"},
      {{"--sensitivity", good, "--start", "1k", "--stop", "1M", "--function", "AP"},
       "lcnet: --function: A, P, G, R or V, not 'AP'"},
      {{"--sensitivity", good, "--start", "1k", "--stop", "1M", "--samples", "5"},
       "lcnet: unknown option --samples for --sensitivity"},
      {{"--sensitivity", good, "--start", "-1", "--stop", "1M"}, "lcnet: --start and --stop must not be negative"},
      {{"--sensitivity", good, "--start", "0", "--stop", "1M", "--log"}, "lcnet: --log needs --start and --stop above 0"},
      {{"--sensitivity", PathOf("absent.lad"), "--start", "1k", "--stop", "1M"}, "lcnet: cannot read "},
  };
  for (const auto& c : cases) {
    const CommandRun run = RunCaptured(RunSensitivityCommand, c.words);
    // ExpectRefused uses the message only as a label for failures, so its text has to be compared
    // separately below.
    ExpectRefused(run, c.message);
    EXPECT_EQ(run.err.substr(0, c.message.size()), c.message);
  }
}

}  // namespace
}  // namespace lcnet
