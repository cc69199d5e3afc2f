// Printer ports for tests: one that keeps every byte printed, one that is never ready.
#pragma once

#include <string>
#include <string_view>

#include "platform/printer_port.h"

namespace lcnet {

// Records what is printed; can be switched off line to test the not-ready paths.
class MemoryPrinterPort : public PrinterPort {
 public:
  bool Ready() override;
  // Records the bytes while ready; off line nothing is recorded and the result is false.
  bool Write(std::string_view bytes) override;
  const std::string& Bytes() const;
  void SetReady(bool ready);

 private:
  std::string bytes_;
  bool ready_ = true;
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

// A printer that is switched off.
class OfflinePrinterPort : public PrinterPort {
 public:
  bool Ready() override;
  bool Write(std::string_view bytes) override;
};

}  // namespace lcnet
