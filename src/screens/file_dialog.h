// The file name and directory dialog on the top screen line: a typed name, F3 for a listing
// of the *.lad files of the current directory, F8 to change the directory, Esc to leave the
// program. It returns only with a usable LadderFileName.
#pragma once

#include <string>

namespace lcnet {

void FileDialog();

// A name that cannot be used, given where no dialog asked for it (the command line): the next
// FileDialog shows it in its entry with "File Name error, try again", as it shows a typed one,
// before the entry starts.
void ReportUnusableFileName(std::string name);
// Forgets a name reported and not yet shown, as at program start.
void ResetFileDialog();

// The file dialog for a new LadderFileName; when a file of that name exists and the user
// answers N to "This File Name Exists,Continue?", the dialog runs again.
void RenameFileDialog();

}  // namespace lcnet
