/*
 * Checks the transient command against answers known beforehand, against the kernels called
 * directly, and against its refusals. A ladder that passes everything and low-passes with a known
 * final value show that the figures make sense, while a series inductor serves for an exact
 * comparison of all four responses. Most tests save a ladder and capture the command inside the
 * test process; the last one starts the built program on an example file and on a spoilt one.
 */
#include "app/batch_transient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/complex.h"
#include "model/transient.h"
#include "model/transient_period.h"
#include "app/batch_test_support.h"
#include "model/analysis_test_support.h"

namespace lcnet {
namespace {

using testing_support::MakeLadder;

// A lone series resistor entered as 0: every frequency passes unchanged.
Ladder AllPass() { return MakeLadder(50, 50, 1e6L, {{ArmType::Series, 'S', {1e-99L}}}); }

// With 10 uH between two terminations of 50 ohms the time constant is 10 uH / 100 ohms = 100 ns,
// so the 2 us of the test below show both the change and the settled response.
Ladder SeriesInductor() { return MakeLadder(50, 50, 1e6L, {{ArmType::Series, 'B', {10e-6L}}}); }

using BatchTransientTest = BatchTest;

TEST_F(BatchTransientTest, StepOfTheAllPassLadderSettlesAtOne) {
  const std::string file = Save(AllPass(), "pass.lad");
  const CommandRun run = RunCaptured(RunTransientCommand, {"--transient", file, "--response", "step", "--bandwidth",
                                                           "100M", "--start", "0", "--stop", "1u", "--points", "5"});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto rows = CsvRows(run.out);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), TransientHeader);
  EXPECT_EQ(rows[1][0], "0");
  // The time column holds the single precision value, so the expected text is made from 1e-6f and
  // not typed out.
  EXPECT_EQ(rows[5][0], CsvNumberText(1e-6f));
  // Row 1 is left out: it stands for the instant just after the jump, when a response of limited
  // bandwidth has not settled yet. The others lie 250 ns apart, far behind the jump for a
  // bandwidth of 100 MHz.
  for (int i = 2; i <= 5; ++i) EXPECT_NEAR(std::stold(rows[i][1]), 1, 0.01) << i;
}

// A low-pass cannot follow the jump of the step at once: just after 0 its output is still 0,
// and that is the first row of a range from 0, not the kernel's own value at 0 (half the jump).
TEST_F(BatchTransientTest, AStartOfZeroGivesTheResponseJustAfterIt) {
  const std::string file = Save(testing_support::Butterworth5(50, ExtendedTwoPi * 1e6L), "lp.lad");
  for (const char* response : {"step", "pulse"}) {
    SCOPED_TRACE(response);
    std::vector<std::string> words = {"--transient", file, "--response", response, "--bandwidth", "10M",
                                      "--start", "0", "--stop", "2u", "--points", "3"};
    // The pulse response cannot do without a length and the step response refuses one, so the
    // words are added for the pulse alone.
    if (std::string(response) == "pulse") words.insert(words.end(), {"--pulse-length", "1u"});
    const CommandRun run = RunCaptured(RunTransientCommand, words);
    ASSERT_EQ(run.code, 0) << run.err;
    const auto rows = CsvRows(run.out);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1][0], "0");
    // The kernel's own value at 0 would be near 0.5 here, fifty times the allowance, so the test
    // fails if the start is no longer moved.
    EXPECT_NEAR(std::stold(rows[1][1]), 0, 0.01);
  }
}

TEST_F(BatchTransientTest, RowsAreTheKernelOfEachTime) {
  const Ladder ladder = SeriesInductor();
  const std::string file = Save(ladder, "l.lad");
  struct Case {
    const char* response;
    TransientKind kind;
  };
  const Case cases[] = {{"impulse", TransientKind::Impulse},
                        {"step", TransientKind::Step},
                        {"pulse", TransientKind::RectPulse},
                        {"rf", TransientKind::RfPulse}};
  for (const auto& c : cases) {
    // The seven times are -100, 250, 600, 950, 1300, 1650 and 2000 ns. One lies before the step,
    // and none is 0, so the special treatment of a start at 0 plays no part and the kernels below
    // can be given the plain time.
    std::vector<std::string> words = {"--transient", file, "--response", c.response, "--bandwidth", "20M",
                                      "--start", "-100n", "--stop", "2u", "--points", "7"};
    const bool pulsed = c.kind == TransientKind::RectPulse || c.kind == TransientKind::RfPulse;
    if (pulsed) words.insert(words.end(), {"--pulse-length", "500n"});
    if (c.kind == TransientKind::RfPulse) words.insert(words.end(), {"--carrier", "5M"});
    const CommandRun run = RunCaptured(RunTransientCommand, words);
    ASSERT_EQ(run.code, 0) << run.err;
    const auto rows = CsvRows(run.out);
    ASSERT_EQ(rows.size(), 8u);

    // The expected values come from a spectrum prepared here through the same PrepareSpectrum
    // call, with neither the ladder file nor the option parser in between. A fault in either would
    // show as a difference.
    Ladder loaded = ladder;
    SectionTable table;
    BuildSections(loaded, table);
    TransientSpectra spectra;
    // The products are formed in long double and narrowed once, as the parser does it. The
    // comparison below is of text, so even a last-bit difference in the bandwidth could break it.
    const float bandwidth = static_cast<float>(ExtendedTwoPi * 20e6L);
    const float carrier = static_cast<float>(ExtendedTwoPi * 5e6L);
    // Responses without a pulse or a carrier get 0, the value the options hold when the words are
    // absent.
    const float length = pulsed ? 500e-9f : 0;
    ASSERT_TRUE(PrepareSpectrum(loaded, table, c.kind, bandwidth, length, c.kind == TransientKind::RfPulse ? carrier : 0,
                                spectra));
    for (int i = 0; i < 7; ++i) {
      // Repeats the arithmetic of the command's time points: a step of 2100 ns / 6 = 350 ns in
      // long double, then one rounding to float.
      const float t = static_cast<float>(-100e-9L + i * (2100e-9L / 6));
      float expected = 0;
      switch (c.kind) {
        case TransientKind::Impulse: expected = ImpulseAt(t, spectra.main, spectra.dw); break;
        case TransientKind::Step: expected = StepAt(t, spectra.main, spectra.dw); break;
        case TransientKind::RectPulse: expected = RectPulseAt(t, length, spectra.main, spectra.dw); break;
        case TransientKind::RfPulse:
          expected = RfPulseAt(t, length, carrier, spectra.main, spectra.second, spectra.dw);
          break;
      }
      EXPECT_EQ(rows[i + 1][0], CsvNumberText(t)) << c.response << ' ' << i;
      EXPECT_EQ(rows[i + 1][1], CsvNumberText(expected)) << c.response << ' ' << i;
    }
  }
}

TEST_F(BatchTransientTest, BadArgumentsAreRefused) {
  const std::string file = Save(AllPass(), "pass.lad");
  // Lacks --response and --bandwidth on purpose, so that cases can leave them out or give bad
  // values without repeating an option.
  const std::vector<std::string> base = {"--transient", file, "--start", "0", "--stop", "1u"};
  auto with = [&](std::initializer_list<std::string> more) {
    std::vector<std::string> words = base;
    words.insert(words.end(), more);
    return words;
  };
  struct Case {
    std::vector<std::string> words;
    std::string message;
  };
  // Each case is valid up to the point it tests, because the parser stops at the first thing it
  // refuses. The rf case without a carrier therefore gives a pulse length, which is read earlier.
  // A bandwidth of 1e40 is an ordinary long double but too large for a float. The absent file has
  // good arguments and fails only when it is to be loaded.
  const Case cases[] = {
      {{"--transient"}, "lcnet: --transient needs a ladder file"},
      {with({"--bandwidth", "1M"}), "lcnet: --transient needs --response"},
      {with({"--response", "ramp", "--bandwidth", "1M"}), "lcnet: --response must be impulse, step, pulse or rf"},
      {with({"--response", "step"}), "lcnet: --transient needs --bandwidth"},
      {with({"--response", "step", "--bandwidth", "0"}), "lcnet: --bandwidth must be above 0"},
      {with({"--response", "step", "--bandwidth", "1e40"}), "lcnet: --bandwidth is out of range"},
      {with({"--response", "pulse", "--bandwidth", "1M"}), "lcnet: --transient needs --pulse-length"},
      {with({"--response", "pulse", "--bandwidth", "1M", "--pulse-length", "-1u"}),
       "lcnet: --pulse-length must not be negative"},
      {with({"--response", "rf", "--bandwidth", "1M", "--pulse-length", "1u"}), "lcnet: --transient needs --carrier"},
      {with({"--response", "step", "--bandwidth", "1M", "--carrier", "1M"}),
       "lcnet: --carrier is for the rf response only"},
      {with({"--response", "impulse", "--bandwidth", "1M", "--pulse-length", "1u"}),
       "lcnet: --pulse-length is for the pulse and rf responses only"},
      {with({"--response", "step", "--bandwidth", "1M", "--points", "-3"}), "lcnet: --points: not a whole number"},
      {with({"--response", "step", "--bandwidth", "1M", "--log"}), "lcnet: unknown option --log"},
      {{"--transient", file, "--response", "step", "--bandwidth", "1M", "--stop", "1u"},
       "lcnet: --transient needs --start"},
      {{"--transient", PathOf("absent.lad"), "--response", "step", "--bandwidth", "1M", "--start", "0", "--stop", "1u"},
       "lcnet: cannot read " + PathOf("absent.lad")},
  };
  for (const auto& c : cases) {
    const CommandRun run = RunCaptured(RunTransientCommand, c.words);
    ExpectRefused(run, c.message);
    // Pins the message to the very start of the error text; what may follow it, such as the word
    // that was refused, is left open.
    EXPECT_EQ(run.err.substr(0, c.message.size()), c.message);
  }
}

// A bandwidth of 10 MHz repeats the response every 1600 / 10 MHz = 160 us.
TEST_F(BatchTransientTest, TimesPastTheLongestOfTheBandwidthAreRefused) {
  const std::string file = Save(testing_support::Butterworth5(50, ExtendedTwoPi * 1e6L), "lp.lad");
  // Taken from the model's own function with the bandwidth in single precision, so that the digits
  // in the expected message agree with those the command prints.
  const std::string longest = CsvNumberText(LongestTransientTime(static_cast<float>(ExtendedTwoPi * 10e6L)));
  const auto words = [&](const char* start, const char* stop) {
    return std::vector<std::string>{"--transient", file, "--response", "step", "--bandwidth", "10M",
                                    "--start",     start, "--stop",     stop,   "--points",    "8"};
  };
  // The limit holds for the size of a time, whatever its sign: -400 us is refused as a start
  // although the stop of 100 us is allowed. The last case is only 1 us past the limit.
  const struct {
    const char *start, *stop, *option;
  } refused[] = {{"0", "400u", "--stop"}, {"-400u", "100u", "--start"}, {"0", "161u", "--stop"}};
  for (const auto& c : refused) {
    const std::string message = std::string("lcnet: ") + c.option + " is past " + longest +
                                " s, the longest time this bandwidth allows (1600 / bandwidth)";
    const CommandRun run = RunCaptured(RunTransientCommand, words(c.start, c.stop));
    ExpectRefused(run, message);
    // Here the whole error text is compared, with its line end, so nothing else may be printed.
    EXPECT_EQ(run.err, message + "\n");
  }
  // Up to the longest time the low-pass of 1 MHz has passed the step's final value, 1.
  const CommandRun run = RunCaptured(RunTransientCommand, words("20u", "160u"));
  ASSERT_EQ(run.code, 0) << run.err;
  const auto rows = CsvRows(run.out);
  ASSERT_EQ(rows.size(), 9u);
  // Eight points from 20 us to 160 us lie 20 us apart. The last is the limit itself, which must
  // still be accepted and must not yet show the response repeating.
  for (int i = 1; i <= 8; ++i) EXPECT_NEAR(std::stold(rows[i][1]), 1, 0.01) << rows[i][0];
}

TEST_F(BatchTransientTest, TheProgramRunsATransientAndRefusesACorruptedFile) {
  const std::string examples = std::string(LCNET_SOURCE_DIR) + "/examples/";
  // Start and stop are equal and one point is asked for, so a single time must work without a step
  // between points.
  const CommandRun run = RunBinary("--transient " + examples +
                                       "butterworth5.lad --response step --bandwidth 10M --start 20u --stop 20u "
                                       "--points 1",
                                   dir_);
  ASSERT_EQ(run.code, 0) << run.err;
  const auto rows = CsvRows(run.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NEAR(std::stold(rows[1][1]), 1, 0.01);  // the low-pass passes the step's final value

  // The text opens with a letter where a ladder file is expected, so the arguments are good and it
  // is the loading that fails.
  const std::string corrupted = WriteText("bad.lad", "x 50 50 1E6\r\n");
  const CommandRun refused = RunBinary(
      "--transient " + corrupted + " --response step --bandwidth 10M --start 0 --stop 1u", dir_);
  ExpectRefused(refused, "corrupted file");
  // This message begins with the file's path and has no program name in front, unlike the refusals
  // of bad arguments.
  EXPECT_EQ(refused.err, corrupted + " File corrupted\n");
}

}  // namespace
}  // namespace lcnet
