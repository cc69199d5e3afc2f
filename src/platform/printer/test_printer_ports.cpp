#include "platform/printer/test_printer_ports.h"

#include <utility>

namespace lcnet {

bool MemoryPrinterPort::Ready() { return ready_; }

bool MemoryPrinterPort::Write(std::string_view bytes) {
  if (!ready_) return false;
  bytes_.append(bytes);
  return true;
}

const std::string& MemoryPrinterPort::Bytes() const { return bytes_; }

void MemoryPrinterPort::SetReady(bool ready) { ready_ = ready; }

std::string MemoryPrinterPort::Problem() const { return problem_; }

void MemoryPrinterPort::SetProblem(std::string problem) { problem_ = std::move(problem); }

bool OfflinePrinterPort::Ready() { return false; }

bool OfflinePrinterPort::Write(std::string_view) { return false; }

PrinterSwitchedOnLater::PrinterSwitchedOnLater(int refusals) : refusals_(refusals) {
  SetReady(false);
}

bool PrinterSwitchedOnLater::Ready() {
  // With refusals 2, two calls answer false and the third switches the port on; Write alone never
  // counts down.
  if (refusals_ == 0) SetReady(true);
  else --refusals_;
  return MemoryPrinterPort::Ready();
}

PrinterGoingBusy::PrinterGoingBusy(int writes, int busyTests) : writes_(writes), busyTests_(busyTests) {}

bool PrinterGoingBusy::Stalled() const { return writes_ <= 0 && busyTests_ != 0; }

bool PrinterGoingBusy::Busy() {
  if (!Stalled()) return false;
  // Only asking uses up the stall, so a caller must poll Busy to get past it.
  if (busyTests_ > 0) --busyTests_;
  return true;
}

bool PrinterGoingBusy::Write(std::string_view bytes) {
  // Tested before the count drops: with writes 1, the first write is in order and the second is
  // marked.
  if (Stalled()) writtenWhileBusy_ = true;
  --writes_;
  return MemoryPrinterPort::Write(bytes);
}

bool PrinterGoingBusy::WrittenWhileBusy() const { return writtenWhileBusy_; }

PrinterFailingWrites::PrinterFailingWrites(int failures) : failures_(failures) {}

bool PrinterFailingWrites::Write(std::string_view bytes) {
  if (failures_ != 0) {
    if (failures_ > 0) --failures_;
    // Refused bytes are not recorded, so a successful retry leaves them in Bytes once.
    ++failed_;
    return false;
  }
  return MemoryPrinterPort::Write(bytes);
}

int PrinterFailingWrites::FailedWrites() const { return failed_; }

}  // namespace lcnet
