#include "ui/printer_ready.h"

#include "platform/printer_port.h"
#include "ui/prompt_line.h"

namespace lcnet {

bool PrinterReady() { return ThePrinterPort().Ready(); }

bool AwaitPrinter(const std::function<bool()>& tryAgain) {
  while (!PrinterReady()) {
    if (!tryAgain()) return false;
  }
  return true;
}

bool AwaitPrinterAsking(std::string_view question) {
  return AwaitPrinter([question] { return AskYesNo(question) != 'N'; });
}

}  // namespace lcnet
