// Test support for saves that are cut short: a child process saves in a loop and is killed
// with SIGKILL at a random moment, so that the file it was replacing can be checked for
// being whole (the old content or the new one, never a mix or a truncation).
#pragma once

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace lcnet {

// A fresh directory for one test, removed with everything in it afterwards.
class KillTestDirectory {
 public:
  KillTestDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lcnet-kill-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
    path_ = pattern;
  }
  ~KillTestDirectory() { std::filesystem::remove_all(path_); }
  KillTestDirectory(const KillTestDirectory&) = delete;
  KillTestDirectory& operator=(const KillTestDirectory&) = delete;

  std::string PathOf(const std::string& name) const { return (path_ / name).string(); }

  // The names in the directory other than `keep`.
  std::vector<std::string> OtherNames(const std::string& keep) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      const std::string name = entry.path().filename().string();
      if (name != keep) names.push_back(name);
    }
    return names;
  }

 private:
  std::filesystem::path path_;
};

inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Forks a child that calls save(round) for round 0, 1, 2, ... until it is killed, kills it
// with SIGKILL after `delay` and waits for it. True when the kill ended it; false when the
// child stopped by itself because a save failed.
inline bool KillWhileSaving(const std::function<bool(int round)>& save, std::chrono::microseconds delay) {
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    for (int round = 0;; ++round)
      if (!save(round)) ::_exit(1);
  }
  std::this_thread::sleep_for(delay);
  ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace lcnet
