// Whether the printer can take output now; callers decide what to do when it cannot.
#pragma once

namespace lcnet {

bool PrinterReady();

}  // namespace lcnet
