/*
 * Runs WriteBatchOutputFiles against a real directory and checks that a group of outputs is placed
 * as a whole or not at all. The tests read the files back by name and, but for the one on pipes
 * and devices, count the directory entries, so that a temporary file left behind shows as one
 * entry too many. A file to be refused stands last in its group, so the ones before it are already
 * written when the refusal comes.
 */
#include "app/batch_output_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/batch_input.h"
#include "app/batch_test_support.h"

namespace lcnet {
namespace {

class BatchOutputFilesTest : public BatchTest {
 protected:
  // A file that cannot be opened reads as "(none)", so an absent file is told apart from an empty
  // one.
  std::string Read(const std::string& name) const {
    std::FILE* file = std::fopen(PathOf(name).c_str(), "rb");
    return file == nullptr ? "(none)" : ReadStream(file);
  }
  std::size_t Entries() const {
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_)) ++entries;
    return entries;
  }
};

TEST_F(BatchOutputFilesTest, AllFilesTakeTheirPlaces) {
  WriteText("old.png", "old");
  WriteBatchOutputFiles({{PathOf("old.png"), "picture"}, {PathOf("new.prn"), std::string("\x1b@\f", 3)}});
  EXPECT_EQ(Read("old.png"), "picture");
  EXPECT_EQ(Read("new.prn"), std::string("\x1b@\f", 3));
  EXPECT_EQ(Entries(), 2u);
}

TEST_F(BatchOutputFilesTest, OneFileThatCannotBeWrittenLeavesNoneAndTheOldOnesAsTheyWere) {
  WriteText("old.png", "old");
  std::filesystem::create_directory(PathOf("taken"));
  // The first name fails because its directory does not exist, the second because a directory
  // already has that name.
  for (const std::string bad : {"no/dir/x.prn", "taken"}) {
    try {
      WriteBatchOutputFiles({{PathOf("old.png"), "picture"}, {PathOf("new.png"), "page"}, {PathOf(bad), "bytes"}});
      ADD_FAILURE() << bad;
    } catch (const BatchUsageError& error) {
      EXPECT_TRUE(error.message.starts_with("lcnet: cannot write " + PathOf(bad) + ": ")) << error.message;
    }
    EXPECT_EQ(Read("old.png"), "old");
    EXPECT_EQ(Read("new.png"), "(none)");
    EXPECT_EQ(Entries(), 2u) << "the old file and the directory in the way";
  }
}

// A name of 255 bytes, the longest a directory entry may have, and one beyond it.
TEST_F(BatchOutputFilesTest, TheLongestNameIsWrittenAndALongerOneRefused) {
  const std::string longest = std::string(251, 'a') + ".png";
  WriteBatchOutputFiles({{PathOf(longest), "picture"}});
  EXPECT_EQ(Read(longest), "picture");
  const std::string longer = "a" + longest;
  try {
    WriteBatchOutputFiles({{PathOf("new.png"), "page"}, {PathOf(longer), "picture"}});
    ADD_FAILURE() << "a name of 256 bytes";
  } catch (const BatchUsageError& error) {
    EXPECT_EQ(error.message, "lcnet: cannot write " + PathOf(longer) + ": File name too long");
  }
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(BatchOutputFilesTest, APipeOrADeviceIsNoPlaceForAnOutput) {
  // The kind of file is checked before anything is opened at that path, so a pipe without a reader
  // cannot hold up the test.
  ASSERT_EQ(::mkfifo(PathOf("pipe.png").c_str(), 0600), 0);
  for (const std::string& path : {PathOf("pipe.png"), std::string("/dev/null")}) {
    try {
      WriteBatchOutputFiles({{PathOf("new.png"), "picture"}, {path, "page"}});
      ADD_FAILURE() << path;
    } catch (const BatchUsageError& error) {
      EXPECT_EQ(error.message, "lcnet: cannot write " + path + ": not a plain file");
    }
    EXPECT_EQ(Read("new.png"), "(none)");
  }
}

}  // namespace
}  // namespace lcnet
