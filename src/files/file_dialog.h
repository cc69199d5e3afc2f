// The file name and directory dialog on the top screen line: a typed name, F3 for a listing
// of the *.lad files of the current directory, F8 to change the directory, Esc to leave the
// program. It returns only with a usable LadderFileName.
#pragma once

namespace lcnet {

void FileDialog();

}  // namespace lcnet
