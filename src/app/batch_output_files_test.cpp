/*
 * Checks that files written together either all take their places or leave the directory as it
 * was. The tests prepare files in the test directory, call WriteBatchOutputFiles, and compare the
 * contents afterwards; most also count the directory entries, which would show a forgotten
 * temporary file. Some failures are real, such as a missing directory, an overlong name or a pipe,
 * and others are injected at a chosen step through SetSaveStepFault.
 */
#include "app/batch_output_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "app/batch_input.h"
#include "app/batch_test_support.h"
#include "platform/save_file.h"

namespace lcnet {
namespace {

class BatchOutputFilesTest : public BatchTest {
 protected:
  std::string Read(const std::string& name) const {
    std::FILE* file = std::fopen(PathOf(name).c_str(), "rb");
    // A file that cannot be opened reads as "(none)", so absence is checked with the same
    // comparison as contents.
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
  // The bad path comes last, so the other two files are already written to their temporaries when
  // it fails. A directory passes the plain-file check, so its refusal comes from the save itself.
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

// A failure at any step of any file, the renames included, leaves every file that was there
// before as it was and nothing else behind.
TEST_F(BatchOutputFilesTest, AFailureAtAnyStepLeavesTheFilesThatWereThereAsTheyWere) {
  const SaveStep steps[] = {SaveStep::Open, SaveStep::Write, SaveStep::Flush, SaveStep::KeepOld, SaveStep::Rename};
  const std::vector<std::string> names = {"old.png", "new.png", "old.prn"};
  for (const SaveStep step : steps) {
    for (const std::string& failing : names) {
      if (step == SaveStep::KeepOld && failing == "new.png") continue;  // nothing there to keep
      // Every round sets up the same start again, so that damage done in one round cannot hide or
      // cause a failure in the next.
      WriteText("old.png", "old picture");
      WriteText("old.prn", "old print");
      std::filesystem::remove(PathOf("new.png"));
      int calls = 0;
      SetSaveStepFault([&](SaveStep at, const std::string& target) {
        ++calls;
        // The fault hits one step of one target; 0 lets the others go ahead. With old.prn failing
        // at Rename, old.png and new.png are already placed, so the rollback has to restore the
        // first and remove the second.
        return at == step && target == PathOf(failing) ? ENOSPC : 0;
      });
      const std::string context = failing + " at step " + std::to_string(static_cast<int>(step));
      try {
        WriteBatchOutputFiles({{PathOf("old.png"), "picture"}, {PathOf("new.png"), "page"}, {PathOf("old.prn"), "print"}});
        ADD_FAILURE() << context;
      } catch (const BatchUsageError& error) {
        EXPECT_EQ(error.message, "lcnet: cannot write " + PathOf(failing) + ": No space left on device") << context;
      }
      // The hook holds references to locals of this round and must be cleared before they go out
      // of scope.
      SetSaveStepFault({});
      // Shows that the save really consulted the hook.
      EXPECT_GT(calls, 0);
      EXPECT_EQ(Read("old.png"), "old picture") << context;
      EXPECT_EQ(Read("old.prn"), "old print") << context;
      EXPECT_EQ(Read("new.png"), "(none)") << context;
      EXPECT_EQ(Entries(), 2u) << context;
    }
  }
}

TEST_F(BatchOutputFilesTest, ANameTooLongAfterAnotherOutputLeavesThatOneAsItWas) {
  WriteText("old.png", "old picture");
  const std::string tooLong = std::string(256, 'p') + ".png";
  try {
    WriteBatchOutputFiles({{PathOf("old.png"), "picture"}, {PathOf(tooLong), "page"}});
    ADD_FAILURE() << "a name of 260 bytes";
  } catch (const BatchUsageError& error) {
    EXPECT_EQ(error.message, "lcnet: cannot write " + PathOf(tooLong) + ": File name too long");
  }
  EXPECT_EQ(Read("old.png"), "old picture");
  EXPECT_EQ(Entries(), 1u);
}

// A name of 255 bytes, the longest a directory entry may have, and one beyond it.
TEST_F(BatchOutputFilesTest, TheLongestNameIsWrittenAndALongerOneRefused) {
  // 251 letters and ".png" make 255 bytes. The temporary file lies in the same directory, so its
  // name cannot be the target's name with something added.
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
  // Only the file from the first call remains: new.png was not placed, although nothing was wrong
  // with it.
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(BatchOutputFilesTest, APipeOrADeviceIsNoPlaceForAnOutput) {
  // The pipe has no reader, and opening one for writing could wait forever; the refusal has to
  // come from the file's status.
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
