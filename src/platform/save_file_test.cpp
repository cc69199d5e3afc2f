/*
 * Checks what a save leaves in its directory when it is killed or fails half way. Both tests steer
 * the save through SetSaveStepFault, whose hook is called with the step reached and returns 0 to
 * go on or an errno value to fail. One test ends a forked child inside the hook and lets the next
 * save clean up; the other makes a step fail in this process. The fixture gives each test a
 * directory of its own and clears the hook afterwards.
 */
#include "platform/save_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "model/graph_settings_file.h"
#include "model/ladder.h"
#include "model/ladder_file.h"
#include "model/notes_file.h"
#include "screens/stored_files.h"

namespace lcnet {
namespace {

namespace fs = std::filesystem;

class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "lcnet-save-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the string holds the real directory name only after
    // this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // The hook outlives the test body, so a test that ends early on an ASSERT would otherwise hand
    // its fault to the next test.
    SetSaveStepFault({});
    fs::remove_all(dir_);
  }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  void WriteFile(const std::string& name, const std::string& bytes) const {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file.
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    // A directory is listed in no set order; sorting makes two listings comparable.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

// The three saves of the program, each of a target in the test's directory.
struct SaveCase {
  const char* name;
  std::function<bool(const std::string& target)> save;
};

const SaveCase Saves[] = {
    {"ladder",
     [](const std::string& target) {
       Ladder ladder;
       ladder.fileName = target;
       ladder.rin = ladder.rout = {50, "50"};
       ladder.qFreq = {1e6L, "1M"};
       ladder.count = 1;
       return SaveLadder(ladder).Ok();
     }},
    {"graph settings", [](const std::string& target) { return SaveGraphSettings(target, false, GraphSettings{}).ok; }},
    {"notes",
     [](const std::string& target) {
       NotesBuffer notes;
       notes.Assign("notes\r\n");
       SaveFile file;
       return file.Open(target) && WriteNotes(file, notes);
     }},
};

// Runs the save in a child that ends at once when the save comes to `step`, as a kill there
// would end it: what the save had made stays as it was.
void SaveCutShortAt(SaveStep step, const std::function<bool(const std::string&)>& save, const std::string& target) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Set after the fork, the hook exists only in the child, and the parent's later saves run
    // unhindered.
    SetSaveStepFault([step](SaveStep at, const std::string&) {
      // _exit runs no destructors or exit handlers, so no cleanup of the save's own can remove its
      // temporary file.
      if (at == step) ::_exit(0);
      return 0;
    });
    // A save that returns never met the step; the exit status 1 then fails the assertion in the
    // parent.
    save(target);
    ::_exit(1);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save never came to the step";
}

TEST_F(SaveFileTest, TheNextSaveOfAFileRemovesWhatASaveCutShortLeftAndNothingElse) {
  // Names near those of the temporary files that are not this target's own.
  const std::vector<std::string> others = {"filter.lad.backup", "filter.lad.lcnet-save-mine",
                                           "filter.lad.lcnet-save-Ab3xY9z", "other.lad.lcnet-save-Ab3xY9",
                                           "filter.lad.XXXXXX"};
  // 250 + 4 = 254 bytes, one below the 255 that common file systems allow for a name.
  const std::string longName = std::string(250, 'f') + ".lad";  // no room for the word after it
  for (const SaveCase& c : Saves) {
    for (const std::string& name : {std::string("filter.lad"), longName}) {
      for (const SaveStep step : {SaveStep::Write, SaveStep::Flush, SaveStep::Rename}) {
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        for (const std::string& other : others) WriteFile(other, "mine");
        const std::string context = std::string(c.name) + " " + name.substr(0, 12) + " at step " +
                                    std::to_string(static_cast<int>(step));
        ASSERT_TRUE(c.save(PathOf(name))) << context;
        // The listing after a whole save is the yardstick: the cut save must add exactly one name
        // to it, and the next save must bring it back unchanged, the other files included.
        const std::vector<std::string> whole = Names();
        SaveCutShortAt(step, c.save, PathOf(name));
        EXPECT_EQ(Names().size(), whole.size() + 1) << context << ": the cut save's temporary file";

        ASSERT_TRUE(c.save(PathOf(name))) << context;
        EXPECT_EQ(Names(), whole) << context;
      }
    }
  }
}

TEST_F(SaveFileTest, AFailedSaveLeavesNoTemporaryFileWhileTheFailureIsShown) {
  for (const SaveStep step : {SaveStep::Write, SaveStep::Flush, SaveStep::Rename}) {
    WriteFile("NOTES.DOC", "old notes");
    SetSaveStepFault([step](SaveStep at, const std::string&) { return at == step ? ENOSPC : 0; });
    SaveFile file;
    ASSERT_TRUE(file.Open(PathOf("NOTES.DOC")));
    NotesBuffer notes;
    notes.Assign("new notes");
    EXPECT_FALSE(WriteNotes(file, notes));
    EXPECT_EQ(file.SystemError(), ENOSPC);
    // Checked while `file` is still in scope, so the removal cannot be the work of its destructor.
    EXPECT_EQ(Names(), std::vector<std::string>{"NOTES.DOC"}) << static_cast<int>(step);
    SetSaveStepFault({});
  }
}

}  // namespace
}  // namespace lcnet
