/*
 * Runs the command line and turns a thrown ProgramExit into the process exit code.
 */
#include "core/program_exit.h"
#include "app/command_line.h"

int main(int argc, char** argv) {
  try {
    return lcnet::RunCommandLine(argc, argv);
  } catch (const lcnet::ProgramExit& exit) {
    return exit.code;
  }
}
