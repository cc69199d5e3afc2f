// Replaced when the value entry lands.
#include "ladder/value_entry.h"

namespace lcnet {

void EnterValue(int, const std::string&, ComponentValue&) {}
void EditValue(int, const std::string&, ComponentValue&) {}
void EntryDialogue(int) {}
void EditDialogue(int) {}
void DrawLine(int) {}

}  // namespace lcnet
