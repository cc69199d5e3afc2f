// The file name and directory dialog on the top screen line: a typed name, F3 for a listing
// of the *.lad files of the current directory, F8 to change the directory, Esc to leave the
// program. It returns only with a usable LadderFileName.
#pragma once

namespace lcnet {

void FileDialog();

// The file dialog for a new LadderFileName; when a file of that name exists and the user
// answers N to "This File Name Exists,Continue?", the dialog runs again.
void RenameFileDialog();

}  // namespace lcnet
