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

}  // namespace lcnet
