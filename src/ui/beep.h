// The short warning tone of the key readers and screens.
#pragma once

namespace lcnet {

void Beep();

}  // namespace lcnet
