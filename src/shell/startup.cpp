// Placeholder until the text console lands.
#include "shell/startup.h"

#include <cstdio>

namespace lcnet {

int RunInteractive(const InteractiveOptions&) {
  std::fputs("lcnet: the interactive program is not built yet\n", stderr);
  return 2;
}

}  // namespace lcnet
