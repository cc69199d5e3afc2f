// The program's own files by name: the ladder file, the notes file and the graph settings
// file, each read whole through the file layer and parsed by its model reader, and written
// from its model writer's bytes through a SaveFile. The screens and the batch commands call
// these; the results carry the error states that their messages are made from.
#pragma once

#include <string>
#include <string_view>

#include "model/graph_settings.h"
#include "model/ladder.h"
#include "model/ladder_file.h"
#include "model/notes_file.h"
#include "platform/save_file.h"

namespace lcnet {

// Fills the ladder from the file named by its fileName (ParseLadderFile). A file that cannot
// be read gives every value 0 and no branch, with its error.
LadderLoadResult LoadLadder(Ladder& ladder);
LadderLoadResult LoadLadder();  // TheLadder

// Writes the ladder to the file named by its fileName, through a temporary file beside it
// that replaces the file only when it is complete. The flags are not touched.
LadderSaveResult SaveLadder(const Ladder& ladder);
// Sets LadderSaved (also when the save fails), then saves TheLadder.
LadderSaveResult SaveLadder();

// Reads the notes file into the buffer (ParseNotes). False when the file cannot be opened (or
// is no plain file); the buffer is then empty.
bool LoadNotes(const std::string& fileName, NotesBuffer& buffer);
bool LoadNotes(const std::string& fileName, NotesBuffer& buffer, std::string& unread);

// Writes the notes' bytes (NotesFileBytes) into a save opened for the notes file and puts it
// in the stored file's place; false when anything failed, the stored file then being
// unchanged and no temporary file left.
bool WriteNotes(SaveFile& file, const NotesBuffer& buffer, std::string_view unread = {});

// The record of the current kind in the settings file (FindGraphSettings). False, settings
// untouched, when the file is missing, unreadable or not a plain file, or holds no complete
// record of that kind.
bool LoadGraphSettings(const std::string& fileName, bool transientMode, GraphSettings& settings);

struct SettingsSaveResult {
  bool ok = true;
  int systemError = 0;  // errno of the failure
};

// Writes the record into the file (created when missing) as SettingsFileBytes says, through a
// temporary file that replaces it. A file that is there but is no plain file or cannot be read
// is left alone and the save fails.
SettingsSaveResult SaveGraphSettings(const std::string& fileName, bool transientMode,
                                     const GraphSettings& settings);

}  // namespace lcnet
