/*
 * Puts failed saves into words for the screen: a save that cannot be opened is reported at once,
 * while later errors are only translated for the caller to show.
 */
#include "screens/file_messages.h"

#include "ui/prompt_line.h"

namespace lcnet {

void ShowDiskWritingError() { ShowMessage(DiskWritingError); }

std::string_view LadderSaveMessage(LadderSaveError error) {
  switch (error) {
    case LadderSaveError::CannotCreate: return DiskWritingError;
    case LadderSaveError::WriteFailed: return DiskFileError;
    case LadderSaveError::None: break;
  }
  return {};
}

bool OpenForWriting(const std::string& name, SaveFile& file) {
  if (file.Open(name)) return true;
  ShowDiskWritingError();
  return false;
}

}  // namespace lcnet
