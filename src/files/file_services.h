// Small file services of the file dialog and the screens that store files: existence and
// usability of a name, name cleaning, the default extension, opening a file for a save with
// the disk-error message, the command-line file name and the rename dialog.
// Names are POSIX paths with "/" as the separator, kept in the case they were given.
#pragma once

#include <string>
#include <string_view>

#include "files/save_file.h"

namespace lcnet {

// Every name handled here is cut to this length (the length of LadderFileName).
constexpr std::size_t FileNameLength = 27;

// The message of a file that cannot be created for a save. Model writers report a failure as
// an error state; the screen that called them shows this text with ShowDiskWritingError.
constexpr std::string_view DiskWritingError = " Disk writing error ";
void ShowDiskWritingError();

// False for an empty name; otherwise true when the file opens for reading. A directory is no
// file.
bool FileExists(const std::string& name);
// True when the file exists, or when it can be created: then the file made by the test is
// removed again. An existing file is never opened for writing, truncated or removed.
bool IsUsableFileName(const std::string& name);
// Drops carriage returns at the end and blanks at the start, then cuts the name before its
// first blank. The case is kept.
void CleanFileName(std::string& name);
// CleanFileName, then "." and the extension when the last component of the path is not
// empty and holds no "."; the result is cut to FileNameLength.
void AddDefaultExtension(std::string& name, std::string_view extension);
// Prepares the save of a file (through a temporary file beside it). When that fails it shows
// " Disk writing error " and answers false; the caller abandons the save.
bool OpenForWriting(const std::string& name, SaveFile& file);

// The ladder file name given on the command line: cut to FileNameLength, with the default
// extension "lad"; it becomes LadderFileName when it is not empty and IsUsableFileName holds.
// No word (a null pointer) changes nothing.
void CommandLineFileName(const std::string* word);

// The file dialog for a new LadderFileName; when a file of that name exists and the user
// answers N to "This File Name Exists,Continue?", the dialog runs again.
void RenameFileDialog();

}  // namespace lcnet
