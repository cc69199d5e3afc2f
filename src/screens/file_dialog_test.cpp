/*
 * Plays typed keys into the file dialog on a scripted console, then checks the name left in
 * TheLadder.fileName, the current directory and the cells of the screen. A run ends when the
 * dialog returns or when the script has no more keys; the latter throws ScriptEnd and leaves the
 * screen as it stood at that wait. Steps within a test are separated by Restart, which renews
 * screen, script and program state but not the current directory, or by a console local to a loop,
 * which SetConsole puts in place and takes out again.
 */
#include "screens/file_dialog.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/program_exit.h"
#include "app/command_line_file.h"
#include "model/file_names.h"
#include "model/named_pipe_test_support.h"
#include "screens/file_test_fixture.h"
#include "model/ladder.h"
#include "platform/key_code.h"
#include "ui/start_state.h"
#include "ui/screen_state.h"
#include "ui/text_window.h"
#include "ui/window_layout.h"

namespace lcnet {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view FilePrompt =
    "Enter [Path] Filename[.ext]  F3 - Directory  F8 - Change Directory  Esc - Quit";
// Row 25 once the dialog has returned with a name; comparing with it shows that the dialog's own
// prompt does not stay behind.
constexpr std::string_view PartsPrompt =
    "F1-Help F2-Save F4-Notes F5-Switch F6-Print F7-Graph F8-New F9-Calc ^G-Dsgn ESC";
// MarkedPlaces finds the mark by this attribute alone, so it has to differ from the one of the
// unmarked names.
constexpr std::uint8_t MarkAttribute = 0x0F;
constexpr std::uint8_t NameAttribute = 0x70;

// On a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
// text is erased and the result is empty.
std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class FileDialogTest : public FileTest {
 protected:
  // Reads up to column 50, short of the clock. Leading blanks stay, which is why the expected
  // titles start with one.
  std::string Title() const { return Trimmed(console.TextAt(1, 1, 50)); }
  std::string Prompt() const { return Trimmed(console.RowText(25)); }
  // The dialog runs until it returns or, with `endsInside`, until the script runs out.
  void Run(bool endsInside = false) {
    if (endsInside) {
      EXPECT_THROW(FileDialog(), ScriptEnd);
    } else {
      FileDialog();
    }
  }
  // The (column, row) of every listed name drawn in the mark's colour.
  static std::vector<std::pair<int, int>> MarkedPlaces(const ScriptedConsole& screen) {
    // Names stand at columns 3, 13 and so on to 73, eight to a row, on rows 4 to 22: 19 rows, or
    // 152 names at once.
    std::vector<std::pair<int, int>> places;
    for (int row = 4; row <= 22; ++row) {
      for (int column = 3; column <= 73; column += 10) {
        if (screen.AttrAt(column, row) == MarkAttribute) places.emplace_back(column, row);
      }
    }
    return places;
  }
  std::vector<std::pair<int, int>> MarkedPlaces() const { return MarkedPlaces(console); }
};

TEST_F(FileDialogTest, TypedNamesGetTheDefaultExtensionAndKeepTheirCase) {
  fs::create_directory("sub");
  struct Case {
    const char* keys;
    const char* name;
    int beeps;
    const char* title;  // after the last key
  };
  // In ".a..b:c" the leading dot, the second of two dots in a row and the colon are refused with a
  // beep each, which leaves "a.bc". That name has an extension already, so no ".lad" is added. In
  // "abc\b\bx" the two backspaces leave "a", and the x makes "ax".
  const Case cases[] = {
      {"filter\r", "filter.lad", 0, "filter"},
      {"Filter.LAD\r", "Filter.LAD", 0, "Filter.LAD"},
      {"sub\\bp\r", "sub/bp.lad", 0, "sub/bp"},
      {"lp_5-th\r", "lp_5-th.lad", 0, "lp_5-th"},
      {"abc\b\bx\r", "ax.lad", 0, "ax"},
      {".a..b:c\r", "a.bc", 3, "a.bc"},
      {"sub//bp\r", "sub/bp.lad", 1, "sub/bp"},
      {"sub/.x\r", "sub/x.lad", 1, "sub/x"},
      {"abcdefghijklmnopqrstuvw.ladX\r", "abcdefghijklmnopqrstuvw.ladX", 0,
       "abcdefghijklmnopqrstuvw.ladX"},
  };
  for (const Case& c : cases) {
    // A console for each case starts the beep count at zero and the title line blank.
    ScriptedConsole typing;
    typing.Type(c.keys);
    SetConsole(&typing);
    ResetProgramState();
    FileDialog();
    EXPECT_EQ(TheLadder.fileName, c.name) << c.keys;
    EXPECT_EQ(typing.Beeps(), c.beeps) << c.keys;
    EXPECT_EQ(Trimmed(typing.TextAt(1, 1, 50)), std::string(" FILENAME ") + c.title) << c.keys;
    // Needed before `typing` goes out of scope, as the console set is known by its address.
    SetConsole(&console);
  }
  // The one entry is "sub": choosing a name creates no file.
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(FileDialogTest, ShowsTheFilePromptAndTitleAndLeavesThePartsPrompt) {
  console.Type("lowp");
  // A window and a cursor position set by the caller, so that the second half can see both given
  // back when the dialog returns.
  OpenWindow(ListArea);
  GotoXY(4, 3);
  Run(true);
  EXPECT_EQ(Prompt(), FilePrompt);
  EXPECT_EQ(Title(), " FILENAME lowp");
  // " FILENAME " takes 10 columns, so the entry starts at column 11, and four typed letters bring
  // the cursor to 15.
  EXPECT_EQ(console.CursorColumn(), 15);
  EXPECT_EQ(console.CursorRow(), 1);
  EXPECT_EQ(console.Shape(), InsertCursor);
  EXPECT_EQ(console.AttrAt(2, 1), 0x0B);

  Restart();
  console.Type("lowpass\r");
  OpenWindow(ListArea);
  GotoXY(4, 3);
  Run();
  EXPECT_EQ(TheLadder.fileName, "lowpass.lad");
  EXPECT_EQ(Prompt(), PartsPrompt);
  EXPECT_EQ(CurrentWindow, ListArea);
  EXPECT_EQ(WhereX(), 4);
  EXPECT_EQ(WhereY(), 3);
}

TEST_F(FileDialogTest, EnterTakesTheOfferedNameWhichKeepsItsDirectoryAndForeignExtension) {
  fs::create_directory("filters");
  fs::create_directory("old.v1");
  MakeFile("FILTER.LAD");
  MakeFile("filter.v2.lad", "1 50 50 1E6\r\n");
  struct Case {
    const char* fileName;
    const char* offered;
  };
  // The offer loses ".lad" only where Enter would add the same ending again. "FILTER.LAD" would
  // come back in lower case, and "filter.v2" would pass as a name with an extension, so both are
  // offered whole. The dot in "old.v1/bp" belongs to the directory and does not count.
  const Case cases[] = {
      {"filters/bp.lad", "filters/bp"},
      {"FILTER.LAD", "FILTER.LAD"},
      {"lowpass.lad", "lowpass"},
      {"filter.v2.lad", "filter.v2.lad"},
      {"old.v1/bp.lad", "old.v1/bp"},
  };
  for (const Case& c : cases) {
    ScriptedConsole offering;
    SetConsole(&offering);
    ResetProgramState();
    TheLadder.fileName = c.fileName;
    // The first run stops at the untouched offer. The script then gets its Enter, and a second run
    // on the same console accepts the name.
    EXPECT_THROW(FileDialog(), ScriptEnd);
    EXPECT_EQ(Trimmed(offering.TextAt(1, 1, 50)), std::string(" FILENAME ") + c.offered);
    // The cursor stands at the start of the offer, not behind it as after typed letters.
    EXPECT_EQ(offering.CursorColumn(), 11);
    offering.Type(Key::Enter);
    FileDialog();
    EXPECT_EQ(TheLadder.fileName, c.fileName);
    SetConsole(&console);
  }
}

TEST_F(FileDialogTest, TheCommandLineNameIsOfferedAndEnterAcceptsIt) {
  // The directory must exist: a name in a missing one is unusable, like "missing/bp" in the next
  // test.
  fs::create_directory("filters");
  const std::string word = "filters/bandpass";
  CommandLineFileName(&word);
  console.Type(Key::Enter);
  Run();
  EXPECT_EQ(TheLadder.fileName, "filters/bandpass.lad");
  EXPECT_EQ(Title(), " FILENAME filters/bandpass");
}

// A name from the command line that cannot be used is shown in the entry with its error, as a
// typed one is; after Esc the entry starts as usual, and the error is not shown again.
TEST_F(FileDialogTest, AnUnusableCommandLineNameIsShownWithItsError) {
  const NamedPipeForTest pipe("pipe.lad");
  ASSERT_TRUE(pipe.Made());
  // Three ways to be unusable: a named pipe once ".lad" is added, a directory that does not exist,
  // and a blank within the name.
  for (const std::string word : {"pipe", "missing/bp", "my filter"}) {
    Restart();
    CommandLineFileName(&word);
    EXPECT_EQ(TheLadder.fileName, "") << word;
    Run(true);
    EXPECT_EQ(Title(), " FILENAME " + word);
    EXPECT_NE(console.RowText(25).find("File Name error, try again  .  Press ESC to continue."), std::string::npos)
        << word;

    Restart();
    CommandLineFileName(&word);
    // This Esc answers the error message, not the entry, so no question about leaving the program
    // follows and the name can be typed at once.
    console.Type(Key::Esc).Type("lowpass\r");
    Run();
    EXPECT_TRUE(console.ScriptUsedUp());
    EXPECT_EQ(TheLadder.fileName, "lowpass.lad");
    // No Restart here, since it would reset the program state in which a repeated error could
    // show. The typed b replaces the offered "lowpass" instead of being added to it.
    console.Type("b\r");
    Run();  // the error again would wait for Esc and run out of keys
    EXPECT_EQ(TheLadder.fileName, "b.lad");
  }
  EXPECT_FALSE(pipe.WasOpened());
}

TEST_F(FileDialogTest, ALongPathIsKeptWholeAndTheTitleShowsItsEnd) {
  fs::create_directories("projects/filters/lowpass-designs");
  const std::string path = "projects/filters/lowpass-designs/butterworth-5th-50-ohms.lad";
  ASSERT_EQ(path.size(), 60u);
  MakeFile(path, "0 50 50 1E6\r\n");
  const std::string offered = path.substr(0, path.size() - 4);
  const std::string word = path;
  CommandLineFileName(&word);
  EXPECT_EQ(TheLadder.fileName, path);
  Run(true);
  // The title has room for 39 characters, columns 11 to 49. Of the 56 offered, the last 39 are
  // seen.
  EXPECT_EQ(Title(), " FILENAME " + offered.substr(offered.size() - 39));
  EXPECT_EQ(console.CursorColumn(), 11);
  EXPECT_EQ(console.TextAt(51, 1, 7), std::string(7, ' '));  // up to the clock
  console.Type(Key::Enter);
  Run();
  EXPECT_EQ(TheLadder.fileName, path);

  Restart();
  console.Type(path);
  Run(true);
  EXPECT_EQ(Title(), " FILENAME " + path.substr(path.size() - 39));
  // Column 11 plus the 39 characters shown: the cursor stands right behind the visible end of the
  // typed path.
  EXPECT_EQ(console.CursorColumn(), 50);
  EXPECT_EQ(console.TextAt(51, 1, 7), std::string(7, ' '));  // up to the clock
  EXPECT_EQ(console.Beeps(), 0);
  Restart();
  console.Type(path + "\r");
  Run();
  EXPECT_EQ(TheLadder.fileName, path);
}

TEST_F(FileDialogTest, ALongDirectoryShowsItsEndInTheEntryAndTheListing) {
  const std::string deep = directory_ + "/projects/filters/lowpass-designs";
  fs::create_directories(deep);
  ASSERT_EQ(::chdir(deep.c_str()), 0);
  console.Type(Key::F8);
  Run(true);
  // " DIRECTORY " is one character longer than " FILENAME ", so the entry starts at column 12 and
  // shows 38 characters, again up to column 49.
  EXPECT_EQ(Title(), " DIRECTORY " + deep.substr(deep.size() - 38));
  EXPECT_EQ(console.CursorColumn(), 12);
  Restart();
  console.Type(Key::F3);
  Run(true);
  // It ends before the clock at column 58.
  const std::string header = " DIRECTORY of " + deep.substr(deep.size() - 32) + "/*.lad ";
  EXPECT_EQ(console.TextAt(5, 1, 53), header);
}

TEST_F(FileDialogTest, EnterWithNothingTypedAndNothingOfferedDoesNothing) {
  // Neither Enter makes the dialog return, as there is no name to return with, and neither counts
  // as a refused key, so there is no beep.
  console.Type("\r\r");
  Run(true);
  EXPECT_EQ(TheLadder.fileName, "");
  EXPECT_EQ(console.Beeps(), 0);
  console.Type("x\r");
  Run();
  EXPECT_EQ(TheLadder.fileName, "x.lad");
}

// Three runs of the same input, each going one key further: to the message, past it by Esc to the
// renewed offer, and by Enter to the old name.
TEST_F(FileDialogTest, AnUnusableNameIsReportedAndTheEntryStartsAgainWithTheOffer) {
  TheLadder.fileName = "old.lad";
  console.Type("missing/x\r");
  Run(true);
  EXPECT_NE(console.RowText(25).find("File Name error, try again  .  Press ESC to continue."),
            std::string::npos);
  Restart();
  TheLadder.fileName = "old.lad";
  console.Type("missing/x\r").Type(Key::Esc);
  Run(true);
  EXPECT_EQ(Prompt(), FilePrompt);
  EXPECT_EQ(Title(), " FILENAME old");
  Restart();
  TheLadder.fileName = "old.lad";
  console.Type("missing/x\r").Type(Key::Esc).Type(Key::Enter);
  Run();
  EXPECT_EQ(TheLadder.fileName, "old.lad");
  // The missing directory is reported, not created.
  EXPECT_FALSE(fs::exists("missing"));
}

TEST_F(FileDialogTest, EscAsksToLeaveAndNGoesOnWithTheEntry) {
  // The n answers the question that Esc raised; "ab" is still in the entry, and the c goes on
  // behind it.
  console.Type("ab").Type(Key::Esc).Type("n").Type("c\r");
  Run();
  EXPECT_EQ(TheLadder.fileName, "abc.lad");
}

TEST_F(FileDialogTest, EscAndYEndTheProgramInTheStartDirectory) {
  fs::create_directory("sub");
  // Leaving the program goes back to StartDirectory, so it has to be set before F8 moves the run
  // into "sub".
  StartDirectory = directory_;
  console.Type(Key::F8).Type("sub\r").Type(Key::Esc).Type("Y");
  // A try block instead of EXPECT_THROW, so that the exit code can be looked at too.
  try {
    FileDialog();
    FAIL() << "the dialog returned";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
  EXPECT_EQ(CurrentDirectory(), directory_);
  EXPECT_EQ(TheLadder.fileName, "");
}

TEST_F(FileDialogTest, ListingShowsTheLadFilesOfAnyCaseWithTheMarkOnTheFirst) {
  MakeFile("alpha.lad");
  MakeFile("BETA.LAD");
  MakeFile("gamma.txt");
  MakeFile(".hidden.lad");
  MakeFile("averyveryverylongname.lad");
  MakeFile("abcdefghijklmnopqrstuvwxyz0.lad");
  // A directory with the right ending is listed like a file; "gamma.txt" and the hidden file are
  // not.
  fs::create_directory("folder.lad");
  console.Type(Key::F3);
  Run(true);
  const std::string header = " DIRECTORY of " + directory_ + "/*.lad ";
  EXPECT_EQ(console.TextAt(5, 1, static_cast<int>(header.size())), header);
  EXPECT_EQ(console.CharAt(5 + static_cast<int>(header.size()), 1), 0xCD);
  EXPECT_EQ(console.TextAt(4, 23, 43),
            "\x1B\x18\x19\x1A \x11\xC4\xD9 - Select file.          Esc - exit");
  EXPECT_EQ(console.CharAt(1, 1), 0xC9);
  EXPECT_EQ(console.Shape(), HiddenCursor);
  std::vector<std::string> shown;
  // A name shows at most its last 8 characters, so "averyveryverylongname" reads "longname". Eight
  // places cover the whole first row, and a sixth name would make the comparison fail.
  for (int column = 3; column <= 73; column += 10) {
    if (console.CharAt(column, 4) != ' ') shown.push_back(Trimmed(console.TextAt(column, 4, 8)));
  }
  // Order does not matter here; TheListingIsSortedAndShowsNamesInTheScreensCharacters checks it.
  std::sort(shown.begin(), shown.end());
  // A long name shows its end.
  EXPECT_EQ(shown, (std::vector<std::string>{"BETA", "alpha", "folder", "longname", "tuvwxyz0"}));
  EXPECT_EQ(MarkedPlaces(), (std::vector<std::pair<int, int>>{{3, 4}}));
  EXPECT_EQ(console.AttrAt(13, 4), NameAttribute);
}

TEST_F(FileDialogTest, ANamedPipeOrADeviceIsRefusedAndNeverListed) {
  const NamedPipeForTest pipe("pipe.lad");
  ASSERT_TRUE(pipe.Made());
  // Opening a pipe that has no writer can block, and reading /dev/zero never ends, so such names
  // must be refused without being read.
  fs::create_symlink("/dev/zero", "zero.lad");
  MakeFile("plain.lad");
  for (const char* name : {"pipe\r", "zero\r"}) {
    Restart();
    console.Type(name);
    Run(true);
    EXPECT_NE(console.RowText(25).find("File Name error, try again  "), std::string::npos) << name;
  }
  Restart();
  console.Type(Key::F3);
  Run(true);
  EXPECT_EQ(Trimmed(console.TextAt(3, 4, 40)), "plain");
  EXPECT_FALSE(pipe.WasOpened());
}

TEST_F(FileDialogTest, ANameWithABlankIsNotListed) {
  // Taken, "my filter.lad" would be cut at its blank and open my.lad.
  MakeFile("my filter.lad");
  MakeFile("my.lad");
  console.Type(Key::F3);
  Run(true);
  EXPECT_EQ(Trimmed(console.TextAt(3, 4, 70)), "my");
}

TEST_F(FileDialogTest, TheListingIsSortedAndShowsNamesInTheScreensCharacters) {
  for (const char* name : {"gamma.lad", "Alpha.lad", "filtr\xC3\xA9.lad", "beta.LAD", "ab-c.lad",
                           "delta.lad", "ab.lad", "\xE2\x82\xAC" "uro.lad"}) {
    MakeFile(name);
  }
  console.Type(Key::F3);
  for (int i = 0; i < 4; ++i) console.Type(Key::Right);
  Run(true);
  // Case is ignored, and names are compared without their extension: with it, "ab-c.lad" would
  // come before "ab.lad", as '-' sorts before '.'. The two bytes of the accented letter become the
  // one screen character \x82, and the euro sign, which the screen lacks, becomes "?".
  const char* expected[] = {"ab", "ab-c", "Alpha", "beta", "delta", "filtr\x82", "gamma", "?uro"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(Trimmed(console.TextAt(3 + 10 * i, 4, 7)), expected[i]) << i;
  }
  EXPECT_EQ(MarkedPlaces(), (std::vector<std::pair<int, int>>{{43, 4}}));
  Restart();
  console.Type(Key::F3);
  // Five steps from name 1 reach name 6, the one with the accented letter.
  for (int i = 0; i < 5; ++i) console.Type(Key::Right);
  console.Type(Key::Enter);
  Run();
  // The name keeps the bytes of the directory entry; only its display is converted. Taking it from
  // the screen would give a file that does not exist.
  EXPECT_EQ(TheLadder.fileName, "filtr\xC3\xA9.lad");
  EXPECT_EQ(Title(), " FILENAME filtr\x82.lad");
}

TEST_F(FileDialogTest, AListedNameIsChosenWithTheExtensionItHas) {
  const std::pair<const char*, const char*> cases[] = {
      {"alpha.lad", "alpha.lad"}, {"BETA.LAD", "BETA.LAD"}, {"Mixed.Lad", "Mixed.Lad"}};
  for (const auto& [file, name] : cases) {
    MakeFile(file);
    ScriptedConsole choosing;
    choosing.Type(Key::F3).Type(Key::Enter);
    SetConsole(&choosing);
    ResetProgramState();
    // Gives the listing something to cover, so that the check at (1,2) can tell a restored screen
    // from an erased one.
    DrawFrame(MainFrame);
    FileDialog();
    EXPECT_EQ(TheLadder.fileName, name);
    EXPECT_EQ(choosing.CharAt(1, 2), 0xC9) << "the screen under the listing is back";
    EXPECT_EQ(choosing.CharAt(80, 1), ' ');
    SetConsole(&console);
    // The next listing must hold its own file alone, since Enter takes the first name.
    fs::remove(file);
  }
}

TEST_F(FileDialogTest, AnEmptyListingTakesOnlyEnterAndEscAndSelectsNothing) {
  MakeFile("notes.txt");
  console.Type(Key::F3).Type(Key::Down).Type(Key::Right);
  Run(true);
  EXPECT_EQ(console.TextAt(10, 15, 32), "No *.Lad files in this directory");
  EXPECT_EQ(console.AttrAt(10, 15), 0x8E);
  // One beep each for Down and Right: with no names there is nothing to move over.
  EXPECT_EQ(console.Beeps(), 2);
  EXPECT_TRUE(MarkedPlaces().empty());

  Restart();
  // Enter and Esc both close the empty listing and lead back to the name entry, where x is then
  // typed.
  console.Type(Key::F3).Type(Key::Enter).Type(Key::F3).Type(Key::Esc).Type("x\r");
  Run();
  EXPECT_EQ(TheLadder.fileName, "x.lad");
  EXPECT_EQ(console.CharAt(10, 15), ' ');
}

TEST_F(FileDialogTest, TheMarkMovesByNamesAndRowsWithinTheList) {
  for (int i = 0; i < 20; ++i) MakeFile("n" + std::to_string(i) + ".lad");
  struct Case {
    std::vector<KeyCode> keys;
    std::pair<int, int> mark;  // name 1 at (3,4), eight to a row, ten columns apart
  };
  const KeyCode L = Key::Left, R = Key::Right, U = Key::Up, D = Key::Down;
  // Down from name 13 would reach 21, which does not exist, so the mark goes to 20, the fourth on
  // row 6, column 33. Down on the last row does nothing, so 17 stays 17 and does not jump to 20.
  const Case cases[] = {
      {{L, U}, {3, 4}},                 // name 1 stays
      {{R, R, R, R, D}, {43, 5}},       // 5 -> 13
      {{R, R, R, R, D, D}, {33, 6}},    // 13 -> 20 (the last)
      {{D, D, D}, {3, 6}},              // 17 is on the last row
      {{R, R, R, R, D, D, L, L, L, D}, {3, 6}},
      {{D, D, R, R, R, R}, {33, 6}},    // not past the last
      {{D, U}, {3, 4}},                 // 9 -> 1
      {{R, U}, {13, 4}},                // 2 has no row above
  };
  for (const Case& c : cases) {
    ScriptedConsole moving;
    moving.Type(Key::F3);
    for (const KeyCode key : c.keys) moving.Type(key);
    SetConsole(&moving);
    ResetProgramState();
    EXPECT_THROW(FileDialog(), ScriptEnd);
    EXPECT_EQ(MarkedPlaces(moving), (std::vector<std::pair<int, int>>{c.mark})) << c.keys.size() << " keys";
    // A move that is stopped at an edge is silent, unlike an arrow key in an empty listing.
    EXPECT_EQ(moving.Beeps(), 0);
    EXPECT_EQ(moving.TextAt(43, 6, 8), "        ") << "twenty names: rows of 8, 8 and 4";
    SetConsole(&console);
  }
}

TEST_F(FileDialogTest, ALongListingScrollsByRowsToKeepTheMarkInSight) {
  // 200 names fill 25 rows of eight, six more than the panel can show.
  for (int i = 0; i < 200; ++i) MakeFile(std::to_string(1000 + i).insert(0, 1, 'f') + ".lad");
  auto listing = [this](int downs, int ups) {
    ScriptedConsole scrolling;
    scrolling.Type(Key::F3);
    for (int i = 0; i < downs; ++i) scrolling.Type(Key::Down);
    for (int i = 0; i < ups; ++i) scrolling.Type(Key::Up);
    SetConsole(&scrolling);
    ResetProgramState();
    EXPECT_THROW(FileDialog(), ScriptEnd);
    std::vector<std::string> rows;
    for (int row = 4; row <= 22; ++row) rows.push_back(scrolling.TextAt(3, row, 78));
    EXPECT_EQ(scrolling.Beeps(), 0);
    SetConsole(&console);
    return std::make_pair(rows, MarkedPlaces(scrolling));
  };
  using Places = std::vector<std::pair<int, int>>;
  const auto [top, topMark] = listing(0, 0);
  // 20 rows down from name 1 is name 20 * 8 + 1 = 161.
  const auto [scrolled, scrolledMark] = listing(20, 0);
  const auto [back, backMark] = listing(20, 20);
  // Name 161 is on list row 21: the panel starts two rows further down.
  EXPECT_EQ(std::vector<std::string>(top.begin() + 2, top.end()),
            std::vector<std::string>(scrolled.begin(), scrolled.end() - 2));
  // The comparison above leaves out the last two rows of the scrolled panel, so this makes sure
  // that the bottom one was filled.
  EXPECT_NE(Trimmed(scrolled[18]), "");
  EXPECT_EQ(scrolledMark, (Places{{3, 22}}));
  EXPECT_EQ(back, top);
  EXPECT_EQ(backMark, (Places{{3, 4}}));
  EXPECT_EQ(topMark, (Places{{3, 4}}));
}

TEST_F(FileDialogTest, TheMarkOfAScrolledListingChoosesTheNameItStandsOn) {
  for (int i = 0; i < 200; ++i) MakeFile(std::to_string(1000 + i).insert(0, 1, 'f') + ".lad");
  console.Type(Key::F3);
  // 24 rows down is name 193 on the last list row, and two steps right make it 195, in the third
  // place, column 23. The panel has then scrolled by six rows.
  for (int i = 0; i < 24; ++i) console.Type(Key::Down);
  console.Type(Key::Right).Type(Key::Right);
  Run(true);
  EXPECT_EQ(MarkedPlaces(), (std::vector<std::pair<int, int>>{{23, 22}}));
  // What the screen shows under the mark is the expected name for the second run, so a choice that
  // ignored the scrolling would be noticed.
  const std::string marked = console.TextAt(23, 22, 5);
  Restart();
  console.Type(Key::F3);
  for (int i = 0; i < 24; ++i) console.Type(Key::Down);
  console.Type(Key::Right).Type(Key::Right).Type(Key::Enter);
  Run();
  EXPECT_EQ(TheLadder.fileName, marked + ".lad");
}

TEST_F(FileDialogTest, F8ChangesTheDirectoryAndTheNameIsTakenThere) {
  fs::create_directories("sub/inner");
  TheLadder.fileName = "elsewhere/bp.lad";
  console.Type(Key::F8);
  Run(true);
  EXPECT_EQ(Prompt(), "Enter [Drive] Path              Esc-Quit.");
  EXPECT_EQ(Title(), " DIRECTORY " + directory_.substr(0, 27));
  EXPECT_EQ(console.CursorColumn(), 12);
  EXPECT_EQ(console.Shape(), InsertCursor);

  Restart();
  TheLadder.fileName = "elsewhere/bp.lad";
  console.Type(Key::F8).Type("sub\\inner\r");
  Run(true);
  EXPECT_EQ(CurrentDirectory(), directory_ + "/sub/inner");
  EXPECT_EQ(Prompt(), FilePrompt);
  // The directory part "elsewhere/" is gone from the offer: after the change the name counts in
  // the new directory.
  EXPECT_EQ(Title(), " FILENAME bp");

  Restart();
  // Restart leaves the current directory alone, and the run before ended in "sub/inner", where
  // "sub/inner" could not be found again.
  ASSERT_EQ(::chdir(directory_.c_str()), 0);
  TheLadder.fileName = "elsewhere/bp.lad";
  console.Type(Key::F8).Type("sub/inner\r").Type("x\r");
  Run();
  // After F8 the offer acts as text already typed, so x is added to "bp". In a fresh entry the
  // first letter would replace it.
  EXPECT_EQ(TheLadder.fileName, "bpx.lad");
  EXPECT_EQ(CurrentDirectory(), directory_ + "/sub/inner");
}

TEST_F(FileDialogTest, F8TakesTheParentDirectoryAndNamesWithDots) {
  fs::create_directories("v1.2/inner");
  ASSERT_EQ(::chdir("v1.2/inner"), 0);
  // Two dots in a row are refused in a file name but must pass here, as they name the parent
  // directory.
  console.Type(Key::F8).Type("..\r");
  Run(true);
  EXPECT_EQ(CurrentDirectory(), directory_ + "/v1.2");

  Restart();
  ASSERT_EQ(::chdir(directory_.c_str()), 0);
  console.Type(Key::F8).Type("v1.2/inner\r");
  Run(true);
  EXPECT_EQ(CurrentDirectory(), directory_ + "/v1.2/inner");
}

TEST_F(FileDialogTest, ADirectoryThatCannotBeEnteredIsReportedAndTheEntryStartsAgain) {
  console.Type(Key::F8).Type("nowhere\r");
  Run(true);
  EXPECT_NE(console.RowText(25).find("Directory not found.  Press ESC"), std::string::npos);
  Restart();
  console.Type(Key::F8).Type("nowhere\r").Type(Key::Esc);
  Run(true);
  EXPECT_EQ(Prompt(), "Enter [Drive] Path              Esc-Quit.");
  EXPECT_EQ(Title(), " DIRECTORY " + directory_.substr(0, 27));
  EXPECT_EQ(CurrentDirectory(), directory_);
  Restart();
  // The first Esc closes the message and the second leaves the directory entry for the name entry,
  // not the program. So the y is a file name and not an answer to a question.
  console.Type(Key::F8).Type("nowhere\r").Type(Key::Esc).Type(Key::Esc).Type("y\r");
  Run();
  EXPECT_EQ(CurrentDirectory(), directory_);
  EXPECT_EQ(TheLadder.fileName, "y.lad");
}

TEST_F(FileDialogTest, AListingOfADirectoryThatIsGoneSaysSoAndGivesTheScreenBack) {
  fs::create_directory("gone");
  ASSERT_EQ(::chdir("gone"), 0);
  // The process stays in a directory that no longer exists. The absolute path is needed, as a
  // relative one would be looked up inside it.
  fs::remove(directory_ + "/gone");
  console.Type(Key::F3);
  Run(true);
  EXPECT_NE(console.RowText(25).find("Directory not found.  Press ESC"), std::string::npos);
  Restart();
  console.Type(Key::F3).Type(Key::Esc);
  Run(true);
  EXPECT_EQ(console.CharAt(1, 1), ' ');
  EXPECT_EQ(console.CharAt(1, 24), ' ');
  EXPECT_EQ(Prompt(), FilePrompt);
}

TEST_F(FileDialogTest, RenameAsksBeforeTakingTheNameOfAnExistingFile) {
  MakeFile("old.lad", "kept");
  TheLadder.fileName = "mine.lad";
  console.Type("old\r");
  EXPECT_THROW(RenameFileDialog(), ScriptEnd);
  EXPECT_EQ(console.TextAt(10, 5, 39), "This File Name Exists,Continue? (Y/N)? ");
  EXPECT_EQ(console.AttrAt(10, 5), 0x4F);

  // In "old\rnfresh\r" the n declines the existing name and the dialog runs again for "fresh".
  // "new" does not exist, so no question comes, and an extra one would run out of keys.
  const std::pair<const char*, const char*> cases[] = {{"old\rnfresh\r", "fresh.lad"},
                                                       {"old\ry", "old.lad"},
                                                       {"new\r", "new.lad"}};
  for (const auto& [keys, name] : cases) {
    ScriptedConsole renaming;
    renaming.Type(keys);
    SetConsole(&renaming);
    ResetProgramState();
    TheLadder.fileName = "mine.lad";
    RenameFileDialog();
    EXPECT_EQ(TheLadder.fileName, name) << keys;
    EXPECT_TRUE(renaming.ScriptUsedUp()) << keys;
    SetConsole(&console);
  }
  // Even after Y the file keeps its bytes, and neither "fresh.lad" nor "new.lad" has been made:
  // the dialog settles the name and writes nothing.
  EXPECT_EQ(FileText("old.lad"), "kept");
  EXPECT_EQ(EntryCount(), 1u);
}

}  // namespace
}  // namespace lcnet
