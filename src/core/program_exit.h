// The one way the program ends: thrown by whoever ends the run, caught in main (and in tests),
// so that the terminal is restored on the way out whatever the exit path.
#pragma once

namespace lcnet {

struct ProgramExit {
  int code = 0;
};

}  // namespace lcnet
