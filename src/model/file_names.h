// The rules of file names: existence and usability of a name, name cleaning and the default
// extension. Names are POSIX paths with "/" as the separator, kept in the case they were given.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace lcnet {

// Every name handled here is cut to this length (the length of LadderFileName): the longest
// path the system takes.
constexpr std::size_t FileNameLength = PATH_MAX - 1;

// Opens a plain file for reading. Anything else (a directory, a named pipe, a device) is
// refused without blocking and sets notPlain; null also when the open fails (errno tells why).
std::FILE* OpenPlainFileForReading(const std::string& name, bool& notPlain);

// False for an empty name; otherwise true when a plain file of that name opens for reading.
bool FileExists(const std::string& name);
// True when the file exists, or when it can be created: then the file made by the test is
// removed again. An existing file is never opened for writing, truncated or removed.
bool IsUsableFileName(const std::string& name);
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

enum class PlainFileRead { Read, Missing, Failed };

// The whole content of a plain file, opened as OpenPlainFileForReading opens it. Anything else
// (a directory, a pipe, a device) is only looked at, so reading never waits on it: Failed, with
// systemError (EISDIR for a directory). Missing when there is no file of that name.
PlainFileRead ReadPlainFile(const std::string& name, std::string& bytes, int& systemError);

}  // namespace lcnet
