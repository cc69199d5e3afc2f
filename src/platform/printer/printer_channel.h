// The real printer channel: an appending file or device, or a pipe into a command.
#pragma once

#include <memory>
#include <string>

#include "platform/printer/printer_port.h"

namespace lcnet {

// The environment variable that names the channel.
constexpr const char* PrinterSettingVariable = "LCNET_PRINTER";

// `setting` is the value of LCNET_PRINTER, or nullptr when it is unset:
// - "|command": the bytes go to the standard input of `/bin/sh -c command` (its output is
//   discarded, so it cannot disturb the screen);
// - any other text: a path, appended to (a device such as /dev/usb/lp0 works); a relative
//   path is taken from `startDirectory`;
// - unset or empty: the file "lcnet.prn" in `startDirectory`.
// The channel is opened when it is first asked for and again after a failure, so a printer
// that is set right while the program runs becomes ready; a channel that cannot be opened is
// simply never ready. Nothing is created until something is printed or readiness is asked.
// A command that ends before its input is closed (the shell's 127: not found) is not ready,
// and the port's Problem says how it ended.
std::unique_ptr<PrinterPort> OpenPrinterChannel(const char* setting, const std::string& startDirectory);

}  // namespace lcnet
