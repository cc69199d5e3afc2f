/*
 * Keeps the start directory and passes the monochrome query to the console.
 */
#include "ui/start_state.h"

#include "platform/console.h"

namespace lcnet {

std::string StartDirectory;

bool IsMonochrome() { return TheConsole().IsMonochrome(); }

void ResetStartState() { StartDirectory.clear(); }

}  // namespace lcnet
