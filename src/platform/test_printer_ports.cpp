/*
 * Printer ports that need no hardware: output is kept in memory while the port is ready, and
 * refused otherwise.
 */
#include "platform/test_printer_ports.h"

namespace lcnet {

bool MemoryPrinterPort::Ready() { return ready_; }

bool MemoryPrinterPort::Write(std::string_view bytes) {
  if (!ready_) return false;
  bytes_.append(bytes);
  return true;
}

const std::string& MemoryPrinterPort::Bytes() const { return bytes_; }

void MemoryPrinterPort::SetReady(bool ready) { ready_ = ready; }

bool OfflinePrinterPort::Ready() { return false; }

bool OfflinePrinterPort::Write(std::string_view) { return false; }

PrinterSwitchedOnLater::PrinterSwitchedOnLater(int refusals) : refusals_(refusals) {
  SetReady(false);
}

bool PrinterSwitchedOnLater::Ready() {
  // With 2 refusals, two calls give false and the third true.
  if (refusals_ == 0) SetReady(true);
  else --refusals_;
  return MemoryPrinterPort::Ready();
}

}  // namespace lcnet
