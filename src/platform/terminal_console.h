// The console on a real terminal, through ncursesw. The cell buffer is the truth: each
// present sends only the cells that changed since the last one, code page 437 shown as
// Unicode, the PC's 16 colours and blink as terminal colours and attributes, the cursor
// shapes as DECSCUSR. Keys are read as raw bytes and decoded (see terminal_keys.h).
// The terminal is restored on every way out: destruction, unwinding, SIGTERM, SIGHUP,
// SIGINT, an uncaught exception and std::exit.
#pragma once

#include <memory>

#include "platform/console.h"

namespace lcnet {

// Takes the terminal on standard input and output; destroying the console gives it back
// as it was. nullptr when they are not a terminal that can be driven. Only one terminal
// console may exist at a time.
std::unique_ptr<Console> OpenTerminalConsole(bool forceMonochrome);

// The same on a given terminal device and terminal type (benchmarks drive a pseudo-terminal).
std::unique_ptr<Console> OpenTerminalConsoleOn(int inputFd, int outputFd, const char* terminalType,
                                               bool forceMonochrome);

}  // namespace lcnet
