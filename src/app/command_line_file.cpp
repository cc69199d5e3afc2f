#include "app/command_line_file.h"

#include "model/file_names.h"
#include "model/ladder.h"

namespace lcnet {

void CommandLineFileName(const std::string* word) {
  if (word == nullptr) return;
  std::string name = word->substr(0, FileNameLength);
  AddDefaultExtension(name, "lad");
  if (!name.empty() && IsUsableFileName(name)) TheLadder.fileName = name;
}

}  // namespace lcnet
