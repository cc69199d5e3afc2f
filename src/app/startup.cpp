#include "app/startup.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "core/program_exit.h"
#include "platform/console.h"
#include "platform/current_directory.h"
#include "platform/printer/printer_channel.h"
#include "platform/printer/printer_port.h"
#include "platform/terminal/terminal_console.h"
#include "app/command_line_file.h"
#include "app/main_loop.h"
#include "ui/prompt_line.h"
#include "screens/screen_setup.h"

namespace lcnet {

namespace {

constexpr int FailureExitCode = 2;

}  // namespace

int RunInteractive(const InteractiveOptions& options) {
  std::string refusal;
  std::unique_ptr<Console> console = OpenTerminalConsole(options.monochrome, &refusal);
  if (!console) {
    std::fprintf(stderr, "lcnet: %s\n", refusal.c_str());
    return FailureExitCode;
  }
  std::unique_ptr<PrinterPort> printer =
      OpenPrinterChannel(std::getenv(PrinterSettingVariable), CurrentDirectory());
  SetConsole(console.get());
  SetPrinterPort(printer.get());

  int exitCode = 0;
  std::string failure;
  try {
    ScreenSetup();
    CommandLineFileName(options.hasFileWord ? &options.fileWord : nullptr);
    MainLoopKey = 0;
    RunMainLoop();
  } catch (const ProgramExit& exit) {
    exitCode = exit.code;
  } catch (const std::exception& error) {
    failure = error.what();
    exitCode = FailureExitCode;
  } catch (...) {
    failure = "unexpected failure";
    exitCode = FailureExitCode;
  }

  // The terminal is given back before anything is said on it.
  SetConsole(nullptr);
  console.reset();
  SetPrinterPort(nullptr);
  printer.reset();
  if (!failure.empty()) {
    std::fprintf(stderr, "lcnet: %s\n", failure.c_str());
  } else if (!ClosingMessage.empty()) {
    std::printf("%s\n", ClosingMessage.c_str());
  }
  return exitCode;
}

}  // namespace lcnet
