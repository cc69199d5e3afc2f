// Whether the printer can take output now, and the wait for it before a printout: every
// printout asks the user while the printer is not ready, in its own words.
#pragma once

#include <functional>
#include <string_view>

namespace lcnet {

bool PrinterReady();

// Tests the printer until it is ready (true); each time it is not, `tryAgain` asks the user,
// and its false gives up (false) before anything is printed.
bool AwaitPrinter(const std::function<bool()>& tryAgain);
// AwaitPrinter with `question` put by AskYesNo: Y tests again, N gives up.
bool AwaitPrinterAsking(std::string_view question);

}  // namespace lcnet
