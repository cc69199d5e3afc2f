#include "platform/file_layer.h"

#include <dirent.h>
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

WholeFile ReadWholeFile(const std::string& name, std::size_t limit) {
  WholeFile file;
  bool notPlain = false;
  const int fd = OpenPlainFile(name, notPlain, file.directory);
  if (fd < 0) {
    if (notPlain) {
      file.result = FileRead::NotPlain;
      file.systemError = file.directory ? EISDIR : EINVAL;
    } else {
      file.systemError = errno;
      file.result = errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::OpenFailed;
    }
    return file;
  }
  char chunk[4096];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      file.result = FileRead::ReadFailed;
      file.systemError = errno;
    }
    if (got <= 0) break;
    if (file.bytes.size() + static_cast<std::size_t>(got) > limit) {
      file.result = FileRead::TooLarge;
      file.systemError = EFBIG;
      break;
    }
    file.bytes.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (!file.Ok()) file.bytes.clear();
  return file;
}

bool FileExists(const std::string& name) {
  if (name.empty()) return false;
  bool notPlain = false;
  bool directory = false;
  const int fd = OpenPlainFile(name, notPlain, directory);
  if (fd < 0) return false;
  ::close(fd);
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

FileKind FileKindOf(const std::string& name) {
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) return FileKind::Missing;
  if (S_ISREG(info.st_mode)) return FileKind::Plain;
  return S_ISDIR(info.st_mode) ? FileKind::Directory : FileKind::Other;
}

std::vector<std::string> ListDirectory(const std::string& directory) {
  std::vector<std::string> names;
  DIR* listing = ::opendir(directory.c_str());
  if (listing == nullptr) return names;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(listing);
  return names;
}

}  // namespace lcnet
