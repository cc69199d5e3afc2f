// The notes editor: a full-screen text editor for the notes file beside the ladder (F4).
#pragma once

namespace lcnet {

void NotesEditor();

}  // namespace lcnet
