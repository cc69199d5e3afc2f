/*
 * Checks that a save through OpenForWriting leaves the old file alone until Commit, and that a
 * failed one shows its message and answers false. The entry count after each save test shows that
 * no temporary file stays behind.
 */
#include "screens/file_messages.h"

#include <sys/stat.h>

#include <filesystem>

#include "screens/file_test_fixture.h"
#include "model/ladder.h"
#include "platform/key_code.h"
#include "platform/terminal/scripted_console.h"

namespace lcnet {
namespace {

namespace fs = std::filesystem;

using FileMessagesTest = FileTest;

TEST_F(FileMessagesTest, OpenForWritingReplacesTheFileOnlyWhenTheSaveCompletes) {
  MakeFile("kept.lad", "old");
  ::chmod("kept.lad", 0640);
  {
    // The inner block destroys the SaveFile without a Commit, which must drop the half-written
    // bytes and the temporary file.
    SaveFile abandoned;
    ASSERT_TRUE(OpenForWriting("kept.lad", abandoned));
    EXPECT_TRUE(abandoned.Write("half"));
  }
  EXPECT_EQ(FileText("kept.lad"), "old");
  EXPECT_EQ(EntryCount(), 1u);

  SaveFile file;
  ASSERT_TRUE(OpenForWriting("kept.lad", file));
  EXPECT_TRUE(file.Write("new bytes\r\n"));
  EXPECT_TRUE(file.Commit());
  EXPECT_EQ(FileText("kept.lad"), "new bytes\r\n");
  // The new file takes over the mode 0640 of the one it replaces, though it was written as a
  // separate file.
  EXPECT_EQ(fs::status("kept.lad").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(EntryCount(), 1u);
  EXPECT_EQ(console.Beeps(), 0);
}

TEST_F(FileMessagesTest, EachFailedLadderSaveHasItsMessage) {
  EXPECT_EQ(LadderSaveMessage(LadderSaveError::CannotCreate), " Disk writing error ");
  EXPECT_EQ(LadderSaveMessage(LadderSaveError::WriteFailed), "Disk File Error");
  EXPECT_EQ(LadderSaveMessage(LadderSaveError::None), "");
}

TEST_F(FileMessagesTest, OpenForWritingShowsTheDiskWritingErrorAndFails) {
  fs::create_directory("folder.lad");
  // One name lies in a missing directory; the other is itself a directory, which a file cannot
  // replace.
  for (const char* name : {"missing/new.lad", "folder.lad"}) {
    ScriptedConsole watching;
    SetConsole(&watching);
    SaveFile file;
    // Without keys the call stops at the message, which can then be read; the second call gets Esc
    // and returns.
    EXPECT_THROW(OpenForWriting(name, file), ScriptEnd) << name;
    EXPECT_NE(watching.RowText(25).find(" Disk writing error .  Press ESC to continue."),
              std::string::npos)
        << watching.RowText(25);
    watching.Type(Key::Esc);
    EXPECT_FALSE(OpenForWriting(name, file));
    EXPECT_FALSE(file.IsOpen());
    SetConsole(&console);
  }
  EXPECT_EQ(EntryCount(), 1u);
}

}  // namespace
}  // namespace lcnet
