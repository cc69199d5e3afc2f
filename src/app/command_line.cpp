/*
 * Sorts the words of the command line into a help or version text, a batch command or the
 * interactive program, and turns each outcome into an exit code. RunCommandLine first takes --mono
 * out of the words, then lets the first word left choose the branch. The table BatchCommands
 * drives both the choice of a batch command and the help text, so the two share one list. Texts
 * written here end through EndOfTextOutput, which finds write errors the single writes leave
 * unchecked; words that name no command go to RunInteractiveWords.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string_view>
#include <vector>

#include "app/batch_input.h"
#include "app/batch_design.h"
#include "app/batch_graph.h"
#include "app/batch_sensitivity.h"
#include "app/batch_spice.h"
#include "app/batch_sweep.h"
#include "app/batch_tolerance.h"
#include "app/batch_touchstone.h"
#include "app/batch_transient.h"
#include "app/batch_yield.h"
#include "app/startup.h"

namespace lcnet {

namespace {

using BatchRun = int (*)(std::span<const std::string_view> words, std::FILE* out, std::FILE* err);

// Every batch command: its word, its run through the batch skeleton, its lines of the help text.
struct BatchCommandEntry {
  // Compared whole with the first word, so neither a shortened form nor "--sweep=FILE" selects the
  // entry.
  std::string_view word;
  // Gets the words with the command itself still at index 0 and --mono already taken out; its
  // result becomes the exit code of the program.
  BatchRun run;
  // Written byte for byte with nothing added, so each text has to end in its own newline;
  // otherwise the next entry would run on in the same line.
  std::string_view usage;
};

// The order here is the order of the help text. A new command needs just an entry: the dispatch in
// RunCommandLine and WriteHelp both loop over the table. The words must differ, because the first
// match returns and a second entry with the same word would never run.
constexpr BatchCommandEntry BatchCommands[] = {
    {"--sweep", RunSweepCommand,
     "  lcnet --sweep FILE --start F --stop F [--points N] [--log]\n"
     "                            frequency response as CSV: points from start to stop in hertz,\n"
     "                            linear or logarithmic (default 101 points)\n"},
    {"--touchstone", RunTouchstoneCommand,
     "  lcnet --touchstone FILE --start F --stop F [--points N] [--log]\n"
     "                            S-parameters as a Touchstone file at the frequencies of --sweep:\n"
     "                            port 1 referred to Rin, port 2 to Rout\n"},
    {"--spice", RunSpiceCommand,
     "  lcnet --spice FILE [--start F --stop F [--points N] [--log]]\n"
     "                            the ladder as a SPICE netlist with a test bench; with a range,\n"
     "                            the AC analysis of those points (--log: whole points per decade)\n"},
    {"--transient", RunTransientCommand,
     "  lcnet --transient FILE --response impulse|step|pulse|rf --bandwidth F\n"
     "        [--pulse-length T] [--carrier F] --start T --stop T [--points N]\n"
     "                            transient response as CSV: bandwidth and carrier in hertz,\n"
     "                            pulse length and times in seconds (default 101 points),\n"
     "                            times up to 1600 / bandwidth\n"},
    {"--graph", RunGraphCommand,
     "  lcnet --graph FILE --function A|P|G|R|V --start F --stop F [--radians] [--scale S]\n"
     "        [TOLERANCES] OUTPUT...\n"
     "  lcnet --graph FILE --function I|S|U|M --bandwidth F [--pulse-length T] [--carrier F]\n"
     "        [--fine] --start T --stop T [--scale S] OUTPUT...\n"
     "                            the graph without a terminal: frequencies in hertz (rad/s with\n"
     "                            --radians), times in seconds; OUTPUT is one or more of\n"
     "        --png OUT.png       the graph screen as a 640 x 480 picture\n"
     "        --page OUT.png      the printed page as a picture, one pixel a dot\n"
     "        --print OUT.prn     the bytes F6 sends to the printer\n"
     "        --printer KEY       the printer of --page and --print: M R F E L Q P W N T J\n"
     "                            (without it the generic Epson printer)\n"
     "                            TOLERANCES as --tolerance's: the envelope of F4 (min to max\n"
     "                            of the samples) behind the curve\n"},
    {"--design", RunDesignCommand,
     "  lcnet --design TYPE --response lowpass|highpass|bandpass|bandstop\n"
     "        (--order N | --stopband F --stopband-loss DB)\n"
     "        (--cutoff F | --centre F --bandwidth F) [--ripple DB] [--stopband F]\n"
     "        [--rin R] [--rout R] [--first shunt|series] [--round E6|E12|E24|E48|E96|E192]\n"
     "                            a ladder file on standard output, designed: TYPE butterworth,\n"
     "                            chebyshev, bessel or elliptic; frequencies in hertz, losses and\n"
     "                            ripple in dB; --stopband is the edge (low-, high-pass) or the\n"
     "                            width about the centre (band-pass, band-stop); Rin, Rout 50 ohm\n"
     "                            (without --rout, the load the design needs); even-order elliptic\n"
     "                            designs have their lowest reflection zero moved to zero frequency\n"
     "                            and their highest transmission zero to infinity\n"
     "                            e.g. lcnet --design chebyshev --response lowpass --order 5\n"
     "                                   --ripple 0.5 --cutoff 1M > lp.lad\n"
     "                                 lcnet --design elliptic --response bandpass --centre 10.7M\n"
     "                                   --bandwidth 200k --ripple 0.1 --stopband 600k\n"
     "                                   --stopband-loss 60 > bp.lad\n"},
    {"--sensitivity", RunSensitivityCommand,
     "  lcnet --sensitivity FILE --start F --stop F [--points N] [--log] [--function A|P|G|R|V]\n"
     "                            exact dF/d ln x of the function (attenuation or return loss in\n"
     "                            dB, phase in degrees, group delay in s, VSWR; default A) for\n"
     "                            every part value (columns LINE.LABEL), Rin and Rout, as CSV\n"},
    {"--tolerance", RunToleranceCommand,
     "  lcnet --tolerance FILE --start F --stop F [--points N] [--log] [--function A|P|G|R|V]\n"
     "        [TOLERANCES]        Monte Carlo envelope as CSV: nominal, mean, std, min, max,\n"
     "                            p05, p95 over the samples, and the linearised worst case;\n"
     "        TOLERANCES: [--l-tolerance P] [--c-tolerance P] [--q-tolerance P] [--r-tolerance P]\n"
     "        [--distribution uniform|normal] [--samples N] [--seed S]: percent (default 0) of\n"
     "                            every L, C, Q and R; uniform in +-P or normal with P = 3 sigma\n"
     "                            (cut at +-P); default 1000 samples, seed 1\n"},
    {"--yield", RunYieldCommand,
     "  lcnet --yield FILE --mask MASK --start F --stop F [--points N] [--log] [TOLERANCES]\n"
     "                            the share of samples meeting each limit of MASK (lines of\n"
     "                            FUNCTION FROM TO max|min|spread VALUE), then the yield +- SE;\n"
     "                            TOLERANCES as for --tolerance\n"},
};

// Stands before the batch entries and ends in a newline, since the first entry follows directly.
constexpr std::string_view HelpHead =
    "Usage:\n"
    "  lcnet [--mono] [FILE]     edit and analyse the ladder in FILE (.lad is added when the\n"
    "                            name has no extension); --mono uses the monochrome colours\n";

// Follows the last entry. What it says of --help after a batch command is done by the loop over
// BatchCommands in RunCommandLine, so the two have to change together.
constexpr std::string_view HelpTail =
    "  lcnet --help, -h          this text; after a batch command, that command's lines\n"
    "  lcnet --version           the version\n"
    "Numbers take a prefix letter (p n u m k M G: 4.7k, 10M, 2.5u) or an exponent (1e6).\n"
    "Batch commands write CSV, a Touchstone file or a netlist on standard output (--graph\n"
    "writes the files it names); on bad arguments, an unreadable or corrupted file or an\n"
    "output that cannot be written they write one line on standard error, leave no file and\n"
    "end with exit code 2. The manual page tells the whole story: man lcnet\n";

// The results of fwrite are not looked at: a failure sets the error flag of the stream, and the
// caller must end with EndOfTextOutput to have it reported.
void WriteHelp(std::FILE* out) {
  std::fwrite(HelpHead.data(), 1, HelpHead.size(), out);
  for (const BatchCommandEntry& command : BatchCommands) std::fwrite(command.usage.data(), 1, command.usage.size(), out);
  std::fwrite(HelpTail.data(), 1, HelpTail.size(), out);
}

// Shared by the test of the first word and the searches through the later ones, so that a help
// word means the same in both places.
bool IsHelpWord(std::string_view word) { return word == "--help" || word == "-h"; }

// A help or version text that could not be written (a full disk, a closed pipe) is a failure
// like any batch output that could not be written.
int EndOfTextOutput() {
  // Both tests are needed. The flush finds an error in text still buffered; ferror finds one from
  // an earlier write, after which the flush may have nothing left to write and succeed.
  if (std::fflush(stdout) != 0 || std::ferror(stdout))
    return ReportBatchError(stderr, {"lcnet: writing the output failed"});
  return 0;
}

int RunInteractiveWords(const std::vector<std::string_view>& words, bool monochrome) {
  InteractiveOptions options;
  options.monochrome = monochrome;
  for (std::string_view word : words) {
    // The length is tested first, so an empty word is never indexed. A lone "-" is no option here
    // but counts as the file word.
    if (word.size() > 1 && word[0] == '-') {
      return ReportBatchError(stderr, {"lcnet: unknown option " + std::string(word) + " (see lcnet --help)"});
    } else if (options.hasFileWord) {
      // The test is on the flag and not on the text, so an empty first argument also takes the one
      // place for a file.
      return ReportBatchError(stderr, {"lcnet: one ladder file only (see lcnet --help)"});
    } else {
      options.hasFileWord = true;
      options.fileWord = word;
    }
  }
  // With no word at all hasFileWord is not set here, and the program starts without a file from
  // the command line.
  return RunInteractive(options);
}

}  // namespace

// The order of the tests decides what wins: a repeated --mono, then help or version as the first
// word, then a batch command, then a help word anywhere, and last the interactive program. "lcnet
// --help --sweep" therefore writes the whole help, "lcnet --sweep --help" just the lines of that
// command.
int RunCommandLine(int argc, char** argv) {
  // --mono may stand anywhere; a batch command has no screen to colour and takes it as well.
  std::vector<std::string_view> words;
  bool monochrome = false;
  // Starts at 1 to pass over the program name. The views point into argv, with no copy of the
  // characters, so argv must stay unchanged while the words are in use.
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word != "--mono") {
      words.push_back(word);
    } else if (monochrome) {
      // Returned while the words are still being collected, so it comes before any help word:
      // "lcnet --mono --mono --help" is an error.
      return ReportBatchError(stderr, {"lcnet: --mono is given twice"});
    } else {
      monochrome = true;
    }
  }
  if (!words.empty()) {
    // With --mono gone, "lcnet --mono --sweep FILE" has --sweep in front and runs the batch
    // command.
    const std::string_view command = words.front();
    if (IsHelpWord(command)) {
      WriteHelp(stdout);
      return EndOfTextOutput();
    }
    if (command == "--version") {
      // The two literals are joined at compile time, so LCNET_VERSION must be defined as a quoted
      // string.
      std::puts("lcnet " LCNET_VERSION);
      return EndOfTextOutput();
    }
    for (const BatchCommandEntry& batch : BatchCommands) {
      if (command != batch.word) continue;
      // The search starts after the command word and knows nothing of options and their values, so
      // "-h" counts as a request for help even where a file name is expected. It comes before run,
      // so incomplete arguments do not hinder it.
      if (std::any_of(words.begin() + 1, words.end(), IsHelpWord)) {
        std::fwrite(batch.usage.data(), 1, batch.usage.size(), stdout);
        std::puts("See lcnet --help and the manual page lcnet(1).");
        return EndOfTextOutput();
      }
      return batch.run(words, stdout, stderr);
    }
    // Reached when the first word is no command. Without this, "lcnet my.lad --help" would go on
    // to RunInteractiveWords and be refused there as an unknown option.
    if (std::any_of(words.begin(), words.end(), IsHelpWord)) {
      WriteHelp(stdout);
      return EndOfTextOutput();
    }
  }
  // Also the way for an empty list, as after plain "lcnet" or "lcnet --mono".
  return RunInteractiveWords(words, monochrome);
}

}  // namespace lcnet
