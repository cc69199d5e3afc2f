// The parts window, the full-screen editor of the ladder. `key` holds the key with which it
// was last left (0 at start) and receives the key that ends it: F7, F8 or F9.
#pragma once

#include "platform/key_code.h"

namespace lcnet {

void PartsWindow(KeyCode& key);

}  // namespace lcnet
