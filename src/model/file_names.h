// The rules of file names: name cleaning, the default extension and the names of the files
// kept beside a ladder file (whether a name exists or can be written is the file layer's). Names are POSIX paths with "/" as the separator, kept in the case they were given.
#pragma once

#include <climits>
#include <cstddef>
#include <string>
#include <string_view>

namespace lcnet {

// Every name handled here is cut to this length (the length of LadderFileName): the longest
// path the system takes.
constexpr std::size_t FileNameLength = PATH_MAX - 1;

// Drops carriage returns at the end and blanks at the start, then cuts the name before its
// first blank. The case is kept.
void CleanFileName(std::string& name);
// "." and the extension after the name when the last component of the path is not empty and
// holds no "."; the name is neither cleaned nor cut.
void AppendMissingExtension(std::string& name, std::string_view extension);
// CleanFileName, then AppendMissingExtension; the result is cut to FileNameLength.
void AddDefaultExtension(std::string& name, std::string_view extension);

// The name of a file kept beside the ladder file: the ladder file name up to the last "." of
// its last path component (a "." in a directory is part of the directory, a leading "." starts
// a hidden name), then "." and the extension. Not cut to FileNameLength, which could drop the
// extension and leave the ladder file's own name; and never the ladder file itself (NAME.DOC
// gives NAME.DOC.DOC).
std::string CompanionFileName(std::string_view ladderFileName, std::string_view extension);

}  // namespace lcnet
