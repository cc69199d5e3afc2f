// The ladder file name taken from the command line at start.
#pragma once

#include <string>

namespace lcnet {

// Sets LadderFileName from the word, cut to 27 characters, with ".lad" added when it has no
// extension; an empty word changes nothing.
void CommandLineFileName(const std::string* word);

}  // namespace lcnet
