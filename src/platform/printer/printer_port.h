// The printer channel: opened at start, written to whenever the user prints.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace lcnet {

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // True when the channel is open and can take bytes now.
  virtual bool Ready() = 0;
  // Sends the bytes unchanged; false when they could not all be written.
  virtual bool Write(std::string_view bytes) = 0;
  // True while the open channel can take no bytes now, so that a write would wait for it (a
  // printer that is off line, a reader that has stopped reading). Opens nothing.
  virtual bool Busy() { return false; }
  // Why the channel is not ready or its last write failed, when it can tell (a printer command
  // that could not be started); empty when it cannot.
  virtual std::string Problem() const { return {}; }
};

// The port the program prints on; set once at start (or by a test).
PrinterPort& ThePrinterPort();
void SetPrinterPort(PrinterPort* port);

}  // namespace lcnet
