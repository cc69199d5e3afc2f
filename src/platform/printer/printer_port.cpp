/*
 * Keeps a borrowed pointer to the current port; set it before use.
 */
#include "platform/printer/printer_port.h"

namespace lcnet {

namespace {
PrinterPort* current = nullptr;
}

PrinterPort& ThePrinterPort() { return *current; }
void SetPrinterPort(PrinterPort* port) { current = port; }

}  // namespace lcnet
