// Whether the printer can take output now, the wait for it before a printout, and the printout
// sent while the user can still give up a printer that stops taking it: every printout asks
// the user about a printer that is not ready, in its own words.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lcnet {

bool PrinterReady();
// Why the printer is not ready or its last write failed, when the channel can tell; else empty.
std::string PrinterProblem();

// Tests the printer until it is ready (true); each time it is not, `tryAgain` asks the user,
// and its false gives up (false) before anything is printed.
bool AwaitPrinter(const std::function<bool()>& tryAgain);
// AwaitPrinter with `question` put by AskYesNo: Y tests again, N gives up.
bool AwaitPrinterAsking(std::string_view question);

// Sends the bytes as the printer takes them. While it takes nothing, Esc asks `giveUp`, whose
// true leaves the rest unsent (false); other keys beep. A write that fails (a printer file on
// a full disk, a printer command that has gone) is a printer not ready too: `giveUp` is asked
// at once, and its false sends the rest again from the piece that failed.
bool PrintAsTaken(std::string_view bytes, const std::function<bool()>& giveUp);
// PrintAsTaken with `question` put by AskYesNo at Esc or a failed write: Y goes on, N gives up.
bool PrintAsTakenAsking(std::string_view bytes, std::string_view question);

}  // namespace lcnet
