#include "screens/file_messages.h"

#include "ui/prompt_line.h"

namespace lcnet {

void ShowDiskWritingError() { ShowMessage(DiskWritingError); }

bool OpenForWriting(const std::string& name, SaveFile& file) {
  if (file.Open(name)) return true;
  ShowDiskWritingError();
  return false;
}

}  // namespace lcnet
