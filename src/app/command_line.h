// The command line: the interactive program with an optional ladder file, or a batch command
// that reads a ladder file and writes CSV to standard output.
#pragma once

namespace lcnet {

// Returns the exit code.
int RunCommandLine(int argc, char** argv);

}  // namespace lcnet
