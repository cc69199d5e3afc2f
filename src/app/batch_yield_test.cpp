/*
 * Checks the yield command on a low-pass ladder and a mask of three limits: the form of the
 * output, relations that must hold between its figures, equal bytes on one thread and on several,
 * and the refusals. Shares from random samples are not compared with fixed figures; the tests use
 * bounds, the formula of the standard error and differences measured in standard errors. The last
 * test runs the built program on the example files, to keep a statement of the manual true.
 */
#include "app/batch_yield.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "app/batch_test_support.h"
#include "model/analysis_test_support.h"
#include "model/named_pipe_test_support.h"

namespace lcnet {
namespace {

using testing_support::MakeLadder;

// Symmetric from end to end, with no second value in the arms. The values are given to full length
// because the limits of the mask lie close to the curve they produce.
Ladder Chebyshev() {
  return MakeLadder(50, 50, 1e6L,
                    {{ArmType::Shunt, 'A', {5.42963492591508e-9L}},
                     {ArmType::Series, 'B', {9.78505867441085e-6L}},
                     {ArmType::Shunt, 'A', {8.08770429138298e-9L}},
                     {ArmType::Series, 'B', {9.78505867441085e-6L}},
                     {ArmType::Shunt, 'A', {5.42963492591508e-9L}}});
}

// The second limit runs to 20 MHz although the sweeps of these tests stop at 3 MHz: a limit may
// reach beyond the sweep as long as part of it lies inside. The first line is a comment and must
// give no line of output.
constexpr const char* ChebyshevMask =
    "# pass band, stop band, delay ripple\n"
    "A 0 950k max 0.55\n"
    "A 2.2M 20M min 45\n"
    "G 100k 800k spread 250n\n";

using BatchYieldTest = BatchTest;

TEST_F(BatchYieldTest, WritesTheShareOfEveryLimitAndTheYieldWithItsStandardError) {
  const std::string file = Save(Chebyshev(), "cheb.lad");
  const std::string mask = WriteText("cheb.mask", ChebyshevMask);
  const CommandRun run = RunCaptured(RunYieldCommand, {"--yield", file, "--mask", mask, "--start", "10k", "--stop", "3M",
                                                       "--points", "101", "--l-tolerance", "5", "--c-tolerance", "2",
                                                       "--samples", "2000", "--seed", "7"});
  ASSERT_EQ(run.code, 0) << run.err;
  double pass = 0, stop = 0, delay = 0, y = 0, se = 0;
  int samples = 0;
  unsigned long long seed = 0;
  // The format repeats each limit as it is written in the mask, so the conversions succeed only if
  // the lines come in the mask's order and with its wording.
  ASSERT_EQ(std::sscanf(run.out.c_str(),
                        "A 0 950k max 0.55: %lf\nA 2.2M 20M min 45: %lf\nG 100k 800k spread 250n: %lf\n"
                        "yield %lf +- %lf (%d samples, seed %llu)\n",
                        &pass, &stop, &delay, &y, &se, &samples, &seed),
            7)
      << run.out;
  EXPECT_EQ(samples, 2000);
  EXPECT_EQ(seed, 7u);
  // Wide bounds: the tolerances must spoil some of the samples but not most of them. A share of 0
  // or 1 here would mean that the test no longer tries anything.
  EXPECT_GT(pass, 0.5);
  EXPECT_LT(pass, 0.95);
  EXPECT_EQ(stop, 1);
  // A sample counts for the yield only if it meets all the limits, so the yield cannot exceed the
  // smallest single share.
  EXPECT_LE(y, std::min({pass, stop, delay}));
  // The standard error of a share y of n samples is sqrt(y (1 - y) / n): a yield of 0.8 from 2000
  // samples gives about 0.0089.
  EXPECT_NEAR(se, std::sqrt(y * (1 - y) / samples), 0.01 * se);
  // Three limits and the yield line. sscanf would not notice text after its last match, so the
  // lines are counted as well.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 4);
}

TEST_F(BatchYieldTest, TheBytesAreTheSameOnOneThreadAndOnMany) {
  BatchLadder loaded;
  loaded.ladder = Chebyshev();
  BuildSections(loaded.ladder, loaded.table);
  const std::string mask = WriteText("cheb.mask", ChebyshevMask);
  // 3001 samples do not divide evenly among 7 threads (7 x 428 = 2996, 5 left over), so an uneven
  // split is tried too. The file name x is not loaded, but the mask is a real file, as LoadMask
  // reads it.
  const std::vector<std::string_view> words{"--yield", "x", "--mask", mask, "--start", "10k", "--stop", "3M",
                                            "--l-tolerance", "5", "--c-tolerance", "2", "--distribution", "normal",
                                            "--samples", "3001"};
  YieldOptions options = ParseYieldOptions(words);
  const auto limits = LoadMask(mask);
  const auto text = [&](int threads) {
    options.settings.threads = threads;
    std::FILE* out = std::tmpfile();
    {
      // The writer is destroyed at the end of this block, before the stream is read back.
      CsvWriter writer(out);
      WriteYield(loaded, options, limits, writer);
    }
    return ReadStream(out);
  };
  const std::string one = text(1);
  EXPECT_NE(one.find("yield "), std::string::npos);
  EXPECT_EQ(one, text(7));
}

TEST_F(BatchYieldTest, BadMasksAndArgumentsAreRefused) {
  const std::string good = Save(Chebyshev(), "cheb.lad");
  const std::string mask = WriteText("good.mask", ChebyshevMask);
  const std::string badLine = WriteText("bad.mask", "# head\nA 0 950k max 0.55\nA 2.2M 20M least 45\n");
  const std::string empty = WriteText("empty.mask", "# nothing\n");
  const std::string outside = WriteText("outside.mask", "A 5M 6M max 1\n");
  // A good mask followed by 1 MB of comment characters: nothing in it is wrong but its size, which
  // is over the limit by the length of the mask in front.
  const std::string huge = WriteText("huge.mask", std::string(ChebyshevMask) + std::string(1 << 20, '#'));
  // Opening a named pipe for reading can wait for a writer that never comes, so the command has to
  // turn it down for what it is, without such a wait.
  const NamedPipeForTest pipe(PathOf("pipe.mask"));
  ASSERT_TRUE(pipe.Made());
  struct Case {
    std::vector<std::string> words;
    std::string message;
  };
  const auto run = [&](const std::string& maskFile) {
    return std::vector<std::string>{"--yield", good, "--mask", maskFile, "--start", "10k", "--stop", "3M"};
  };
  const Case cases[] = {
      {{"--yield", good, "--start", "10k", "--stop", "3M"}, "lcnet: --yield needs --mask"},
      {run(badLine), "lcnet: " + badLine + " line 3: unknown bound 'least' (max, min or spread)\n"},
      {run(empty), "lcnet: " + empty + " holds no limit\n"},
      {run(outside), "lcnet: " + outside + " has no limit inside the sweep\n"},
      {run(huge), "lcnet: cannot read " + huge + ": larger than a mask (1 MB)\n"},
      {run(PathOf("absent.mask")), "lcnet: cannot read " + PathOf("absent.mask") + ": No such file or directory\n"},
      {run(dir_.string()), "lcnet: cannot read " + dir_.string() + ": not a plain file\n"},
      {run(PathOf("pipe.mask")), "lcnet: cannot read " + PathOf("pipe.mask") + ": not a plain file\n"},
      {{"--yield", good, "--mask", mask, "--start", "10k", "--stop", "3M", "--function", "A"},
       "lcnet: unknown option --function for --yield"},
      {{"--yield", good, "--mask", mask, "--start", "10k", "--stop", "3M", "--samples", "x"},
       "lcnet: --samples: not a whole number"},
  };
  for (const auto& c : cases) {
    const CommandRun result = RunCaptured(RunYieldCommand, c.words);
    ExpectRefused(result, c.message);
    // Messages that end in a line break are checked to the end of their line, the others only as
    // far as they are written out.
    EXPECT_EQ(result.err.substr(0, c.message.size()), c.message);
  }
}

TEST_F(BatchYieldTest, TheWorkedExampleOfTheManualHoldsInTheProgram) {
  // The example Chebyshev low-pass gains more from capacitors of 1 % than from inductors of 2 %,
  // many standard errors apart.
  const std::string ladder = std::string(LCNET_SOURCE_DIR) + "/examples/chebyshev05.lad";
  const std::string mask = std::string(LCNET_SOURCE_DIR) + "/examples/chebyshev05.mask";
  // EXPECT is used throughout because the ASSERT macros return without a value, which a function
  // with a result cannot do. If the yield line is absent, the pair 0 and 1 makes the comparisons
  // below fail instead of going on with a bad position.
  const auto yield = [&](const std::string& tolerances) {
    const CommandRun run = RunBinary("--yield " + ladder + " --mask " + mask +
                                         " --start 10k --stop 3M --points 201 --samples 4000 " + tolerances,
                                     dir_);
    EXPECT_EQ(run.code, 0) << run.err;
    double y = 0, se = 0;
    // Searched from the end, as the yield line comes after those of the limits.
    const std::size_t line = run.out.rfind("yield ");
    EXPECT_NE(line, std::string::npos) << run.out;
    if (line == std::string::npos) return std::pair{0.0, 1.0};
    EXPECT_EQ(std::sscanf(run.out.c_str() + line, "yield %lf +- %lf (4000 samples, seed 1)", &y, &se), 2);
    return std::pair{y, se};
  };
  const auto [both, bothSe] = yield("--l-tolerance 5 --c-tolerance 2");
  const auto [inductors, inductorsSe] = yield("--l-tolerance 2 --c-tolerance 2");
  const auto [capacitors, capacitorsSe] = yield("--l-tolerance 5 --c-tolerance 1");
  // hypot joins the two standard errors as for independent estimates: 0.006 and 0.008 give 0.01,
  // and the yields would then have to differ by more than 0.04. This first step shows that better
  // inductors help at all, the next that better capacitors help more.
  EXPECT_GT(inductors - both, 4 * std::hypot(bothSe, inductorsSe));
  EXPECT_GT(capacitors - inductors, 4 * std::hypot(capacitorsSe, inductorsSe));
}

}  // namespace
}  // namespace lcnet
