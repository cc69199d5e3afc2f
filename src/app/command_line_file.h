// The ladder file name taken from the command line at start.
#pragma once

#include <string>

namespace lcnet {

// The word cut to FileNameLength, with the default extension "lad"; it becomes LadderFileName
// when it is not empty and IsUsableFileName holds. A word with a blank inside, or a name that
// cannot be used (a named pipe, a missing directory), changes nothing but is reported to the
// file dialog, which shows it with its error; no word (a null pointer) changes nothing.
void CommandLineFileName(const std::string* word);

}  // namespace lcnet
