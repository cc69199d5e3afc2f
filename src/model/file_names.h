// The rules of file names: existence and usability of a name, name cleaning and the default
// extension. Names are POSIX paths with "/" as the separator, kept in the case they were given.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lcnet {

// Every name handled here is cut to this length (the length of LadderFileName).
constexpr std::size_t FileNameLength = 27;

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

// The name of a file kept beside the ladder file: the ladder file name up to the first "." of
// its last path component (a "." in a directory is part of the directory), then "." and the
// extension. Not cut to FileNameLength, which could drop the extension and leave the ladder
// file's own name; and never the ladder file itself (NAME.DOC gives NAME.DOC.DOC).
std::string CompanionFileName(std::string_view ladderFileName, std::string_view extension);

enum class PlainFileRead { Read, Missing, Failed };

// The whole content of a plain file. Anything else (a directory, a pipe, a device) is not
// opened for more than a look at what it is, so reading never waits on it: Failed, with
// systemError. Missing when there is no file of that name.
PlainFileRead ReadPlainFile(const std::string& name, std::string& bytes, int& systemError);

}  // namespace lcnet
