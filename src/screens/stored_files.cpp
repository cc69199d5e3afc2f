#include "screens/stored_files.h"

#include <cstdint>

#include "model/graph_settings_file.h"
#include "platform/file_layer.h"

namespace lcnet {

LadderLoadResult LoadLadder(Ladder& ladder) {
  const WholeFile file = ReadWholeFile(ladder.fileName);
  if (file.Ok()) return ParseLadderFile(file.bytes, ladder);
  LadderLoadResult result;
  result.fileName = ladder.fileName;
  result.systemError = file.systemError;
  switch (file.result) {
    case FileRead::NotPlain: result.error = LadderLoadError::NotAFile; break;
    case FileRead::ReadFailed:
    case FileRead::TooLarge: result.error = LadderLoadError::ReadFailed; break;
    default: result.error = LadderLoadError::CannotOpen; break;
  }
  EmptyLadderRead(ladder);
  return result;
}

LadderLoadResult LoadLadder() { return LoadLadder(TheLadder); }

LadderSaveResult SaveLadder(const Ladder& ladder) {
  LadderSaveResult result;
  SaveFile file;
  if (!file.Open(ladder.fileName)) {
    result.error = LadderSaveError::CannotCreate;
  } else if (!file.Write(LadderFileText(ladder)) || !file.Commit()) {
    result.error = LadderSaveError::WriteFailed;
  }
  result.systemError = file.SystemError();
  return result;
}

LadderSaveResult SaveLadder() {
  LadderSaved = true;
  return SaveLadder(TheLadder);
}

bool LoadNotes(const std::string& fileName, NotesBuffer& buffer) {
  std::string unread;
  return LoadNotes(fileName, buffer, unread);
}

bool LoadNotes(const std::string& fileName, NotesBuffer& buffer, std::string& unread) {
  // The text beyond what the editor holds is kept to be written back, however long.
  const WholeFile file = ReadWholeFile(fileName, SIZE_MAX);
  if (!file.Ok()) {
    buffer.Clear();
    unread.clear();
    return false;
  }
  ParseNotes(file.bytes, buffer, unread);
  return true;
}

bool WriteNotes(SaveFile& file, const NotesBuffer& buffer, std::string_view unread) {
  return file.Write(NotesFileBytes(buffer, unread)) && file.Commit();
}

bool LoadGraphSettings(const std::string& fileName, bool transientMode, GraphSettings& settings) {
  const WholeFile file = ReadWholeFile(fileName);
  return file.Ok() && FindGraphSettings(file.bytes, transientMode, settings);
}

SettingsSaveResult SaveGraphSettings(const std::string& fileName, bool transientMode,
                                     const GraphSettings& settings) {
  SettingsSaveResult result;
  const WholeFile existing = ReadWholeFile(fileName);
  if (!existing.Ok() && existing.result != FileRead::Missing) {
    result.ok = false;
    result.systemError = existing.systemError;
    return result;
  }
  SaveFile file;
  if (!file.Open(fileName) || !file.Write(SettingsFileBytes(existing.bytes, transientMode, settings)) ||
      !file.Commit()) {
    result.ok = false;
    result.systemError = file.SystemError();
  }
  return result;
}

}  // namespace lcnet
