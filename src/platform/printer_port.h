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
};

// The port the program prints on; set once at start (or by a test).
PrinterPort& ThePrinterPort();
void SetPrinterPort(PrinterPort* port);

}  // namespace lcnet
