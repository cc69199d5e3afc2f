// The response table of the ladder over frequency, on the screen and the printer.
#pragma once

namespace lcnet {

void ShowResponseTable();

}  // namespace lcnet
