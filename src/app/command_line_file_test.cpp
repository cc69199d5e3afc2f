/*
 * Checks which words CommandLineFileName turns into TheLadder.fileName and which leave it empty.
 * Each check resets the ladder state, passes one word and reads the name back, working with files,
 * directories and a named pipe made for the test.
 */
#include "app/command_line_file.h"

#include <sys/stat.h>

#include <filesystem>

#include "screens/file_test_fixture.h"
#include "model/ladder.h"
#include "model/named_pipe_test_support.h"
#include "platform/key_code.h"
#include "platform/terminal/scripted_console.h"

namespace lcnet {
namespace {

namespace fs = std::filesystem;

using CommandLineFileTest = FileTest;

TEST_F(CommandLineFileTest, CommandLineNameTakesTheExtensionAndMustBeUsable) {
  fs::create_directory("filters");
  MakeFile("Filter.LAD");
  struct Case {
    const std::string* word;
    const char* name;
  };
  // The cases hold pointers to these strings because a null pointer, meaning no word, is a case of
  // its own.
  const std::string words[] = {"lowpass", "Filter.LAD", "filters/bp", "missing/bp", "",
                               "abcdefghijklmnopqrstuvwxyz0123", " lowpass "};
  const Case cases[] = {
      {&words[0], "lowpass.lad"},
      {&words[1], "Filter.LAD"},
      {&words[2], "filters/bp.lad"},
      {&words[3], ""},
      {&words[4], ""},
      {&words[5], "abcdefghijklmnopqrstuvwxyz0123.lad"},
      {&words[6], "lowpass.lad"},  // blanks around a name are no part of it
      {nullptr, ""},
  };
  for (const Case& c : cases) {
    // A refused word leaves the old name in place, so without the reset "missing/bp" would still
    // show "filters/bp.lad" from the case before.
    ResetLadderState();
    CommandLineFileName(c.word);
    EXPECT_EQ(TheLadder.fileName, c.name) << (c.word ? *c.word : "(none)");
  }
  // The directory and Filter.LAD made above: accepting a name such as lowpass.lad creates no file.
  EXPECT_EQ(EntryCount(), 2u);
}

TEST_F(CommandLineFileTest, ANameWithABlankIsNotCutIntoAnotherName) {
  // Both files exist, so a name cut at the blank would find a real ladder, my.lad, and show up as
  // a wrong name.
  MakeFile("my.lad");
  MakeFile("my filter.lad");
  for (const std::string word : {"my filter.lad", "my filter", "my .lad"}) {
    ResetLadderState();
    CommandLineFileName(&word);
    EXPECT_EQ(TheLadder.fileName, "") << word;
  }
}

TEST_F(CommandLineFileTest, ANamedPipeIsNoLadderName) {
  const NamedPipeForTest pipe("pipe.lad");
  ASSERT_TRUE(pipe.Made());
  // Becomes pipe.lad through the default extension and so meets the pipe.
  const std::string word = "pipe";
  ResetLadderState();
  CommandLineFileName(&word);
  EXPECT_EQ(TheLadder.fileName, "");
  // The name must be refused without opening the pipe, since opening one can block until its other
  // end is opened.
  EXPECT_FALSE(pipe.WasOpened());
}

}  // namespace
}  // namespace lcnet
