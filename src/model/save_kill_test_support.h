// Test support for saves that are cut short: a child process saves in a loop and is killed
// with SIGKILL at a random moment, so that the file it was replacing can be checked for
// being whole (the old content or the new one, never a mix or a truncation).
#pragma once

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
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

// Kills a child that saves the first and the second content in turn (save(true) stores the
// first) `kills` times at random moments. After each kill the file `name` of the directory is
// one of the two contents whole, and saveAgain(first), which saves the other one, is not
// hindered by what the kill left and removes it. Most kills land inside a save, where a
// temporary file stands beside the target; no other file ever does.
inline void ExpectEveryKilledSaveLeavesAWholeFile(const KillTestDirectory& directory, const std::string& name,
                                                  const std::string& firstBytes, const std::string& secondBytes,
                                                  const std::function<bool(bool first)>& save,
                                                  const std::function<void(bool first)>& saveAgain,
                                                  int kills = 100) {
  const std::string target = directory.PathOf(name);
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
  int killsDuringSave = 0;
  for (int kill = 0; kill < kills; ++kill) {
    const bool killed = KillWhileSaving([&](int round) { return save(round % 2 != 0); },
                                        std::chrono::microseconds(delayMicroseconds(random)));
    ASSERT_TRUE(killed) << "a save failed in the child";
    const std::string stored = FileBytes(target);
    ASSERT_TRUE(stored == firstBytes || stored == secondBytes)
        << "kill " << kill << ": " << stored.size() << " bytes, neither save";
    if (!directory.OtherNames(name).empty()) ++killsDuringSave;
    for (const std::string& other : directory.OtherNames(name)) {
      EXPECT_EQ(other.rfind(name + ".lcnet-save-", 0), 0u) << other;  // only temporaries of the target
    }
    ASSERT_NO_FATAL_FAILURE(saveAgain(stored != firstBytes));
    // The next save removes what the killed one left.
    EXPECT_EQ(directory.OtherNames(name), std::vector<std::string>{}) << "kill " << kill;
  }
  EXPECT_GT(killsDuringSave, 0);
}

}  // namespace lcnet
