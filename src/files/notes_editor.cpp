// Replaced when the notes editor lands.
#include "files/notes_editor.h"

namespace lcnet {

void NotesEditor() {}

}  // namespace lcnet
