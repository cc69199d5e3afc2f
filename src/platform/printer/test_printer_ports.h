// Printer ports for tests: one that keeps every byte printed, one that is never ready, one
// that stops taking bytes, one whose writes fail.
#pragma once

#include <string>
#include <string_view>

#include "platform/printer/printer_port.h"

namespace lcnet {

// Records what is printed; can be switched off line to test the not-ready paths.
class MemoryPrinterPort : public PrinterPort {
 public:
  bool Ready() override;
  // Records the bytes while ready; off line nothing is recorded and the result is false.
  bool Write(std::string_view bytes) override;
  const std::string& Bytes() const;
  void SetReady(bool ready);
  std::string Problem() const override;
  void SetProblem(std::string problem);

 private:
  std::string bytes_;
  bool ready_ = true;
  std::string problem_;
};

// Refuses the first `refusals` readiness tests, as a printer switched on while a question
// about it stands, then records what it is sent.
class PrinterSwitchedOnLater : public MemoryPrinterPort {
 public:
  explicit PrinterSwitchedOnLater(int refusals);
  bool Ready() override;

 private:
  int refusals_;
};

// Takes `writes` writes, then no bytes for the next `busyTests` tests of Busy (for good when
// negative): a printer that goes off line in the middle of a printout, or a reader that stops
// reading. A write while it is busy would hold the program; here it is recorded.
class PrinterGoingBusy : public MemoryPrinterPort {
 public:
  PrinterGoingBusy(int writes, int busyTests);
  bool Busy() override;
  bool Write(std::string_view bytes) override;
  bool WrittenWhileBusy() const;

 private:
  bool Stalled() const;
  int writes_;
  int busyTests_;
  bool writtenWhileBusy_ = false;
};

// Ready, but its first `failures` writes fail (every one when negative), as a printer file on
// a full disk (/dev/full) until room is made; then it records what it is sent.
class PrinterFailingWrites : public MemoryPrinterPort {
 public:
  explicit PrinterFailingWrites(int failures);
  bool Write(std::string_view bytes) override;
  int FailedWrites() const;

 private:
  int failures_;
  int failed_ = 0;
};

// A printer that is switched off.
class OfflinePrinterPort : public PrinterPort {
 public:
  bool Ready() override;
  bool Write(std::string_view bytes) override;
};

}  // namespace lcnet
