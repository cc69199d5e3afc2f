/*
 * Waits for the printer port in use and sends printouts to it, leaving the decision to go on to a
 * callback. The callbacks have opposite senses: true means test again in AwaitPrinter but give up
 * in PrintAsTaken, so the two Asking forms compare the AskYesNo answer with 'N' differently.
 */
#include "ui/printer_ready.h"

#include "platform/console.h"
#include "platform/key_code.h"
#include "platform/printer/printer_port.h"
#include "platform/printer/printer_sending.h"
#include "ui/beep.h"
#include "ui/keyboard.h"
#include "ui/prompt_line.h"

namespace lcnet {

bool PrinterReady() { return ThePrinterPort().Ready(); }

std::string PrinterProblem() { return ThePrinterPort().Problem(); }

bool AwaitPrinter(const std::function<bool()>& tryAgain) {
  while (!PrinterReady()) {
    if (!tryAgain()) return false;
  }
  return true;
}

bool AwaitPrinterAsking(std::string_view question) {
  return AwaitPrinter([question] { return AskYesNo(question) != 'N'; });
}

bool PrintAsTaken(std::string_view bytes, const std::function<bool()>& giveUp) {
  const auto escGivesUp = [&giveUp] {
    // Without this test ReadRawKey would wait for a key and hold up the sending.
    if (!KeyPressed()) return false;
    if (ReadRawKey() == Key::Esc) return giveUp();
    Beep();
    return false;
  };
  // The console's pause, in which typed keys arrive.
  const auto pause = [](int milliseconds) { TheConsole().Sleep(milliseconds); };
  for (;;) {
    std::size_t sent = 0;
    const Sending sending = SendAsTaken(ThePrinterPort(), bytes, escGivesUp, pause, &sent);
    if (sending != Sending::Failed) return sending == Sending::Sent;
    if (giveUp()) return false;
    // Drops what the printer took before the failure, so the next round does not print it twice.
    bytes.remove_prefix(sent);
  }
}

bool PrintAsTakenAsking(std::string_view bytes, std::string_view question) {
  return PrintAsTaken(bytes, [question] { return AskYesNo(question) == 'N'; });
}

}  // namespace lcnet
