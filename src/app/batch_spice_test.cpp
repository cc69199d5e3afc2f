/*
 * Tests the netlist in two ways: by running it in ngspice and comparing the result with the
 * program's own sweep, and by looking for exact lines in its text. The first way needs the
 * simulator installed and is skipped otherwise. For a comparison both commands get the same file
 * and range, so that the rows match one to one, once the sweep's loss and phase lag are turned
 * into the simulator's level and phase.
 */
#include "app/batch_spice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include "app/batch_test_support.h"
#include "model/analysis_test_support.h"
#include "model/complex.h"

namespace lcnet {
namespace {

using namespace testing_support;

struct SimulatedPoint {
  long double frequency, vdb, vp;
};

// The rows of the printed AC analysis: index, frequency, vdb(out), vp(out).
std::vector<SimulatedPoint> PrintedRows(const std::string& output) {
  std::vector<SimulatedPoint> points;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    // Only lines that begin with a digit and hold a tab can be data rows; this passes over the
    // simulator's headings and messages. A row is kept only if all four numbers can be read.
    if (line.empty() || line[0] < '0' || line[0] > '9' || line.find('\t') == std::string::npos) continue;
    std::istringstream words(line);
    int index;
    SimulatedPoint p;
    if (words >> index >> p.frequency >> p.vdb >> p.vp) points.push_back(p);
  }
  return points;
}

class BatchSpiceTest : public BatchTest {
 protected:
  // Runs the netlist of the file with the range in a circuit simulator and compares the output
  // level and phase with --sweep at the same frequencies, to the simulator's printed digits.
  void ExpectSimulatorAgrees(const std::string& file, const std::string& range) {
    const CommandRun netlist = RunBinary("--spice " + file + range, dir_);
    ASSERT_EQ(netlist.code, 0) << netlist.err;
    const std::string circuit = WriteText("ladder.cir", netlist.out);
    const CommandRun simulated = RunShell("ngspice -b " + circuit + " 2>&1");
    const CommandRun sweep = RunBinary("--sweep " + file + range, dir_);
    ASSERT_EQ(sweep.code, 0) << sweep.err;
    const auto rows = CsvRows(sweep.out);
    const auto points = PrintedRows(simulated.out);
    // The sweep has a header line that the printed points lack.
    ASSERT_EQ(points.size() + 1, rows.size()) << file << '\n' << simulated.out;
    Ladder ladder;
    LoadBatchLadder(file, ladder);
    // The sweep gives the loss against source and load joined directly, while vdb(out) is the
    // level against the 1 V source. With Rin 50 and Rout 75 a direct joint gives 75 / 125 = 0.6 V,
    // so 20 log(125 / 75) = 4.44 dB must be added to the loss.
    const long double reference = 20 * std::log10(1 + ladder.rin.value / ladder.rout.value);
    for (std::size_t i = 0; i < points.size(); ++i) {
      const auto& row = rows[i + 1];
      const SimulatedPoint& p = points[i];
      EXPECT_NEAR(p.frequency, std::stold(row[0]), 5e-7L * p.frequency) << file;
      const long double vdb = -(std::stold(row[2]) + reference);
      // The small absolute term keeps the tolerance above zero when the level itself is near 0 dB.
      EXPECT_NEAR(p.vdb, vdb, 6e-6L * std::fabs(vdb) + 1e-9L) << file << " at " << row[0] << " Hz";
      // vp(out) is the negative of the phase lag, within (-pi, pi].
      const long double lag = std::stold(row[3]) / 180 * ExtendedPi;
      // The sum may be off by a whole turn: a lag of 350 degrees is printed as a phase of +10, and
      // their sum of 360 degrees leaves a remainder of 0.
      const long double difference = std::remainder(p.vp + lag, 2 * ExtendedPi);
      EXPECT_NEAR(difference, 0, 6e-6L * std::fabs(p.vp) + 1e-9L) << file << " at " << row[0] << " Hz";
    }
  }

  static bool HaveSimulator() { return std::system("ngspice --version >/dev/null 2>&1") == 0; }
};

TEST_F(BatchSpiceTest, TheExamplesSimulateAsTheySweep) {
  if (!HaveSimulator()) GTEST_SKIP() << "ngspice is not installed";
  const std::string examples = std::string(LCNET_SOURCE_DIR) + "/examples/";
  ExpectSimulatorAgrees(examples + "butterworth5.lad", " --start 10k --stop 5M --points 41");
  // The range is 3 decades with 30 steps, so 10 points per decade, as --spice --log demands.
  ExpectSimulatorAgrees(examples + "chebyshev05.lad", " --start 10k --stop 10M --points 31 --log");
  ExpectSimulatorAgrees(examples + "bandpass_lossy.lad", " --start 5M --stop 15M --points 51");
}

TEST_F(BatchSpiceTest, EveryStructureInEitherArmSimulatesAsItSweeps) {
  if (!HaveSimulator()) GTEST_SKIP() << "ngspice is not installed";
  // The fixed seed lets the same build draw the same ladders again, so a failure can be repeated.
  std::mt19937_64 random(404);
  for (char structure = 'A'; structure <= 'S'; ++structure) {
    for (ArmType arm : {ArmType::Series, ArmType::Shunt}) {
      // Between two other branches, so that the structure meets a node of each kind.
      const Ladder ladder = MakeLadder(LogUniform(random, 10, 300), LogUniform(random, 10, 300), 1e5L,
                                       {RandomBranch(random, ArmType::Shunt, 'C'), RandomBranch(random, arm, structure),
                                        RandomBranch(random, ArmType::Series, 'D')});
      ExpectSimulatorAgrees(Save(ladder, std::string("one_") + structure + ".lad"),
                            " --start 1k --stop 30M --points 31");
    }
  }
  for (int trial = 0; trial < 6; ++trial) {
    const Ladder ladder = MakeLadder(50, LogUniform(random, 20, 200), 1e6L, RandomBranches(random, 9));
    ExpectSimulatorAgrees(Save(ladder, "random" + std::to_string(trial) + ".lad"), " --start 1k --stop 100M --points 51 --log");
  }
}

TEST_F(BatchSpiceTest, TheBenchAndTheRangeAreWritten) {
  const std::string file = Save(MakeLadder(50, 75, 1e6L, {{ArmType::Series, 'S', {10}}}), "r.lad");
  CommandRun run = RunCaptured(RunSpiceCommand, {"--spice", file});
  ASSERT_EQ(run.code, 0) << run.err;
  for (const char* line : {"\nV1 src 0 ac 1\n", "\nRin src in 50\n", "\nX1 in out 0 ladder\n", "\nRout out 0 75\n",
                           "\nR1 in out 10\n"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line;
  // Without a range the netlist holds no analysis, only the ladder and its bench.
  EXPECT_EQ(run.out.find(".ac"), std::string::npos);
  EXPECT_EQ(run.out.substr(run.out.size() - 5), ".end\n");
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "* lcnet " LCNET_VERSION ": the ladder " + file);
  run = RunCaptured(RunSpiceCommand, {"--spice", file, "--start", "1k", "--stop", "1M", "--points", "31", "--log"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("\n.ac dec 10 1000 1e+06\n.print ac vdb(out) vp(out)\n"), std::string::npos) << run.out;
  run = RunCaptured(RunSpiceCommand, {"--spice", file, "--start", "1k", "--stop", "2k", "--points", "3"});
  EXPECT_NE(run.out.find("\n.ac lin 3 1000 2000\n"), std::string::npos) << run.out;

  // From 1k to 5k the default 101 points give 100 / 0.699 = 143.07 points per decade, which is not
  // whole; 30 points from 1k to 1M give 9.67. Falling and zero-width linear ranges are refused
  // too, and 1e400 lies beyond the largest double, about 1.8e308.
  for (const auto& words : std::vector<std::vector<std::string>>{
           {"--spice", file, "--points", "3"},
           {"--spice", file, "--log"},
           {"--spice", file, "--start", "1k"},
           {"--spice", file, "--start", "1k", "--stop", "5k", "--log"},
           {"--spice", file, "--start", "2k", "--stop", "1k", "--points", "3"},
           {"--spice", file, "--start", "1k", "--stop", "1k", "--points", "3"},
           {"--spice", file, "--start", "1k", "--stop", "1M", "--points", "30", "--log"},
           {"--spice", file, "--start", "1k", "--stop", "1e400", "--points", "3"}})
    ExpectRefused(RunCaptured(RunSpiceCommand, words), words.back());
  // The analysis reaches 1e400 Hz in extended reals; a simulator's doubles do not.
  EXPECT_EQ(RunCaptured(RunSpiceCommand, {"--spice", file, "--start", "1e400", "--stop", "1e401"}).err,
            "lcnet: --start is too large a frequency for a SPICE netlist\n");
}

}  // namespace
}  // namespace lcnet
