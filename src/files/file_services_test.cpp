/*
 * Checks the helpers for file names and saves: cleaning, default extension, existence, usability,
 * the command-line name and opening for writing. The first two work on strings alone, while the
 * others use real files in the fixture's directory. Counting the directory entries at the end of a
 * test shows that neither a trial file nor a temporary one stays behind.
 */
#include "files/file_services.h"

#include <sys/stat.h>

#include <filesystem>

#include "files/file_test_fixture.h"
#include "ladder/ladder.h"
#include "platform/key_code.h"
#include "platform/scripted_console.h"

namespace lcnet {
namespace {

namespace fs = std::filesystem;

TEST(CleanFileName, DropsEndCarriageReturnsLeadingBlanksAndAllFromTheFirstBlank) {
  // Carriage returns are dropped only at the end, so the inner one in "a\rb\r" stays. In "
  // dir/name x\r" all three steps apply: the end, the leading blanks, then everything from the
  // blank before x.
  const std::pair<const char*, const char*> cases[] = {
      {"filter.lad", "filter.lad"},   {"  filter.lad\r\r", "filter.lad"},
      {"MixedCase.Lad", "MixedCase.Lad"}, {"one two", "one"},
      {"   ", ""},                    {"\r", ""},
      {"a\rb\r", "a\rb"},             {"  dir/name x\r", "dir/name"},
  };
  for (const auto& [given, cleaned] : cases) {
    std::string name = given;
    CleanFileName(name);
    EXPECT_EQ(name, cleaned) << '"' << given << '"';
  }
}

TEST(AddDefaultExtension, AddsTheExtensionWhenTheLastComponentHasNoneAndCutsTo27) {
  struct Case {
    const char* given;
    const char* extension;
    const char* result;
  };
  // Only the last path component decides: the dot in "old.v2/bp" does not count as an extension,
  // and "dir/" has an empty last component and stays as it is. At the limit of 27, 23 letters plus
  // ".lad" just fit, while 25 letters leave room for ".l" only.
  const Case cases[] = {
      {"filter", "lad", "filter.lad"},
      {"Filter.LAD", "lad", "Filter.LAD"},
      {"notes", "DOC", "notes.DOC"},
      {"../filters/bandpass", "lad", "../filters/bandpass.lad"},
      {"old.v2/bp", "lad", "old.v2/bp.lad"},
      {" low pass", "lad", "low.lad"},
      {"dir/", "lad", "dir/"},
      {"", "lad", ""},
      {"abcdefghijklmnopqrstuvw", "lad", "abcdefghijklmnopqrstuvw.lad"},
      {"abcdefghijklmnopqrstuvwxy", "lad", "abcdefghijklmnopqrstuvwxy.l"},
      {"abcdefghijklmnopqrstuvwxyz0123.lad", "lad", "abcdefghijklmnopqrstuvwxyz0"},
  };
  for (const Case& c : cases) {
    std::string name = c.given;
    AddDefaultExtension(name, c.extension);
    EXPECT_EQ(name, c.result) << '"' << c.given << '"';
  }
}

using FileServicesTest = FileTest;

TEST_F(FileServicesTest, FileExistsOnlyForAFileThatOpens) {
  MakeFile("empty.lad");
  MakeFile("full.lad", "2\r\n");
  fs::create_directory("folder.lad");
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists("missing.lad"));
  EXPECT_FALSE(FileExists("folder.lad"));
  EXPECT_TRUE(FileExists("empty.lad"));
  // An absolute path works as well as the relative names above.
  EXPECT_TRUE(FileExists(directory_ + "/full.lad"));
}

TEST_F(FileServicesTest, UsableNameTestLeavesNothingBehindAndNeverTouchesAFile) {
  MakeFile("kept.lad", "stored bytes");
  fs::create_directory("folder.lad");
  // The name is free, so the test has to create the file and remove it again.
  EXPECT_TRUE(IsUsableFileName("new.lad"));
  EXPECT_TRUE(IsUsableFileName("kept.lad"));
  EXPECT_FALSE(IsUsableFileName(""));
  EXPECT_FALSE(IsUsableFileName("missing/new.lad"));
  EXPECT_FALSE(IsUsableFileName("folder.lad"));
  // Here a plain file stands where the path needs a directory.
  EXPECT_FALSE(IsUsableFileName("kept.lad/inside.lad"));
  EXPECT_EQ(FileText("kept.lad"), "stored bytes");
  EXPECT_TRUE(fs::is_directory("folder.lad"));
  // Just kept.lad and folder.lad: the trial file new.lad is gone.
  EXPECT_EQ(EntryCount(), 2u);
}

TEST_F(FileServicesTest, CommandLineNameTakesTheExtensionAndMustBeUsable) {
  fs::create_directory("filters");
  MakeFile("Filter.LAD");
  struct Case {
    // A pointer, so that no word at all (null) can be told apart from an empty word.
    const std::string* word;
    const char* name;
  };
  // The last word has 30 characters; adding ".lad" and cutting to 27 removes the extension again.
  // "missing/bp" is refused because its directory does not exist.
  const std::string words[] = {"lowpass", "Filter.LAD", "filters/bp", "missing/bp", "",
                               "abcdefghijklmnopqrstuvwxyz0123"};
  const Case cases[] = {
      {&words[0], "lowpass.lad"},
      {&words[1], "Filter.LAD"},
      {&words[2], "filters/bp.lad"},
      {&words[3], ""},
      {&words[4], ""},
      {&words[5], "abcdefghijklmnopqrstuvwxyz0"},
      {nullptr, ""},
  };
  for (const Case& c : cases) {
    // Each case starts with an empty name, so an empty result means that the word was not taken.
    ResetLadderState();
    CommandLineFileName(c.word);
    EXPECT_EQ(TheLadder.fileName, c.name) << (c.word ? *c.word : "(none)");
  }
  // The directory filters and Filter.LAD; accepted names such as lowpass.lad leave no file.
  EXPECT_EQ(EntryCount(), 2u);
}

TEST_F(FileServicesTest, OpenForWritingReplacesTheFileOnlyWhenTheSaveCompletes) {
  MakeFile("kept.lad", "old");
  ::chmod("kept.lad", 0640);
  {
    // The scope ends without Commit, which must drop the half-written text and keep the old file.
    SaveFile abandoned;
    ASSERT_TRUE(OpenForWriting("kept.lad", abandoned));
    EXPECT_TRUE(abandoned.Write("half"));
  }
  EXPECT_EQ(FileText("kept.lad"), "old");
  // The temporary file of the abandoned save is gone too.
  EXPECT_EQ(EntryCount(), 1u);

  SaveFile file;
  ASSERT_TRUE(OpenForWriting("kept.lad", file));
  EXPECT_TRUE(file.Write("new bytes\r\n"));
  EXPECT_TRUE(file.Commit());
  EXPECT_EQ(FileText("kept.lad"), "new bytes\r\n");
  // Mode 0640, set on the old file above, has to carry over to the file that replaces it.
  EXPECT_EQ(fs::status("kept.lad").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(EntryCount(), 1u);
  // A save that works shows no error, so the console has not beeped.
  EXPECT_EQ(console.Beeps(), 0);
}

TEST_F(FileServicesTest, OpenForWritingShowsTheDiskWritingErrorAndFails) {
  fs::create_directory("folder.lad");
  for (const char* name : {"missing/new.lad", "folder.lad"}) {
    // A fresh console for each name, so the message found in row 25 cannot be left from the name
    // before.
    ScriptedConsole watching;
    SetConsole(&watching);
    SaveFile file;
    // No key is scripted, so the wait for Esc ends in ScriptEnd while the message is still on the
    // screen to be read.
    EXPECT_THROW(OpenForWriting(name, file), ScriptEnd) << name;
    EXPECT_NE(watching.RowText(25).find(" Disk writing error .  Press ESC to continue."),
              std::string::npos)
        << watching.RowText(25);
    // With Esc available the same call gets past the message and returns false.
    watching.Type(Key::Esc);
    EXPECT_FALSE(OpenForWriting(name, file));
    EXPECT_FALSE(file.IsOpen());
    // The local console ends with this pass, so the fixture's console is put back first.
    SetConsole(&console);
  }
  EXPECT_EQ(EntryCount(), 1u);
}

}  // namespace
}  // namespace lcnet
