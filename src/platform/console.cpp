/*
 * Keeps the shared console pointer; TheConsole dereferences it, so SetConsole must come first.
 */
#include "platform/console.h"

namespace lcnet {

namespace {
Console* current = nullptr;
}

Console& TheConsole() { return *current; }
void SetConsole(Console* console) { current = console; }

}  // namespace lcnet
