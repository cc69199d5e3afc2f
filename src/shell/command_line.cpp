// Placeholder until the batch commands land: only the interactive start is wired.
#include "shell/command_line.h"

#include "shell/startup.h"

namespace lcnet {

int RunCommandLine(int argc, char** argv) {
  InteractiveOptions options;
  if (argc > 1) {
    options.hasFileWord = true;
    options.fileWord = argv[1];
  }
  return RunInteractive(options);
}

}  // namespace lcnet
