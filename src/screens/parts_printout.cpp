#include "screens/parts_printout.h"

#include "ui/clock.h"
#include "ui/printer_ready.h"
#include "ui/screen_state.h"

namespace lcnet {

namespace {

// {n} stands for the text of value slot n (counted from 1). In the parallel structures the
// capacitor is named first, in the series structures the inductor; each Q follows its part.
constexpr std::string_view PartsTemplates[] = {
    "C= {1}F",
    "L= {1}H",
    "C= {1}F  Q= {2}",
    "L= {1}H  Q= {2}",
    "C= {2}F  L= {1}H (Parallel)",
    "L= {2}H  C= {1}F (Series)",
    "C= {3}F  L= {1}H  Q= {2} (Parallel)",
    "L= {2}H  Q= {3}  C= {1}F  (Series)",
    "C= {3}F  Q= {4}  L= {1}H  Q= {2} (Parallel)",
    "L= {3}H  Q= {4}  C= {1}F  Q= {2} (Series)",
    "C= {3}F  Q= {4}  L= {1}H  Q= {2} (Parallel) with series C={5}F",
    "C= {3}F  Q= {4}  L= {1}H  Q= {2} (Parallel) with series L={5}H",
    "C= {3}F  Q= {4}  L= {1}H  Q= {2} (Parallel) with series C={6}F L={5}H (parallel)",
    "L= {3}H  Q= {4}  C= {1}F  Q= {2} (Series) with parallel C={5}F",
    "L= {3}H  Q= {4}  C= {1}F  Q= {2} (Series) with parallel L={5}H",
    "L= {3}H  Q= {4}  C= {1}F  Q= {2} (Series) with parallel L={6}HC={5}F (Series)",
    "C= {3}F  Q= {4}  L= {1}H  Q= {2} (Parallel) with series C={5}F L={6}H (series)",
    "L= {3}H  Q= {4}  C= {1}F  Q= {2} (Series) with parallel L={5}HC={6}F (parallel)",
    "R= {1}ohms",
};

constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view NotReadyQuestion = "Printer Not Ready!, type Y when ready, N to abort";

std::string Rule(std::size_t length) { return std::string(length, '-') + std::string(LineEnd); }

}  // namespace

std::string PartsText(const Branch& branch) {
  if (!IsStructureLetter(branch.structure)) return {};
  const std::string_view pattern = PartsTemplates[branch.structure - 'A'];
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      const int slot = pattern[i + 1] - '1';
      text += branch.values[slot].text;
      i += 2;  // past the digit and the closing brace
    } else {
      text += pattern[i];
    }
  }
  return text;
}

std::string PartsListBytes(const Ladder& ladder, std::string_view dateText) {
  std::string bytes = "\n\n\r\n";
  bytes += ladder.fileName + std::string(41, ' ') + std::string(dateText) + std::string(LineEnd);
  bytes += Rule(75);
  bytes += "\n\r\n";
  bytes += "Rin = " + ladder.rin.text + "Ohms" + "   Rout = " + ladder.rout.text + "Ohms" +
           "   Q Frequency = " + ladder.qFreq.text + "Hz" + std::string(LineEnd);
  bytes += Rule(75);
  bytes += "  #   Se/Sh    Parts" + std::string(LineEnd);
  bytes += Rule(75);
  for (int line = 1; line <= ladder.count; ++line) {
    const Branch& branch = ladder.Line(line);
    if (branch.structure == 0) continue;  // the entry line
    bytes += "  " + std::to_string(line) + (IsSeries(branch) ? "    Series  " : "    Shunt   ") +
             PartsText(branch) + std::string(LineEnd);
  }
  bytes += Rule(77);
  bytes += "\r\f\r\n";
  return bytes;
}

void PrintParts() {
  SetCursorShape(StartCursor);
  if (!AwaitPrinterAsking(NotReadyQuestion)) return;
  // Once printing has begun the printout runs to its end, unless the user gives up a printer
  // that stops taking it or whose write fails (the same question).
  PrintAsTakenAsking(PartsListBytes(TheLadder, ShownDateText()), NotReadyQuestion);
}

}  // namespace lcnet
