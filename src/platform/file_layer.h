// The small file layer: every access of the program to the file system that is not the
// printer goes through here or through SaveFile (platform/save_file.h). Files are read whole,
// with a size limit, and only when they are plain files: a named pipe would wait for a writer
// and a device may act when opened, so neither is ever opened. The readers above parse the
// bytes; the writers produce the bytes that a SaveFile puts in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lcnet {

// Files larger than this are not read: no file of the program comes near it.
constexpr std::size_t FileSizeLimit = std::size_t{64} << 20;

enum class FileRead : std::uint8_t {
  Read,
  Missing,     // no file of that name (or a path through something that is no directory)
  NotPlain,    // a directory, a named pipe or a device: never opened
  OpenFailed,  // systemError tells why
  ReadFailed,  // systemError tells why
  TooLarge,    // above the limit; systemError is EFBIG
};

struct WholeFile {
  FileRead result = FileRead::Read;
  int systemError = 0;     // errno of the failure; EISDIR or EINVAL for what is not plain
  bool directory = false;  // NotPlain: a directory
  std::string bytes;       // empty unless Read

  bool Ok() const { return result == FileRead::Read; }
};

// The whole content of the plain file of that name.
WholeFile ReadWholeFile(const std::string& name, std::size_t limit = FileSizeLimit);

// False for an empty name; otherwise true when a plain file of that name opens for reading.
bool FileExists(const std::string& name);
// True when the file exists, or when it can be created: then the file made by the test is
// removed again. An existing file is never opened for writing, truncated or removed.
bool IsUsableFileName(const std::string& name);

enum class FileKind : std::uint8_t { Missing, Plain, Directory, Other };
// What stands under the name, links followed.
FileKind FileKindOf(const std::string& name);

// The names of a directory's entries, in the order the file system gives them, without "."
// and ".."; empty when the directory cannot be read.
std::vector<std::string> ListDirectory(const std::string& directory);

}  // namespace lcnet
