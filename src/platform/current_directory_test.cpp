/*
 * Compares CurrentDirectory with real changes of the process's working directory, including one
 * whose directory is deleted underneath it. The fixture moves into a temporary directory and
 * restores the original, since the working directory is shared by the whole process.
 */
#include "platform/current_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace lcnet {
namespace {

namespace fs = std::filesystem;

// Runs each test in a fresh temporary directory and goes back afterwards.
class CurrentDirectoryTest : public ::testing::Test {
 protected:
  CurrentDirectoryTest() : original_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "lcnet-cwd-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs a writable string.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
    // The system reports the working directory with symbolic links resolved; without canonical, a
    // linked temporary path would not compare equal.
    directory_ = fs::canonical(pattern);
    fs::current_path(directory_);
  }
  ~CurrentDirectoryTest() override {
    // Leave the directory before deleting it, so that the process is not left in a removed one.
    fs::current_path(original_);
    fs::remove_all(directory_);
  }

  fs::path original_;
  fs::path directory_;
};

TEST_F(CurrentDirectoryTest, FollowsEveryChangeOfDirectory) {
  EXPECT_EQ(CurrentDirectory(), directory_.string());
  fs::create_directory(directory_ / "inner");
  fs::current_path(directory_ / "inner");
  EXPECT_EQ(CurrentDirectory(), (directory_ / "inner").string());
}

TEST_F(CurrentDirectoryTest, ARemovedDirectoryGivesAnEmptyText) {
  fs::create_directory(directory_ / "gone");
  fs::current_path(directory_ / "gone");
  fs::remove(directory_ / "gone");
  EXPECT_EQ(CurrentDirectory(), "");
}

}  // namespace
}  // namespace lcnet
