#include "platform/save_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <utility>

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

std::pair<std::string, std::string> SplitPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {std::string(), path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The two beginnings of the names of a target's temporary files, each followed by the six
// characters of mkstemp: the target's name and a word no other program puts there, or for a
// name too long for that, a hidden name with a digest of the target's name.
std::pair<std::string, std::string> TemporaryPrefixes(const std::string& target) {
  const auto [directory, name] = SplitPath(target);
  std::uint32_t digest = 2166136261u;  // FNV-1a
  for (const char c : name) digest = (digest ^ static_cast<unsigned char>(c)) * 16777619u;
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(digest));
  return {directory + name + std::string(TemporaryWord), directory + "." + std::string(TemporaryWord.substr(1)) + hex + "-"};
}

bool IsMkstempSuffix(std::string_view suffix) {
  if (suffix.size() != 6) return false;
  for (const char c : suffix)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// What a save of this target cut short (by a kill, a crash, a power cut) left beside it: the
// names only a save of this target makes, plain files of this user. Anything else under a
// similar name is not touched.
void RemoveLeftTemporaries(const std::string& target) {
  const auto [directory, name] = SplitPath(target);
  const auto prefixes = TemporaryPrefixes(target);
  const std::string ownPrefix = SplitPath(prefixes.first).second;
  const std::string hiddenPrefix = SplitPath(prefixes.second).second;
  DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view entryName = entry->d_name;
    bool ours = false;
    for (const std::string& prefix : {ownPrefix, hiddenPrefix})
      ours = ours || (entryName.starts_with(prefix) && IsMkstempSuffix(entryName.substr(prefix.size())));
    if (!ours) continue;
    const std::string path = directory + std::string(entryName);
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
      ::unlink(path.c_str());
  }
  ::closedir(listing);
}

SaveStepFault& StepFault() {
  static SaveStepFault fault;
  return fault;
}

// A free name beside the target, as mkstemp makes it, for a file that link or rename put there.
std::string FreeNameBeside(const std::string& pattern, int& systemError) {
  std::string name = pattern;
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    systemError = errno;
    return {};
  }
  ::close(fd);
  ::unlink(name.c_str());
  return name;
}

}  // namespace

void SetSaveStepFault(SaveStepFault fault) { StepFault() = std::move(fault); }

bool SaveFile::Fails(SaveStep step) {
  if (!StepFault()) return false;
  const int error = StepFault()(step, target_);
  if (error == 0) return false;
  errno = error;
  return true;
}

SaveFile::~SaveFile() {
  Discard();
  if (movedOld_ && !placed_) RestoreOld();
  if (keptOld_) ::unlink(kept_.c_str());
}

void SaveFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  if ((fd_ >= 0 || flushed_) && !placed_) ::unlink(temporary_.c_str());
  fd_ = -1;
  flushed_ = false;
}

bool SaveFile::Open(const std::string& name) {
  Discard();
  failed_ = false;
  placed_ = false;
  systemError_ = 0;
  if (keptOld_) ::unlink(kept_.c_str());
  keptOld_ = movedOld_ = false;
  target_ = ResolveTarget(name);
  mode_t mode = NewFileMode();
  struct stat info {};
  targetExisted_ = ::stat(target_.c_str(), &info) == 0;
  if (targetExisted_) {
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
  if (Fails(SaveStep::Open)) {
    systemError_ = errno;
    return false;
  }
  RemoveLeftTemporaries(target_);
  temporary_ = TemporaryPrefixes(target_).first + "XXXXXX";
  fd_ = ::mkstemp(temporary_.data());
  if (fd_ < 0 && errno == ENAMETOOLONG) {
    // A name near the longest the directory takes has no room for the suffix: a short name
    // beside it serves as well (a target name that is itself too long fails in the rename).
    temporary_ = TemporaryPrefixes(target_).second + "XXXXXX";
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
  if (Fails(SaveStep::Write)) {
    failed_ = true;
    systemError_ = errno;
    Discard();
    return false;
  }
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      failed_ = true;
      systemError_ = written < 0 ? errno : EIO;
      Discard();  // no temporary file stays while the failure is reported
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool SaveFile::Flush() {
  if (fd_ < 0) return false;
  if (!failed_ && (Fails(SaveStep::Flush) || ::fsync(fd_) != 0)) {
    failed_ = true;
    systemError_ = errno;
  }
  const int fd = fd_;
  fd_ = -1;
  flushed_ = true;
  if (::close(fd) != 0 && !failed_) {
    failed_ = true;
    systemError_ = errno;
  }
  if (failed_) Discard();
  return !failed_;
}

bool SaveFile::Place() {
  if (!flushed_ || failed_ || placed_) return false;
  if (Fails(SaveStep::Rename) || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
    failed_ = true;
    systemError_ = errno;
    Discard();
    return false;
  }
  placed_ = true;
  flushed_ = false;
  return true;
}

bool SaveFile::KeepOld() {
  if (!flushed_ || failed_ || placed_ || keptOld_) return false;
  if (!targetExisted_) return true;
  if (Fails(SaveStep::KeepOld)) {
    systemError_ = errno;
    return false;
  }
  // A second link keeps the old file in its place until the new one takes it.
  for (int attempt = 0; attempt < 10; ++attempt) {
    kept_ = FreeNameBeside(temporary_.substr(0, temporary_.size() - 6) + "XXXXXX", systemError_);
    if (kept_.empty()) return false;
    if (::link(target_.c_str(), kept_.c_str()) == 0) {
      keptOld_ = true;
      return true;
    }
    if (errno != EEXIST) break;
  }
  // A file system without links: the old file moves aside, and back if the new one fails.
  if (errno == EPERM || errno == ENOTSUP || errno == EMLINK || errno == ENOSYS) {
    if (::rename(target_.c_str(), kept_.c_str()) == 0) {
      keptOld_ = movedOld_ = true;
      return true;
    }
  }
  systemError_ = errno;
  return false;
}

bool SaveFile::RestoreOld() {
  if (!placed_ && !movedOld_) return false;
  const bool restored = keptOld_ ? ::rename(kept_.c_str(), target_.c_str()) == 0
                                 : !targetExisted_ && ::unlink(target_.c_str()) == 0;
  if (!restored) systemError_ = errno;
  keptOld_ = movedOld_ = false;  // put back, or left under its second name rather than be removed
  return restored;
}

}  // namespace lcnet
