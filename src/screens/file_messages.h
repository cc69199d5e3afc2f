// The messages of a file that cannot be stored, and the opening of a save that shows them.
// Model writers report a failure as an error state; the screen that called them shows it.
#pragma once

#include <string>
#include <string_view>

#include "model/ladder_file.h"
#include "platform/save_file.h"

namespace lcnet {

// Nothing of the file could be written / the writing of its bytes failed.
constexpr std::string_view DiskWritingError = " Disk writing error ";
constexpr std::string_view DiskFileError = "Disk File Error";
void ShowDiskWritingError();

// The message of a failed ladder save; empty when it succeeded.
std::string_view LadderSaveMessage(LadderSaveError error);

// Prepares the save of a file (through a temporary file beside it). When that fails it shows
// " Disk writing error " and answers false; the caller abandons the save.
bool OpenForWriting(const std::string& name, SaveFile& file);

}  // namespace lcnet
