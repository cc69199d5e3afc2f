#include "model/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace lcnet {

namespace {

// A symbolic link stays a link: the file it points to is the one replaced.
std::string ResolveTarget(const std::string& name) {
  struct stat info {};
  if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return name;
  char resolved[PATH_MAX];
  return ::realpath(name.c_str(), resolved) != nullptr ? std::string(resolved) : name;
}

// What a file created with open(..., 0666) would get under the present umask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

SaveFile::~SaveFile() { Discard(); }

void SaveFile::Discard() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(temporary_.c_str());
  fd_ = -1;
}

bool SaveFile::Open(const std::string& name) {
  Discard();
  failed_ = false;
  systemError_ = 0;
  target_ = ResolveTarget(name);
  mode_t mode = NewFileMode();
  struct stat info {};
  if (::stat(target_.c_str(), &info) == 0) {
    // A file that could not be opened for writing is not replaced either; nor is anything
    // but a plain file, which a rename would put out of its place (a device, a pipe).
    if (!S_ISREG(info.st_mode)) {
      systemError_ = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
      return false;
    }
    if (::access(target_.c_str(), W_OK) != 0) {
      systemError_ = errno;
      return false;
    }
    mode = info.st_mode & 07777;
  }
  temporary_ = target_ + ".XXXXXX";
  fd_ = ::mkstemp(temporary_.data());
  if (fd_ < 0 && errno == ENAMETOOLONG) {
    // A name near the longest the directory takes has no room for the suffix: a short name
    // beside it serves as well (a target name that is itself too long fails in the rename).
    const std::size_t slash = target_.rfind('/');
    temporary_ = (slash == std::string::npos ? std::string() : target_.substr(0, slash + 1)) + ".lcnet.XXXXXX";
    fd_ = ::mkstemp(temporary_.data());
  }
  if (fd_ < 0) {
    systemError_ = errno;
    return false;
  }
  if (::fchmod(fd_, mode) != 0) {
    systemError_ = errno;
    Discard();
    return false;
  }
  return true;
}

bool SaveFile::Write(std::string_view bytes) {
  if (fd_ < 0 || failed_) return false;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      failed_ = true;
      systemError_ = written < 0 ? errno : EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool SaveFile::Commit() {
  if (fd_ < 0) return false;
  if (!failed_ && ::fsync(fd_) != 0) {
    failed_ = true;
    systemError_ = errno;
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && !failed_) {
    failed_ = true;
    systemError_ = errno;
  }
  if (!failed_ && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
    failed_ = true;
    systemError_ = errno;
  }
  if (failed_) ::unlink(temporary_.c_str());
  return !failed_;
}

}  // namespace lcnet
