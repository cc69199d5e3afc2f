#include "ui/printer_ready.h"

#include "platform/printer_port.h"

namespace lcnet {

bool PrinterReady() { return ThePrinterPort().Ready(); }

}  // namespace lcnet
