// The title screen shown once at start. The key that ends it is left in the keyboard buffer
// for the first screen after it.
#pragma once

namespace lcnet {

void ShowTitleScreen();

}  // namespace lcnet
