#include "model/file_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace lcnet {

bool FileExists(const std::string& name) {
  if (name.empty()) return false;
  // Non-blocking, so that a named pipe does not hang the test.
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  const bool isFile = ::fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
  ::close(fd);
  return isFile;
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

void AddDefaultExtension(std::string& name, std::string_view extension) {
  CleanFileName(name);
  const std::size_t slash = name.rfind('/');
  const std::size_t lastStart = slash == std::string::npos ? 0 : slash + 1;
  if (lastStart < name.size() && name.find('.', lastStart) == std::string::npos) {
    name += '.';
    name += extension;
  }
  if (name.size() > FileNameLength) name.erase(FileNameLength);
}

std::string CompanionFileName(std::string_view ladderFileName, std::string_view extension) {
  const std::size_t nameStart = ladderFileName.rfind('/');
  const std::size_t searchFrom = nameStart == std::string_view::npos ? 0 : nameStart + 1;
  const std::size_t dot = ladderFileName.find('.', searchFrom);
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
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    systemError = errno;
    return errno == ENOENT || errno == ENOTDIR ? PlainFileRead::Missing : PlainFileRead::Failed;
  }
  struct stat info {};
  PlainFileRead result = PlainFileRead::Read;
  if (::fstat(fd, &info) != 0) {
    systemError = errno;
    result = PlainFileRead::Failed;
  } else if (!S_ISREG(info.st_mode)) {
    systemError = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    result = PlainFileRead::Failed;
  }
  char chunk[4096];
  while (result == PlainFileRead::Read) {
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
