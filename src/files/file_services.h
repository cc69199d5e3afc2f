// Small file services of the file dialog: existence and usability of a name, name cleaning,
// the default extension, opening for writing with the disk-error message.
#pragma once

#include <string>

namespace lcnet {

bool FileExists(const std::string& name);
void RenameFileDialog();

}  // namespace lcnet
