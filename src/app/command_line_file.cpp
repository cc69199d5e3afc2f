#include "app/command_line_file.h"

#include "model/file_names.h"
#include "model/ladder.h"
#include "platform/file_layer.h"
#include "screens/file_dialog.h"

namespace lcnet {

void CommandLineFileName(const std::string* word) {
  if (word == nullptr) return;
  // A name holds no blank: cut at the blank, "my filter.lad" would open (and a save overwrite)
  // another ladder, my.lad.
  const std::size_t first = word->find_first_not_of(' ');
  if (first != std::string::npos && word->substr(first, word->find_last_not_of(' ') + 1 - first).find(' ') !=
                                        std::string::npos) {
    ReportUnusableFileName(word->substr(first, FileNameLength));
    return;
  }
  const std::string given = word->substr(0, FileNameLength);
  std::string name = given;
  AddDefaultExtension(name, "lad");
  if (name.empty()) return;
  if (IsUsableFileName(name)) {
    TheLadder.fileName = name;
  } else {
    ReportUnusableFileName(given);
  }
}

}  // namespace lcnet
