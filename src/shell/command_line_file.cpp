#include "shell/command_line_file.h"

#include "ladder/ladder.h"

namespace lcnet {

void CommandLineFileName(const std::string* word) {
  if (word == nullptr || word->empty()) return;
  std::string name = word->substr(0, LadderFileNameLength);
  // Only the last path component can carry the extension: "../filters/lowpass" has none.
  const std::size_t slash = name.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  if (name.find('.', nameStart) == std::string::npos) name += ".lad";
  TheLadder.fileName = name.substr(0, LadderFileNameLength);
}

}  // namespace lcnet
