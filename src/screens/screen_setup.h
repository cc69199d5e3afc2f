// The screen set-up at start: start directory, cursor shapes, attribute set, title screen.
#pragma once

#include "ui/start_state.h"

namespace lcnet {

void ScreenSetup();

}  // namespace lcnet
