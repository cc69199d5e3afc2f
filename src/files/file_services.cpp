// Replaced when the file dialog lands.
#include "files/file_services.h"

#include <fstream>

namespace lcnet {

bool FileExists(const std::string& name) { return !name.empty() && std::ifstream(name).good(); }
void RenameFileDialog() {}

}  // namespace lcnet
