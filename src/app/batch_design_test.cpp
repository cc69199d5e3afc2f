/*
 * Checks the design command from its words to the ladder it writes. Some tests call
 * RunDesignCommand in-process through RunCaptured, others start the built program with RunBinary.
 * The written text is loaded back as a ladder file and the loss of that ladder is compared with
 * what was asked for, so the parser, the design and the file format are tested together. A table
 * of bad command lines covers the refusals.
 */
#include "app/batch_design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/batch_test_support.h"
#include "model/design/design_test_support.h"
#include "model/ladder_file.h"

namespace lcnet {
namespace {

using namespace testing_support;

// Adds the way back from command output to a ladder, using the temporary directory and file
// helpers of BatchTest.
class BatchDesignTest : public BatchTest {
 protected:
  // LoadLadder reads from the file named in the ladder, so the text is first stored under that
  // name. The check is an EXPECT because a gtest ASSERT cannot be used in a function that returns
  // a value.
  Ladder Load(const std::string& text) {
    Ladder ladder;
    ResetLines(ladder);
    ladder.fileName = WriteText("designed.lad", text);
    EXPECT_TRUE(LoadLadder(ladder).Ok());
    return ladder;
  }
};

std::vector<std::string> Words(std::initializer_list<const char*> words) { return {words.begin(), words.end()}; }

TEST_F(BatchDesignTest, LowpassByOrderIsTheLadderFileOfTheDesign) {
  const CommandRun run = RunCaptured(RunDesignCommand, Words({"--design", "chebyshev", "--response", "lowpass",
                                                               "--order", "5", "--ripple", "0.5", "--cutoff", "1M"}));
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Only the options given on the command line are set here. The comparison below therefore also
  // requires that the parser leaves every other field at its FilterRequest default.
  FilterRequest request;
  request.family = FilterFamily::Chebyshev;
  request.order = 5;
  request.rippleDb = 0.5L;
  request.cutoffHz = 1e6L;
  EXPECT_EQ(run.out, LadderFileText(DesignFilter(request).design->ladder));
  // The first line ends in CR LF and holds the 5 branches, two resistances of 50 that the command
  // line did not give, and 1e6, the cut-off asked for.
  EXPECT_EQ(run.out.substr(0, run.out.find("\r\n")),
            "5 5.00000000000000E+0001 5.00000000000000E+0001 1.00000000000000E+0006");
  // Read back as the parts window reads it, the ladder has the ripple at the cut-off.
  const Ladder ladder = Load(run.out);
  EXPECT_EQ(ladder.count, 5);
  EXPECT_NEAR(static_cast<double>(DesignLossDb(ladder, 1e6L)), 0.5, 1e-9);
  // 2 MHz is twice the cut-off, hence the last argument 2. The fifth Chebyshev polynomial is 362
  // there, which with 0.5 dB of ripple makes a loss of about 42 dB.
  EXPECT_NEAR(static_cast<double>(DesignLossDb(ladder, 2e6L)), static_cast<double>(ChebyshevLossDb(5, 0.5L, 2)), 1e-9);
}

TEST_F(BatchDesignTest, BandpassFromAStopbandThroughTheProgram) {
  const CommandRun run = RunBinary(
      "--design elliptic --response bandpass --centre 10.7M --bandwidth 200k --ripple 0.1 --stopband 600k "
      "--stopband-loss 60 --round E96",
      dir_);
  ASSERT_EQ(run.code, 0) << run.err;
  const Ladder ladder = Load(run.out);
  // Structure R has six values: a series C and L leg in parallel with a further L and C.
  EXPECT_EQ(ladder.Line(2).structure, 'R');
  // No option sets the frequency at which the Q values hold; the design takes the centre for it.
  EXPECT_EQ(ladder.qFreq.value, 10.7e6L);
  // The stopband edges lie 600 kHz apart, geometric about the centre; rounded to E96 the
  // loss there stays near the asked 60 dB.
  const long double upper = 3e5L + std::sqrt(9e10L + 10.7e6L * 10.7e6L);
  // With these numbers the edges are about 11.004 MHz and 10.404 MHz, and their product is 10.7
  // MHz squared. The limit of 55 dB leaves 5 dB for what the rounding to E96 costs.
  EXPECT_GT(DesignLossDb(ladder, upper), 55);
  EXPECT_GT(DesignLossDb(ladder, upper - 6e5L), 55);
  // The unrounded design may lose 0.1 dB in the pass band; the limit of 1 dB leaves room for the
  // rounded values.
  EXPECT_LT(DesignLossDb(ladder, 10.7e6L), 1);
}

// One command line that must fail; what names the case when the check of it does not hold.
struct RefusedCase {
  const char* what;
  std::vector<std::string> words;
};

TEST_F(BatchDesignTest, BadArgumentsAreRefusedWithOneLine) {
  // Starts from a Butterworth low-pass and appends the words of the case, so that each line of the
  // table shows little besides its mistake.
  const auto lp = [](std::initializer_list<const char*> more) {
    std::vector<std::string> w = {"--design", "butterworth", "--response", "lowpass"};
    w.insert(w.end(), more.begin(), more.end());
    return w;
  };
  // The order matters: the check after the loop picks a case by its index, so a new case belongs
  // at the end. Both stages of refusal are covered. An unknown word or a negative value stops in
  // ParseDesignOptions, while a missing cut-off passes it as 0 and is refused by DesignFilter.
  const std::vector<RefusedCase> cases = {
      {"no type", Words({"--design"})},
      {"an option for a type", Words({"--design", "--response", "lowpass"})},
      {"unknown type", Words({"--design", "gauss", "--response", "lowpass", "--order", "3", "--cutoff", "1k"})},
      {"no response", Words({"--design", "bessel", "--order", "3", "--cutoff", "1k"})},
      {"unknown response", Words({"--design", "bessel", "--response", "allpass", "--order", "3", "--cutoff", "1k"})},
      {"no order or stopband loss", lp({"--cutoff", "1k"})},
      {"order 0", lp({"--order", "0", "--cutoff", "1k"})},
      {"order above the ladder", lp({"--order", "100", "--cutoff", "1k"})},
      {"elliptic above its limit",
       Words({"--design", "elliptic", "--response", "lowpass", "--order", "16", "--ripple", "0.1", "--cutoff", "1k",
              "--stopband", "2k"})},
      {"order not a number", lp({"--order", "five", "--cutoff", "1k"})},
      {"no cut-off", lp({"--order", "3"})},
      {"cut-off zero", lp({"--order", "3", "--cutoff", "0"})},
      {"cut-off negative", lp({"--order", "3", "--cutoff", "-1k"})},
      {"cut-off not a number", lp({"--order", "3", "--cutoff", "1x"})},
      {"chebyshev without ripple",
       Words({"--design", "chebyshev", "--response", "lowpass", "--order", "3", "--cutoff", "1k"})},
      {"ripple 0", Words({"--design", "chebyshev", "--response", "lowpass", "--order", "3", "--ripple", "0",
                          "--cutoff", "1k"})},
      {"ripple for butterworth", lp({"--order", "3", "--ripple", "1", "--cutoff", "1k"})},
      {"elliptic without stopband",
       Words({"--design", "elliptic", "--response", "lowpass", "--order", "5", "--ripple", "0.1", "--cutoff", "1k"})},
      {"stopband inside the pass band",
       Words({"--design", "elliptic", "--response", "lowpass", "--order", "5", "--ripple", "0.1", "--cutoff", "1k",
              "--stopband", "900"})},
      {"high-pass stopband above the cut-off",
       Words({"--design", "elliptic", "--response", "highpass", "--order", "5", "--ripple", "0.1", "--cutoff", "1k",
              "--stopband", "2k"})},
      {"band-pass stopband narrower than the band",
       Words({"--design", "elliptic", "--response", "bandpass", "--order", "5", "--ripple", "0.1", "--centre", "1M",
              "--bandwidth", "100k", "--stopband", "50k"})},
      {"stopband loss without stopband", lp({"--stopband-loss", "40", "--cutoff", "1k"})},
      {"order and stopband loss", lp({"--order", "3", "--stopband", "2k", "--stopband-loss", "40", "--cutoff", "1k"})},
      {"stopband loss out of reach", lp({"--stopband", "1.001k", "--stopband-loss", "300", "--cutoff", "1k"})},
      {"cut-off for a band-pass", Words({"--design", "butterworth", "--response", "bandpass", "--order", "3",
                                         "--cutoff", "1k", "--bandwidth", "100"})},
      {"centre for a low-pass", lp({"--order", "3", "--cutoff", "1k", "--centre", "2k"})},
      {"band-stop without bandwidth",
       Words({"--design", "butterworth", "--response", "bandstop", "--order", "3", "--centre", "1M"})},
      {"rin zero", lp({"--order", "3", "--cutoff", "1k", "--rin", "0"})},
      {"rout negative", lp({"--order", "3", "--cutoff", "1k", "--rout", "-50"})},
      {"even chebyshev between equal resistances",
       Words({"--design", "chebyshev", "--response", "lowpass", "--order", "4", "--ripple", "0.5", "--cutoff", "1k",
              "--rout", "50"})},
      {"even order, load above the source, shunt first", lp({"--order", "4", "--cutoff", "1k", "--rout", "100"})},
      {"first arm unknown", lp({"--order", "3", "--cutoff", "1k", "--first", "left"})},
      {"round unknown", lp({"--order", "3", "--cutoff", "1k", "--round", "E10"})},
      {"unknown option", lp({"--order", "3", "--cutoff", "1k", "--points", "3"})},
      {"option twice", lp({"--order", "3", "--order", "4", "--cutoff", "1k"})},
      {"stray word", lp({"--order", "3", "--cutoff", "1k", "extra"})},
  };
  for (const RefusedCase& c : cases) ExpectRefused(RunCaptured(RunDesignCommand, c.words), c.what);
  // The reason names what would work.
  const CommandRun even = RunCaptured(RunDesignCommand, cases[29].words);
  // Index 29 is the Chebyshev filter of order 4 with Rout 50. Its message has to offer both ways
  // out, a lower Rout or an odd order, and not just state the failure.
  EXPECT_NE(even.err.find("Rout at most"), std::string::npos) << even.err;
  EXPECT_NE(even.err.find("odd order"), std::string::npos) << even.err;
}

// This has to go through the program: RunDesignCommand itself would take --help for an option in
// the place of the type and refuse it.
TEST_F(BatchDesignTest, HelpOfTheCommandShowsItsExamples) {
  const CommandRun run = RunBinary("--design --help", dir_);
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.out.find("lcnet --design TYPE --response lowpass|highpass|bandpass|bandstop"), std::string::npos);
  EXPECT_NE(run.out.find("--stopband-loss 60"), std::string::npos);
}

}  // namespace
}  // namespace lcnet
