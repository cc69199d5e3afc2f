/*
 * Passes the warning tone on to the console in use.
 */
#include "ui/beep.h"

#include "platform/console.h"

namespace lcnet {

void Beep() { TheConsole().Beep(); }

}  // namespace lcnet
