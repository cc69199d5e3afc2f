#include "app/command_line.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "app/batch_input.h"
#include "app/batch_graph.h"
#include "app/batch_sweep.h"
#include "app/batch_transient.h"
#include "app/startup.h"

namespace lcnet {

namespace {

constexpr const char* HelpText =
    "Usage:\n"
    "  lcnet [--mono] [FILE]     edit and analyse the ladder in FILE (.lad is added when the\n"
    "                            name has no extension); --mono uses the monochrome colours\n"
    "  lcnet --sweep FILE --start F --stop F [--points N] [--log]\n"
    "                            frequency response as CSV: points from start to stop in hertz,\n"
    "                            linear or logarithmic (default 101 points)\n"
    "  lcnet --transient FILE --response impulse|step|pulse|rf --bandwidth F\n"
    "        [--pulse-length T] [--carrier F] --start T --stop T [--points N]\n"
    "                            transient response as CSV: bandwidth and carrier in hertz,\n"
    "                            pulse length and times in seconds (default 101 points)\n"
    "  lcnet --graph FILE --function A|P|G|R|V --start F --stop F [--radians] [--scale S]\n"
    "        --png OUT.png\n"
    "  lcnet --graph FILE --function I|S|U|M --bandwidth F [--pulse-length T] [--carrier F]\n"
    "        [--fine] --start T --stop T [--scale S] --png OUT.png\n"
    "                            the graph screen as a 640 x 480 picture: frequencies in hertz\n"
    "                            (rad/s with --radians), times in seconds\n"
    "  lcnet --help              this text\n"
    "  lcnet --version           the version\n"
    "Numbers take a prefix letter (p n u m k M G: 4.7k, 10M, 2.5u) or an exponent (1e6).\n"
    "Batch commands write CSV on standard output; on bad arguments or an unreadable or\n"
    "corrupted file they write one line on standard error and end with exit code 2.\n";

int RunInteractiveWords(const std::vector<std::string_view>& words) {
  InteractiveOptions options;
  for (std::string_view word : words) {
    if (word == "--mono") {
      if (options.monochrome) return ReportBatchError(stderr, {"lcnet: --mono is given twice"});
      options.monochrome = true;
    } else if (word.size() > 1 && word[0] == '-') {
      return ReportBatchError(stderr, {"lcnet: unknown option " + std::string(word) + " (see lcnet --help)"});
    } else if (options.hasFileWord) {
      return ReportBatchError(stderr, {"lcnet: one ladder file only (see lcnet --help)"});
    } else {
      options.hasFileWord = true;
      options.fileWord = word;
    }
  }
  return RunInteractive(options);
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
  const std::vector<std::string_view> words(argv + 1, argv + argc);
  if (!words.empty()) {
    const std::string_view command = words.front();
    if (command == "--help") {
      std::fputs(HelpText, stdout);
      return 0;
    }
    if (command == "--version") {
      std::puts("lcnet " LCNET_VERSION);
      return 0;
    }
    if (command == "--sweep") return RunSweepCommand(words, stdout, stderr);
    if (command == "--transient") return RunTransientCommand(words, stdout, stderr);
    if (command == "--graph") return RunGraphCommand(words, stdout, stderr);
  }
  return RunInteractiveWords(words);
}

}  // namespace lcnet
