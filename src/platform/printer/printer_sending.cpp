/*
 * Cuts the bytes into pieces of at most 4096 and writes each once the port is no longer busy,
 * asking before every pause whether to give up.
 */
#include "platform/printer/printer_sending.h"

#include <chrono>
#include <cstddef>
#include <thread>

namespace lcnet {

Sending SendAsTaken(PrinterPort& port, std::string_view bytes, const std::function<bool()>& giveUp,
                    const std::function<void(int milliseconds)>& pause, std::size_t* sent) {
  constexpr std::size_t TakenWhole = 4096;
  constexpr int BusyPauseMs = 10;
  if (sent != nullptr) *sent = 0;
  // The body runs once even for no bytes, so an empty send still waits and makes one empty write.
  do {
    while (port.Busy()) {
      if (giveUp && giveUp()) return Sending::GivenUp;
      if (pause) pause(BusyPauseMs);
      else std::this_thread::sleep_for(std::chrono::milliseconds(BusyPauseMs));
    }
    const std::string_view piece = bytes.substr(0, TakenWhole);
    if (!port.Write(piece)) return Sending::Failed;
    bytes.remove_prefix(piece.size());
    if (sent != nullptr) *sent += piece.size();
  } while (!bytes.empty());
  return Sending::Sent;
}

}  // namespace lcnet
