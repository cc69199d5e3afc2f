#include "model/file_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace lcnet {

namespace {

// The descriptor of a plain file opened for reading, blocking as usual; -1 when there is none:
// then notPlain tells that something else stands under the name (directory tells whether a
// directory), and otherwise errno tells why.
int OpenPlainFile(const std::string& name, bool& notPlain, bool& directory) {
  notPlain = false;
  directory = false;
  // The name is looked at before it is opened: opening a named pipe waits for a writer, and
  // opening a device may act on it.
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) return -1;
  if (!S_ISREG(info.st_mode)) {
    notPlain = true;
    directory = S_ISDIR(info.st_mode);
    return -1;
  }
  // Non-blocking still, and checked again, in case the name was replaced in between.
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    directory = S_ISDIR(info.st_mode);
    ::close(fd);
    notPlain = true;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

std::FILE* OpenPlainFileForReading(const std::string& name, bool& notPlain) {
  bool directory = false;
  const int fd = OpenPlainFile(name, notPlain, directory);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) ::close(fd);
  return file;
}

bool FileExists(const std::string& name) {
  if (name.empty()) return false;
  bool notPlain = false;
  std::FILE* file = OpenPlainFileForReading(name, notPlain);
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

bool IsUsableFileName(const std::string& name) {
  if (FileExists(name)) return true;
  if (name.empty()) return false;
  // O_EXCL: the test creates only a file that is not there, so it never touches another one.
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct stat made {};
  struct stat named {};
  const bool ours = ::fstat(fd, &made) == 0 && ::stat(name.c_str(), &named) == 0 &&
                    made.st_dev == named.st_dev && made.st_ino == named.st_ino;
  if (ours) ::unlink(name.c_str());
  ::close(fd);
  return true;
}

void CleanFileName(std::string& name) {
  while (!name.empty() && name.back() == '\r') name.pop_back();
  const std::size_t first = name.find_first_not_of(' ');
  name.erase(0, first == std::string::npos ? name.size() : first);
  const std::size_t blank = name.find(' ');
  if (blank != std::string::npos) name.erase(blank);
}

void AppendMissingExtension(std::string& name, std::string_view extension) {
  const std::size_t slash = name.rfind('/');
  const std::size_t lastStart = slash == std::string::npos ? 0 : slash + 1;
  if (lastStart < name.size() && name.find('.', lastStart) == std::string::npos) {
    name += '.';
    name += extension;
  }
}

void AddDefaultExtension(std::string& name, std::string_view extension) {
  CleanFileName(name);
  AppendMissingExtension(name, extension);
  if (name.size() > FileNameLength) name.erase(FileNameLength);
}

std::string CompanionFileName(std::string_view ladderFileName, std::string_view extension) {
  const std::size_t nameStart = ladderFileName.rfind('/');
  const std::size_t searchFrom = nameStart == std::string_view::npos ? 0 : nameStart + 1;
  // Only the last extension goes: filter.v1.lad and filter.v2.lad keep notes and settings of
  // their own. A leading dot starts a hidden name, not an extension.
  std::size_t dot = ladderFileName.rfind('.');
  if (dot == std::string_view::npos || dot <= searchFrom) dot = std::string_view::npos;
  std::string companion = std::string(ladderFileName.substr(0, dot));
  companion += '.';
  companion += extension;
  if (companion == ladderFileName) {
    companion += '.';
    companion += extension;
  }
  return companion;
}

PlainFileRead ReadPlainFile(const std::string& name, std::string& bytes, int& systemError) {
  bytes.clear();
  bool notPlain = false;
  bool directory = false;
  const int fd = OpenPlainFile(name, notPlain, directory);
  if (fd < 0) {
    if (notPlain) {
      systemError = directory ? EISDIR : EINVAL;
      return PlainFileRead::Failed;
    }
    systemError = errno;
    return errno == ENOENT || errno == ENOTDIR ? PlainFileRead::Missing : PlainFileRead::Failed;
  }
  PlainFileRead result = PlainFileRead::Read;
  char chunk[4096];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      systemError = errno;
      result = PlainFileRead::Failed;
    }
    if (got <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (result != PlainFileRead::Read) bytes.clear();
  return result;
}

}  // namespace lcnet
