/*
 * Runs the interactive program from the opening of the terminal to the exit code. Console and
 * printer are owned here and lent to the rest of the program through global pointers while the
 * screens run. Every way out of the main loop, by return or by exception, comes to the same
 * closing steps, and only then is a last message written.
 */
#include "app/startup.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "core/program_exit.h"
#include "platform/console.h"
#include "platform/current_directory.h"
#include "platform/graphics/graphics_choice.h"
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

bool MonochromeChosen(bool monoOption, const char* noColor) {
  // The null test must come first, since an unset variable has no first character to read.
  return monoOption || (noColor != nullptr && noColor[0] != '\0');
}

std::string GraphicsSettingWarning(const std::string& graphics) {
  // A value such as "sixels" is not parsed as a kind and so gives the warning.
  if (graphics.empty() || ParseGraphicsKind(graphics)) return {};
  return "lcnet: LCNET_GRAPHICS=" + graphics +
         " is not sixel, kitty, text or none: the terminal decides";
}

int RunInteractive(const InteractiveOptions& options) {
  // Said before the terminal is taken, so it stands on the screen the program gives back.
  const std::string warning = GraphicsSettingWarning(ReadGraphicsEnvironment().graphics);
  if (!warning.empty()) std::fprintf(stderr, "%s\n", warning.c_str());
  std::string refusal;
  std::unique_ptr<Console> console =
      OpenTerminalConsole(MonochromeChosen(options.monochrome, std::getenv("NO_COLOR")), &refusal);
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
    // ProgramExit does not derive from std::exception, so it needs its own handler; its code is
    // passed on and no failure is reported.
    exitCode = exit.code;
  } catch (const std::exception& error) {
    // The text is copied because the exception object is gone once the handler ends.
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
  // A failure takes precedence over the closing message and goes to standard error, the closing
  // message to standard output.
  if (!failure.empty()) {
    std::fprintf(stderr, "lcnet: %s\n", failure.c_str());
  } else if (!ClosingMessage.empty()) {
    std::printf("%s\n", ClosingMessage.c_str());
  }
  return exitCode;
}

}  // namespace lcnet
