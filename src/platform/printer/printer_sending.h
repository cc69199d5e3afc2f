// Sending bytes to a printer that may stop taking them: a printer gone off line, or a reader
// that has stopped reading, would hold a write, and the program with it, for good.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "platform/printer/printer_port.h"

namespace lcnet {

enum class Sending { Sent, Failed, GivenUp };

// Sends the bytes in pieces that a pipe able to take bytes takes whole, each once the port can
// take it; while it cannot, `giveUp` is asked (if given), and its true leaves the rest unsent
// (GivenUp), else `pause` waits a moment (the thread sleeps when none is given) before the
// port is tested again. Failed when a write fails; `sent` (if given) then tells how many bytes
// went out whole before the piece that failed.
Sending SendAsTaken(PrinterPort& port, std::string_view bytes, const std::function<bool()>& giveUp,
                    const std::function<void(int milliseconds)>& pause = {}, std::size_t* sent = nullptr);

}  // namespace lcnet
