/*
 * Drives the notes editor with scripted keys and checks the screen, the cursor, the beeps, the
 * printer bytes and the bytes in the notes file. A run ends either by Esc, which saves and
 * returns, or by ScriptEnd, thrown when the script is used up, which drops the text without saving
 * it. For that reason a later run in the same test types its keys again or loads the file afresh.
 * The ladder's file name selects the notes file, and the console and printer port are globals that
 * must be pointed at the objects of the running test.
 */
#include "screens/notes_editor.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <filesystem>
#include <string>
#include <vector>

#include "screens/file_test_fixture.h"
#include "model/ladder.h"
#include "screens/parts_display.h"
#include "platform/printer/test_printer_ports.h"
#include "ui/keyboard.h"
#include "ui/screen_state.h"
#include "ui/text_window.h"

namespace lcnet {
namespace {

namespace fs = std::filesystem;

// One key of a script: a typed text or a single key code.
struct Keys {
  // Both constructors are implicit so that one braced list can mix typed text and key codes. The
  // text is copied, so the c_str() of a temporary string may be passed.
  Keys(const char* text) : text(text) {}
  Keys(KeyCode key) : text(1, static_cast<char>(key)) {}
  std::string text;
};

// Gives each test a ladder name, from which the editor derives FILTER.DOC, and a printer that
// collects its bytes in memory.
class NotesEditorTest : public FileTest {
 protected:
  NotesEditorTest() {
    TheLadder.fileName = "FILTER.lad";
    SetPrinterPort(&printer);
  }
  ~NotesEditorTest() override {
    // The port is a global pointer; it is cleared before the printer member, or a test's own local
    // printer, could be reached through it after its end.
    SetPrinterPort(nullptr);
  }

  // Later runs of one test start on a console of their own.
  void Use(ScriptedConsole& next) {
    // Script, WindowRow and Cursor go through this pointer, so they follow the change; a direct
    // use of `console` still reads the first run's screen.
    active_ = &next;
    SetConsole(&next);
    ResetKeyboard();
  }
  void Script(const std::vector<Keys>& keys) {
    for (const Keys& k : keys) active_->Type(k.text);
  }
  // Runs the editor to the end of the script, where it waits for a key.
  void RunUntilWaiting(const std::vector<Keys>& keys) {
    Script(keys);
    // The exception unwinds the editor without its save on leaving, so the file changes in such a
    // run only through F2.
    EXPECT_THROW(NotesEditor(), ScriptEnd);
  }
  // The keys must end with an Esc that really leaves; otherwise ScriptEnd escapes and fails the
  // test.
  void RunToEnd(const std::vector<Keys>& keys) {
    Script(keys);
    NotesEditor();
  }
  // A window row of the editor (screen row one below), without the blanks at its end.
  // Both read the console in use.
  std::string WindowRow(int row) const {
    std::string text = active_->RowText(row + 1);
    // On a blank row find_last_not_of gives npos, and adding 1 wraps it to 0, so the result is an
    // empty string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  // The cursor in window coordinates.
  std::pair<int, int> Cursor() const { return {active_->CursorColumn(), active_->CursorRow() - 1}; }

  MemoryPrinterPort printer;

 private:
  ScriptedConsole* active_ = &console;
};

TEST_F(NotesEditorTest, OpensEmptyInInsertModeWithRuleIndicatorAndPrompt) {
  // Starts from the opposite mode, to show that the editor switches insert mode on whatever the
  // last visit left.
  InsertMode = false;
  RunUntilWaiting({});
  // The rule is one glyph short of the row width, so the 80th cell stays a blank in the window's
  // own colour.
  EXPECT_EQ(console.TextAt(1, 2, 80), std::string(79, '\xC4') + ' ');
  EXPECT_EQ(console.AttrAt(1, 2), 0x0E);
  EXPECT_EQ(console.AttrAt(80, 2), 0x1F);
  EXPECT_EQ(console.TextAt(71, 3, 7), "INSERT ");
  EXPECT_EQ(console.AttrAt(71, 3), 0x07);
  EXPECT_EQ(console.RowText(25).substr(0, NotesPrompt.size()), NotesPrompt);
  for (int row = 3; row <= 23; ++row) EXPECT_EQ(WindowRow(row), "") << row;
  EXPECT_EQ(console.AttrAt(40, 24), 0x1F);
  EXPECT_EQ(Cursor(), std::make_pair(1, 3));
  EXPECT_EQ(console.Shape(), InsertCursor);
  EXPECT_TRUE(InsertMode);
}

TEST_F(NotesEditorTest, InsertSwitchesBetweenInsertAndReplace) {
  RunUntilWaiting({"ab", Key::Ins});
  EXPECT_EQ(console.TextAt(71, 3, 7), "REPLACE");
  EXPECT_EQ(console.Shape(), ReplaceCursor);
  EXPECT_FALSE(InsertMode);
  EXPECT_EQ(Cursor(), std::make_pair(3, 3));

  // The first run's text went with its editor, so the second run types it again before pressing
  // Ins twice.
  ScriptedConsole back;
  Use(back);
  RunUntilWaiting({"ab", Key::Ins, Key::Ins});
  EXPECT_EQ(back.TextAt(71, 3, 7), "INSERT ");
  EXPECT_EQ(back.Shape(), InsertCursor);
}

TEST_F(NotesEditorTest, LoadsTheNotesFileAndGoesToTheEndOfItsLastRow) {
  // The 100 letters fill row 4 with 80 and row 5 with 20, the empty line is row 6, and the nine
  // characters of the last line on row 7 leave the cursor in column 10.
  MakeFile("FILTER.DOC", "Low-pass, 5 poles\r\n" + std::string(100, 'w') + "\r\n\r\nlast line");
  RunUntilWaiting({});
  EXPECT_EQ(console.ScreenDifference(LCNET_SOURCE_DIR "/src/screens/testdata/notes_loaded.txt"), "");
  EXPECT_EQ(Cursor(), std::make_pair(10, 7));
  EXPECT_EQ(LastTextRow, 7);
}

// Each case types its keys into an empty editor (or one loaded with `stored`), saves with F2
// and is looked at where it then waits.
struct EditCase {
  const char* name;
  const char* stored;  // nullptr: no notes file
  std::vector<Keys> keys;
  // The exact bytes F2 must write, line ends included.
  std::string saved;
  int column, row;  // the cursor afterwards, in window coordinates
};

const KeyCode Esc = Key::Esc, Enter = Key::Enter, Left = Key::Left, Right = Key::Right,
              Up = Key::Up, Down = Key::Down, Home = Key::Home, End = Key::End, Del = Key::Del,
              Back = Key::Backspace, CtrlY = Key::CtrlY, Ins = Key::Ins,
              CtrlHome = Key::CtrlHome, CtrlEnd = Key::CtrlEnd, CtrlLeft = Key::CtrlLeft,
              CtrlRight = Key::CtrlRight;

// Some results are less obvious. Backspace at a wrapped row first removes the b, then the 80th a
// from the row above, which leaves 79 and the cursor in column 80. Ctrl+Y on the last row takes no
// line end with it, so the CR LF before it stays. In replace mode X and Y overwrite ab, but Z
// meets the line end and is inserted in front of it.
TEST_F(NotesEditorTest, EditsTheTextAndSavesItsBytesExactly) {
  const std::string a80(80, 'a');
  const EditCase cases[] = {
      {"typing", nullptr, {"Abc xyz~"}, "Abc xyz~", 9, 3},
      {"enter ends a line with CR LF", nullptr, {"ab", Enter, "cd"}, "ab\r\ncd", 3, 4},
      {"a typed last line end is kept", nullptr, {"ab", Enter, Enter}, "ab\r\n\r\n", 1, 5},
      {"enter splits a line", nullptr, {"abcd", Left, Left, Enter}, "ab\r\ncd", 1, 4},
      {"insert in the middle", nullptr, {"abcd", Left, Left, "X"}, "abXcd", 4, 3},
      {"delete", nullptr, {"abcd", Home, Del}, "bcd", 1, 3},
      {"delete at a line end joins", nullptr, {"ab", Enter, "cd", Up, End, Del}, "abcd", 3, 3},
      {"backspace", nullptr, {"abcd", Back}, "abc", 4, 3},
      {"backspace at a line start joins", "ab\r\ncd", {Home, Back}, "abcd", 5, 3},
      {"backspace at position 1", "ab", {Home, Back}, "ab", 1, 3},
      {"backspace at a wrapped row", nullptr, {a80.c_str(), "b", Back, Back}, a80.substr(1), 80, 3},
      {"typing wraps at column 80", nullptr, {(a80 + "bcdef").c_str()}, a80 + "bcdef", 6, 4},
      {"ctrl+y removes the row and its line end", "one\r\ntwo\r\nthree", {Up, CtrlY}, "one\r\nthree", 4, 4},
      {"ctrl+y on the last row", "one\r\ntwo", {CtrlY}, "one\r\n", 1, 4},
      {"ctrl+y on a wrapped row", nullptr, {(a80 + "bc").c_str(), Up, CtrlY}, "bc", 3, 3},
      {"replace mode overwrites", "abcd", {Ins, Home, "XY"}, "XYcd", 3, 3},
      {"replace on a line end inserts before it", "ab\r\ncd", {Ins, CtrlHome, Home, "XYZ"}, "XYZ\r\ncd", 4, 3},
      {"replace at the end extends", "ab", {Ins, "cd"}, "abcd", 5, 3},
      {"replace mode enter still inserts", "abcd", {Ins, Left, Left, Enter}, "ab\r\ncd", 1, 4},
      {"ctrl+home keeps the column", "ab\r\ncdef\r\ng", {CtrlHome}, "ab\r\ncdef\r\ng", 2, 3},
      {"ctrl+end keeps the column", "ab\r\ncdef\r\ng", {CtrlHome, Right, CtrlEnd}, "ab\r\ncdef\r\ng", 2, 5},
      {"up and down keep the column", "abcdef\r\nxy", {Up, Down, Up, Up}, "abcdef\r\nxy", 3, 3},
      {"down stops at the row end", "abcdef\r\nxy", {Up, End, Down}, "abcdef\r\nxy", 3, 4},
      {"down on the last row does not move", "abcdef\r\nxy", {Home, Down}, "abcdef\r\nxy", 1, 4},
      {"right at the row end does not move", "abcdef\r\nxy", {Up, End, Right}, "abcdef\r\nxy", 7, 3},
      {"left stops at column 1", "ab", {Left, Left, Left}, "ab", 1, 3},
      {"ctrl+left to word starts", "one two three", {CtrlLeft, CtrlLeft, "X"}, "one Xtwo three", 6, 3},
      {"ctrl+right behind blanks", "one two three", {Home, CtrlRight, CtrlRight, CtrlRight}, "one two three", 14, 3},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A case without stored text must find no file, not the one saved by the case before.
    fs::remove("FILTER.DOC");
    ResetProgramState();
    // Set again because the reset above covers the program state, to which the ladder belongs.
    TheLadder.fileName = "FILTER.lad";
    if (c.stored != nullptr) MakeFile("FILTER.DOC", c.stored);
    ScriptedConsole run;
    SetConsole(&run);
    for (const Keys& k : c.keys) run.Type(k.text);
    // The script ends right after F2, so the bytes compared are those of this save and not of one
    // made on leaving.
    run.Type(Key::F2);
    EXPECT_THROW(NotesEditor(), ScriptEnd);
    EXPECT_EQ(FileText("FILTER.DOC"), c.saved);
    EXPECT_EQ(run.CursorColumn(), c.column);
    EXPECT_EQ(run.CursorRow() - 1, c.row);
    }
}

TEST_F(NotesEditorTest, TheScreenFollowsTheEdits) {
  MakeFile("FILTER.DOC", "one\r\ntwo\r\nthree\r\nfour");
  // Ctrl+Y removes "two" and leaves the cursor on "three"; Enter at its end opens row 5 for "new"
  // and pushes "four" to row 6. Two Ups lead back to "one", where Backspace takes the e.
  RunUntilWaiting({CtrlHome, Down, CtrlY, End, Enter, "new", Up, Up, End, Back});
  EXPECT_EQ(WindowRow(3), "on");
  EXPECT_EQ(WindowRow(4), "three");
  EXPECT_EQ(WindowRow(5), "new");
  EXPECT_EQ(WindowRow(6), "four");
  EXPECT_EQ(WindowRow(7), "");
  EXPECT_EQ(Cursor(), std::make_pair(3, 3));
  EXPECT_EQ(LastTextRow, 6);
  EXPECT_EQ(console.Beeps(), 0);
}

TEST_F(NotesEditorTest, EnterMovesTheTextAfterTheCursorToTheNewRowOnly) {
  struct Case {
    std::vector<Keys> keys;
    std::vector<std::string> rows;  // window rows 3 on
  };
  // In the first case two word steps left put the cursor before "brown", so the blank in front of
  // it stays on the upper row, where the trimming below hides it. The empty last entry of each
  // list checks that nothing stale is left under the text.
  const Case cases[] = {
      {{"The quick brown fox", CtrlLeft, CtrlLeft, Enter}, {"The quick", "brown fox", ""}},
      {{"abc", Home, Enter}, {"", "abc", ""}},
      {{"ab", Enter, "cd", Up, Home, Right, Enter}, {"a", "b", "cd", ""}},
  };
  for (const Case& c : cases) {
    ScriptedConsole run;
    Use(run);
    ResetNotesEditorState();
    RunUntilWaiting(c.keys);
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      // Index 0 is window row 3, which is screen row 4.
      std::string text = run.RowText(static_cast<int>(i) + 4);
      EXPECT_EQ(text.substr(0, text.find_last_not_of(' ') + 1), c.rows[i]) << i;
    }
  }
}

TEST_F(NotesEditorTest, ANotesFileWithLineFeedsAloneShowsItsLinesAndIsSavedWithCrLf) {
  MakeFile("FILTER.DOC", "one\ntwo\nthree");
  // This run only looks: it ends without saving, so the next one still loads the bare line feeds.
  RunUntilWaiting({});
  EXPECT_EQ(WindowRow(3), "one");
  EXPECT_EQ(WindowRow(4), "two");
  EXPECT_EQ(WindowRow(5), "three");
  EXPECT_EQ(Cursor(), std::make_pair(6, 5));
  ScriptedConsole leaving;
  Use(leaving);
  // Esc writes the text even though nothing was edited, which is how the CR LF form reaches the
  // file.
  RunToEnd({Esc});
  EXPECT_EQ(FileText("FILTER.DOC"), "one\r\ntwo\r\nthree");
}

TEST_F(NotesEditorTest, JoiningLinesMovesTheRowsBelowUp) {
  MakeFile("FILTER.DOC", "ab\r\ncd\r\nef\r\ngh");
  RunUntilWaiting({CtrlHome, Down, Home, Back});
  EXPECT_EQ(WindowRow(3), "abcd");
  EXPECT_EQ(WindowRow(4), "ef");
  EXPECT_EQ(WindowRow(5), "gh");
  EXPECT_EQ(WindowRow(6), "");
  // After a join the cursor goes to the end of the joined row, column 5, and not to the seam at
  // column 3.
  EXPECT_EQ(Cursor(), std::make_pair(5, 3));
  EXPECT_EQ(LastTextRow, 5);
}

TEST_F(NotesEditorTest, TypingUpToColumn75Beeps) {
  // The beep belongs to the arrival on column 75, which is the 74th character. With 73 the cursor
  // stops in column 74; with 76 it passes column 75 once.
  RunUntilWaiting({std::string(73, 'x').c_str()});
  EXPECT_EQ(console.Beeps(), 0);
  ScriptedConsole more;
  Use(more);
  RunUntilWaiting({std::string(76, 'x').c_str()});
  EXPECT_EQ(more.Beeps(), 1);
  EXPECT_EQ(more.CursorColumn(), 77);
}

TEST_F(NotesEditorTest, TypingStopsSilentlyFromPosition1600) {
  const std::string stored(1598, 'x');
  MakeFile("FILTER.DOC", stored);
  // Loading leaves the cursor at position 1599. The a goes in there, and the b meets position
  // 1600, where typing is refused without a beep although the buffer still has room.
  RunToEnd({"ab", Esc});
  EXPECT_EQ(FileText("FILTER.DOC"), stored + "a");
  EXPECT_EQ(console.Beeps(), 0);
}

TEST_F(NotesEditorTest, TypingGoesOnBelowTheWindowsLastRowAndTheWindowFollowsTheCursor) {
  // Starting on row 3, 21 Enters lead to text row 24, one below the window. The 80 letters fill
  // that row and wrap the cursor to row 25, so the window then begins at text row 5 and shows the
  // letters on window row 22.
  std::vector<Keys> keys(21, Keys(Enter));
  keys.push_back(std::string(80, 'y').c_str());
  RunUntilWaiting(keys);
  EXPECT_EQ(console.Beeps(), 1);  // column 75 only
  EXPECT_EQ(console.TextAt(1, 2, 3), "\xC4\xC4\xC4");  // the rule stays where it is
  EXPECT_EQ(WindowRow(21), "");
  EXPECT_EQ(WindowRow(22), std::string(80, 'y'));
  EXPECT_EQ(WindowRow(23), "");
  EXPECT_EQ(Cursor(), std::make_pair(1, 23));
  EXPECT_EQ(LastTextRow, 23);

  ScriptedConsole back;
  Use(back);
  std::vector<Keys> again(keys);
  again.push_back(CtrlHome);
  RunUntilWaiting(again);
  EXPECT_EQ(Cursor(), std::make_pair(1, 3));
  // With the window back at the top it shows text rows 3 to 23, which are empty lines; the letters
  // on row 24 are just out of sight.
  for (int row = 3; row <= 23; ++row) EXPECT_EQ(back.RowText(row + 1), std::string(80, ' ')) << row;

  ScriptedConsole leaving;
  Use(leaving);
  // Ctrl+End scrolls down again before the save, and the file must hold the rows that were out of
  // sight too.
  again.push_back(CtrlEnd);
  again.push_back(Esc);
  RunToEnd(again);
  EXPECT_EQ(leaving.Beeps(), 1);
  std::string expected;
  for (int i = 0; i < 21; ++i) expected += "\r\n";
  EXPECT_EQ(FileText("FILTER.DOC"), expected + std::string(80, 'y'));
}

TEST_F(NotesEditorTest, TypingStopsWithABeepWhenTheBufferIsFull) {
  std::string stored;
  for (int line = 0; line < 20; ++line) stored += std::string(70, 'x') + "\r\n";
  stored += std::string(75, 'z');  // 1515 characters on 21 rows
  MakeFile("FILTER.DOC", stored);
  std::vector<Keys> keys{CtrlHome, Home};
  int typed = 0;
  // The 1515 stored characters leave room for 165 in a buffer of 1680, and the loop types 166.
  // Nine a row lengthen a line from 70 to 79, so nothing wraps, and typing from column 1 stays far
  // from column 75. The one beep expected below can therefore come only from the full buffer.
  for (int line = 0; line < 20 && typed <= 165; ++line) {
    for (int i = 0; i < 9 && typed <= 165; ++i, ++typed) keys.push_back("+");
    keys.push_back(Down);
    keys.push_back(Home);
  }
  keys.push_back(Esc);
  RunToEnd(keys);
  const std::string saved = FileText("FILTER.DOC");
  EXPECT_EQ(saved.size(), 1680u);
  EXPECT_EQ(console.Beeps(), 1);  // the 166th character has no room
}

TEST_F(NotesEditorTest, ANotesFileLongerThanTheWindowOpensAtItsEndAndScrollsOverItAll) {
  std::string stored;
  for (int line = 1; line <= 30; ++line) stored += "line " + std::to_string(line) + "\r\n";
  MakeFile("FILTER.DOC", stored);
  RunUntilWaiting({"x"});
  EXPECT_EQ(console.Beeps(), 0);
  EXPECT_EQ(WindowRow(3), "line 11");
  EXPECT_EQ(WindowRow(22), "line 30");
  EXPECT_EQ(WindowRow(23), "x");
  EXPECT_EQ(Cursor(), std::make_pair(2, 23));
  EXPECT_EQ(LastTextRow, 23);

  const std::vector<Keys> top{"x", CtrlHome};
  ScriptedConsole atTop;
  Use(atTop);
  RunUntilWaiting(top);
  EXPECT_EQ(WindowRow(3), "line 1");
  EXPECT_EQ(WindowRow(23), "line 21");
  EXPECT_EQ(Cursor(), std::make_pair(2, 3));

  std::vector<Keys> down(top);
  for (int i = 0; i < 22; ++i) down.push_back(Down);
  ScriptedConsole scrolled;
  Use(scrolled);
  RunUntilWaiting(down);
  EXPECT_EQ(WindowRow(3), "line 3");
  EXPECT_EQ(WindowRow(23), "line 23");
  EXPECT_EQ(Cursor(), std::make_pair(2, 23));

  std::vector<Keys> up(down);
  // The cursor climbs through the window first, and scrolling starts only when it would pass the
  // top row.
  for (int i = 0; i < 22; ++i) up.push_back(Up);
  up.push_back(CtrlY);
  ScriptedConsole back;
  Use(back);
  RunUntilWaiting(up);
  EXPECT_EQ(WindowRow(3), "line 2");
  EXPECT_EQ(WindowRow(23), "line 22");
  EXPECT_EQ(Cursor(), std::make_pair(2, 3));

  ScriptedConsole leaving;
  Use(leaving);
  up.push_back(Esc);
  RunToEnd(up);
  EXPECT_EQ(FileText("FILTER.DOC"), stored.substr(std::string("line 1\r\n").size()) + "x");
}

TEST_F(NotesEditorTest, ANotesFileLongerThanTheEditorHoldsLosesNothingOnLeaving) {
  std::string stored;
  for (int line = 1; stored.size() < 2300; ++line) stored += "row " + std::to_string(line) + " of the notes\r\n";
  MakeFile("FILTER.DOC", stored);
  // What does not fit into the buffer is kept aside at loading and written after the text, so a
  // visit without edits must give back the same bytes.
  RunToEnd({Esc});
  EXPECT_EQ(FileText("FILTER.DOC"), stored);

  ScriptedConsole editing;
  Use(editing);
  // An insertion at the top must push the loaded text along without damaging the join to the part
  // kept aside.
  RunToEnd({CtrlHome, Home, "New ", Esc});
  EXPECT_EQ(FileText("FILTER.DOC"), "New " + stored);
}

TEST_F(NotesEditorTest, EscSavesAndRestoresThePartsWindowScreen) {
  DrawPartsFrame();
  OpenWindow(WideArea);
  WriteAt("parts", 5, 20, 10);
  // Differs from the shape the editor opens with, so an omitted restore would show.
  SetCursorShape(ReplaceCursor);
  GotoXY(7, 4);
  const ScreenImage before = console.Cells();
  RunToEnd({"Notes of", Enter, "the filter", Ins, Esc});
  EXPECT_EQ(FileText("FILTER.DOC"), "Notes of\r\nthe filter");
  EXPECT_TRUE(console.Cells() == before);
  // GotoXY(7, 4) counted inside WideArea, whose corner is at column 2, row 5; that makes screen
  // column 8, row 8.
  EXPECT_EQ(console.CursorColumn(), 8);
  EXPECT_EQ(console.CursorRow(), 8);
  EXPECT_EQ(console.Shape(), ReplaceCursor);
  EXPECT_EQ(CurrentWindow, WideArea);
  EXPECT_FALSE(InsertMode);  // left as the user set it
}

TEST_F(NotesEditorTest, LeavingWithoutTextWritesNothingUnlessAFileIsThere) {
  // Ctrl+Y leaves an empty text, and no file was read or written in this visit, so the save on
  // leaving has nothing to do.
  RunToEnd({"abc", CtrlY, Esc});
  EXPECT_EQ(EntryCount(), 0u);

  MakeFile("FILTER.DOC", "old notes");
  ScriptedConsole emptying;
  Use(emptying);
  // Here the file was read at opening, so the empty text must replace its content.
  RunToEnd({CtrlY, Esc});
  EXPECT_EQ(FileText("FILTER.DOC"), "");
}

TEST_F(NotesEditorTest, F2SavesAtOnceAndTextRemovedAfterwardsIsRemovedFromTheFile) {
  RunUntilWaiting({"abc", Key::F2});
  EXPECT_EQ(FileText("FILTER.DOC"), "abc");

  // The file must be gone before the second run, so that F2 inside that run is what marks it as
  // existing and lets the empty text overwrite it.
  fs::remove("FILTER.DOC");
  ScriptedConsole again;
  Use(again);
  RunToEnd({"abc", Key::F2, CtrlY, Esc});
  EXPECT_EQ(FileText("FILTER.DOC"), "");
}

TEST_F(NotesEditorTest, ASaveThatCannotBeCreatedShowsTheMessageAndKeepsTheText) {
  fs::create_directory("FOLDER.DOC");  // a directory cannot take the notes
  TheLadder.fileName = "FOLDER.lad";
  RunUntilWaiting({"typed", Key::F2});
  EXPECT_NE(console.RowText(25).find(" Disk writing error .  Press ESC to continue."), std::string::npos)
      << console.RowText(25);

  ScriptedConsole after;
  Use(after);
  // The Esc answers the message and does not reach the editor, which then takes the exclamation
  // mark as text.
  RunUntilWaiting({"typed", Key::F2, Esc, "!"});
  EXPECT_EQ(after.RowText(25).substr(0, NotesPrompt.size()), NotesPrompt);
  EXPECT_EQ(after.TextAt(1, 4, 7), "typed! ");
  EXPECT_EQ(after.CursorColumn(), 7);
  EXPECT_EQ(after.CursorRow(), 4);
  EXPECT_TRUE(fs::is_directory("FOLDER.DOC"));
  // The directory is still the sole entry: the failed save left no file of its own beside it.
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(NotesEditorTest, AWriteThatFailsShowsTheDiskFileErrorAndKeepsTheStoredFile) {
  MakeFile("FILTER.DOC", "old");
  // Files may grow to 4 bytes only: writing the notes fails after the save was opened.
  rlimit kept{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &kept), 0);
  // Exceeding the file size limit raises SIGXFSZ, which ends the process by default. With the
  // signal ignored, the write returns an error instead and the editor can report it.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = kept;
  // Lowers the soft limit alone; the hard limit stays, so the old value can be set again
  // afterwards.
  small.rlim_cur = 4;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  RunUntilWaiting({" and new", Key::F2});
  ::setrlimit(RLIMIT_FSIZE, &kept);
  // The limit is lifted before the handler comes back, so no write in between can raise the signal
  // with its default effect.
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_NE(console.RowText(25).find("Disk File Error.  Press ESC to continue."), std::string::npos)
      << console.RowText(25);
  // A failed write must not touch the notes stored earlier, nor leave a second file behind.
  EXPECT_EQ(FileText("FILTER.DOC"), "old");
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(NotesEditorTest, AFailedSaveOnLeavingKeepsTheEditorOpenOnce) {
  TheLadder.fileName = "missing/FILTER.lad";
  // Esc: the save fails, the message waits for Esc, the editor stays; typing goes on; Esc
  // fails again and the next Esc straight after it leaves.
  RunUntilWaiting({"abc", Esc, Esc, "d", Esc, Esc});
  EXPECT_EQ(console.TextAt(1, 4, 5), "abcd ");
  EXPECT_EQ(console.CursorColumn(), 5);

  ScriptedConsole leaving;
  Use(leaving);
  // The four Escs work in pairs: the first of each pair tries to save, the second closes the
  // message. The second failure follows directly on the first, so the editor leaves and the text
  // is given up.
  RunToEnd({"abc", Esc, Esc, Esc, Esc});
  EXPECT_TRUE(leaving.ScriptUsedUp());
  EXPECT_FALSE(fs::exists("missing"));
}

TEST_F(NotesEditorTest, F6PrintsTheTextThenCrAndALineEnd) {
  RunUntilWaiting({"ab", Enter, "cd", Key::F6});
  EXPECT_EQ(printer.Bytes(), "ab\r\ncd\r\r\n");
  EXPECT_EQ(Cursor(), std::make_pair(3, 4));
}

TEST_F(NotesEditorTest, F6AsksWhileThePrinterIsNotReady) {
  printer.SetReady(false);
  RunUntilWaiting({"ab", Key::F6});
  EXPECT_EQ(console.TextAt(10, 6, 36), "Printer not Ready, Continue  (Y/N)? ");

  ScriptedConsole answering;
  Use(answering);
  // After y the printer is still not ready, so the question comes again; n then drops the printout
  // and returns to the text.
  RunUntilWaiting({"ab", Key::F6, "y", "n"});
  EXPECT_EQ(printer.Bytes(), "");
  EXPECT_EQ(answering.TextAt(10, 6, 7), "       ");  // the question is gone
  EXPECT_EQ(answering.CursorColumn(), 3);
}

TEST_F(NotesEditorTest, F6GivesUpAPrinterThatStopsTakingTheTextAtEscAndN) {
  PrinterGoingBusy stalled(0, -1);
  SetPrinterPort(&stalled);
  // The first Esc interrupts the wait for the printer and brings up the question, y resumes the
  // wait, and the second Esc brings the question back, where the script ends.
  RunUntilWaiting({"ab", Key::F6, Esc, "y", Esc});
  EXPECT_EQ(console.TextAt(10, 6, 36), "Printer not Ready, Continue  (Y/N)? ");

  ScriptedConsole answering;
  Use(answering);
  RunUntilWaiting({"ab", Key::F6, Esc, "n", "c"});
  EXPECT_TRUE(answering.ScriptUsedUp());
  // No byte may be pushed to a busy printer, whether the user waits on or gives up.
  EXPECT_FALSE(stalled.WrittenWhileBusy());
  EXPECT_EQ(stalled.Bytes(), "");
  EXPECT_EQ(WindowRow(3), "abc");  // the editor goes on
}

// A printer file on a full disk takes nothing: the printout says so with the not-ready question,
// Y tries again and N gives up; once there is room, Y prints the whole text.
TEST_F(NotesEditorTest, F6AsksWhenAWriteFailsAndYTriesAgain) {
  PrinterFailingWrites full(-1);
  SetPrinterPort(&full);
  RunUntilWaiting({"ab", Key::F6, "y"});
  EXPECT_EQ(console.TextAt(10, 6, 36), "Printer not Ready, Continue  (Y/N)? ");

  ScriptedConsole answering;
  Use(answering);
  RunUntilWaiting({"ab", Key::F6, "y", "n", "c"});
  EXPECT_TRUE(answering.ScriptUsedUp());
  // Both runs share this printer: F6 and y fail once each in the first, and once each again in the
  // second.
  EXPECT_EQ(full.FailedWrites(), 4);
  EXPECT_EQ(full.Bytes(), "");
  EXPECT_EQ(WindowRow(3), "abc");

  // This printer fails its first write and then accepts, so the y must print the text from its
  // beginning.
  PrinterFailingWrites emptied(1);
  SetPrinterPort(&emptied);
  ScriptedConsole retrying;
  Use(retrying);
  RunUntilWaiting({"ab", Key::F6, "y"});
  EXPECT_EQ(emptied.Bytes(), "ab\r\r\n");
}

TEST_F(NotesEditorTest, F1ShowsTheHelpBoxUntilEsc) {
  RunUntilWaiting({"notes", Key::F1});
  EXPECT_EQ(console.ScreenDifference(LCNET_SOURCE_DIR "/src/screens/testdata/notes_help.txt"), "");
  EXPECT_EQ(console.AttrAt(20, 10), 0x70);

  ScriptedConsole closing;
  Use(closing);
  // The help box swallows the q and Enter; if either reached the notes, the row checked below
  // would not read "notes!".
  RunUntilWaiting({"notes", Key::F1, "q", Enter, Esc, "!"});
  EXPECT_EQ(closing.TextAt(1, 4, 7), "notes! ");
  // These cells lay under the box and must be blank again once it has closed.
  EXPECT_EQ(closing.TextAt(10, 4, 5), "     ");
}

}  // namespace
}  // namespace lcnet
