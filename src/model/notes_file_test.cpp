/*
 * Checks the notes text on its whole way: the name derived from the ladder file, the buffer's
 * positions and limits, loading, saving and printing. The FileTest cases store a file with
 * MakeFile, load it with LoadNotes or write it through a SaveFile that has to be opened first, and
 * compare texts and stored bytes. The NotesBytesTest case runs ParseNotes and NotesFileBytes on
 * strings alone. The unread bytes join loading to saving: a save must be handed them again, or the
 * end of a long file is lost.
 */
#include "model/notes_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "model/named_pipe_test_support.h"
#include "screens/file_test_fixture.h"
#include "screens/stored_files.h"

namespace lcnet {
namespace {

namespace fs = std::filesystem;

// The dot that counts is the last one after the last slash: ../a.b/c.d/LOW has none there, so DOC
// is appended. FILTER.DOC gets a second extension because a plain replacement would name the
// ladder itself.
TEST(NotesFileNameTest, ReplacesTheLadderNamesLastExtensionWithDoc) {
  const struct {
    const char* ladder;
    const char* notes;
  } cases[] = {
      {"FILTER.lad", "FILTER.DOC"},
      {"FILTER.LAD", "FILTER.DOC"},
      {"FILTER", "FILTER.DOC"},
      {"A.B.C", "A.B.DOC"},
      {"filter.v2.lad", "filter.v2.DOC"},
      {"SUB/FILTER.lad", "SUB/FILTER.DOC"},
      {"my.dir/FILTER.lad", "my.dir/FILTER.DOC"},
      {"../a.b/c.d/LOW", "../a.b/c.d/LOW.DOC"},
      {"./BAND.X.lad", "./BAND.X.DOC"},
      // Not cut to 27 characters: the name would otherwise become the ladder's own.
      {"ABCDEFGHIJKLMNOPQRSTUVWXY.D", "ABCDEFGHIJKLMNOPQRSTUVWXY.DOC"},
      // Never the ladder file itself.
      {"FILTER.DOC", "FILTER.DOC.DOC"},
      {"FILTER.doc", "FILTER.DOC"},
  };
  for (const auto& c : cases) EXPECT_EQ(NotesFileName(c.ladder), c.notes) << c.ladder;
}

TEST(NotesBufferTest, PositionsCountFromOneAndReadZeroPastTheText) {
  NotesBuffer buffer;
  buffer.Assign("ab\r\ncd");
  EXPECT_EQ(buffer.At(1), 'a');
  EXPECT_EQ(buffer.At(3), '\r');
  EXPECT_EQ(buffer.At(6), 'd');
  EXPECT_EQ(buffer.At(7), '\0');
  // Position 0 has its own check because At reads index position - 1, which would lie before the
  // text.
  EXPECT_EQ(buffer.At(0), '\0');

  EXPECT_TRUE(buffer.Insert(3, 'X'));
  EXPECT_TRUE(buffer.Put(1, 'A'));
  // The insertion made the text 7 characters long, so 8 is the one position where Put may extend
  // it. Position 10 would then leave a gap at 9 and is refused.
  EXPECT_TRUE(buffer.Put(8, '!'));  // one past the end extends the text
  EXPECT_FALSE(buffer.Put(10, '?'));
  EXPECT_EQ(buffer.Text(), "AbX\r\ncd!");
  buffer.Erase(4, 2);
  buffer.Erase(6, 5);  // the end of the text limits the count
  EXPECT_EQ(buffer.Text(), "AbXcd");
}

// With 1679 of 1680 characters used, one insertion fits. After it, Put at position 1681 fails too,
// since Put at the end goes through Insert and its room check.
TEST(NotesBufferTest, KeepsRoomForTheEndMarkOfTheText) {
  NotesBuffer buffer;
  buffer.Assign(std::string(NotesBuffer::MaxLength - 1, 'x'));
  EXPECT_TRUE(buffer.HasRoomFor(1));
  EXPECT_FALSE(buffer.HasRoomFor(2));
  EXPECT_TRUE(buffer.Insert(1, 'y'));
  EXPECT_FALSE(buffer.Insert(1, 'z'));
  EXPECT_FALSE(buffer.Put(NotesBuffer::MaxLength + 1, 'z'));
  EXPECT_EQ(buffer.Length(), 1680);
  EXPECT_EQ(buffer.At(1), 'y');

  // Unlike Insert, Assign does not refuse a text that is too long but cuts it to 1680 characters.
  buffer.Assign(std::string(2000, 'w'));
  EXPECT_EQ(buffer.Length(), 1680);
  buffer.Assign(std::string("ab\0cd", 5));
  EXPECT_EQ(buffer.Text(), "ab");
}

using NotesFileTest = FileTest;

TEST_F(NotesFileTest, LoadsCrLfLinesExactly) {
  MakeFile("F.DOC", "first line\r\nsecond\r\n\r\nlast");
  NotesBuffer buffer;
  ASSERT_TRUE(LoadNotes("F.DOC", buffer));
  EXPECT_EQ(buffer.Text(), "first line\r\nsecond\r\n\r\nlast");
}

TEST_F(NotesFileTest, LineEndsOfLineFeedAloneBecomeCrLf) {
  // The LF of the empty line follows another LF, not a CR, so it gets a CR of its own; the one
  // after "second" already has its CR and stays as it is.
  MakeFile("LF.DOC", "first\nsecond\r\n\nlast\n");
  NotesBuffer buffer;
  ASSERT_TRUE(LoadNotes("LF.DOC", buffer));
  EXPECT_EQ(buffer.Text(), "first\r\nsecond\r\n\r\nlast\r\n");

  std::string bytes;
  for (int i = 0; bytes.size() < 1700; ++i) bytes += "row " + std::to_string(i) + "\n";
  MakeFile("LONG.DOC", bytes);
  ASSERT_TRUE(LoadNotes("LONG.DOC", buffer));
  // The limit counts converted characters: the 1600 come from 1410 bytes of the file, as 190 lines
  // each gained a CR.
  EXPECT_EQ(buffer.Length(), 1600);
  EXPECT_EQ(buffer.Text().substr(0, 14), "row 0\r\nrow 1\r\n");
}

TEST_F(NotesFileTest, LoadsAtMost1600Characters) {
  std::string bytes;
  for (int i = 0; bytes.size() < 2000; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  MakeFile("LONG.DOC", bytes);
  NotesBuffer buffer;
  ASSERT_TRUE(LoadNotes("LONG.DOC", buffer));
  EXPECT_EQ(buffer.Text(), bytes.substr(0, 1600));
}

TEST_F(NotesFileTest, AMissingFileLoadsNothing) {
  NotesBuffer buffer;
  // The buffer starts filled, so the test also shows that a failed load empties it instead of
  // leaving the previous notes.
  buffer.Assign("left over");
  EXPECT_FALSE(LoadNotes("NONE.DOC", buffer));
  EXPECT_TRUE(buffer.Empty());
}

TEST_F(NotesFileTest, ANamedPipeIsNeverOpened) {
  const NamedPipeForTest pipe("P.DOC");
  // Without this check a pipe that was never created would pass as well, because a missing file
  // also fails to load.
  ASSERT_TRUE(pipe.Made());
  NotesBuffer buffer;
  EXPECT_FALSE(LoadNotes("P.DOC", buffer));
  EXPECT_FALSE(pipe.WasOpened());
}

TEST_F(NotesFileTest, AZeroByteEndsTheText) {
  MakeFile("Z.DOC", std::string("kept\0dropped", 12));
  NotesBuffer buffer;
  ASSERT_TRUE(LoadNotes("Z.DOC", buffer));
  EXPECT_EQ(buffer.Text(), "kept");
}

TEST_F(NotesFileTest, WritesTheTextExactlyOverTheStoredFile) {
  // The stored text is longer than the new one, so a save that wrote over it without shortening
  // the file would leave a tail behind.
  MakeFile("F.DOC", "an older and longer text\r\n");
  ::chmod("F.DOC", 0640);
  NotesBuffer buffer;
  buffer.Assign("one\r\ntwo");
  SaveFile file;
  ASSERT_TRUE(file.Open("F.DOC"));
  ASSERT_TRUE(WriteNotes(file, buffer));
  EXPECT_EQ(FileText("F.DOC"), "one\r\ntwo");
  // The mode 0640 given to the old file must still be there after its content has been replaced.
  EXPECT_EQ(fs::status("F.DOC").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(EntryCount(), 1u);

  buffer.Clear();
  SaveFile emptied;
  ASSERT_TRUE(emptied.Open("F.DOC"));
  ASSERT_TRUE(WriteNotes(emptied, buffer));
  EXPECT_EQ(FileText("F.DOC"), "");
}

TEST_F(NotesFileTest, WhatTheTextCannotHoldIsKeptAndWrittenBackAfterIt) {
  std::string crLf, lineFeeds;
  for (int i = 0; crLf.size() < 2000; ++i) crLf += "line " + std::to_string(i) + "\r\n";
  while (lineFeeds.size() < 1599) lineFeeds += 'a';
  lineFeeds += "\nafter the limit\n";  // its CR fills the text, its LF is left over
  // The length 15 takes in the literal's own closing 0, so the unread part holds two 0 bytes and
  // must keep both.
  const std::string withZero = std::string("shown\0hidden\r\n", 15);
  struct Case {
    std::string stored, text, unread;
  };
  for (const Case& c : {Case{crLf, crLf.substr(0, 1600), crLf.substr(1600)},
                        Case{lineFeeds, lineFeeds.substr(0, 1599) + "\r", lineFeeds.substr(1599)},
                        Case{withZero, "shown", withZero.substr(5)},
                        Case{"short\r\n", "short\r\n", ""}}) {
    MakeFile("K.DOC", c.stored);
    NotesBuffer buffer;
    std::string unread;
    ASSERT_TRUE(LoadNotes("K.DOC", buffer, unread));
    EXPECT_EQ(buffer.Text(), c.text);
    EXPECT_EQ(unread, c.unread);
    SaveFile file;
    ASSERT_TRUE(file.Open("K.DOC"));
    ASSERT_TRUE(WriteNotes(file, buffer, unread));
    // The comparison is with text and unread, not with the stored bytes: in the line feed case the
    // file grows by the one CR that loading added.
    EXPECT_EQ(FileText("K.DOC"), c.text + c.unread);
  }
}

// The parser and the producer on bytes alone: what loading leaves unread follows the text.
TEST(NotesBytesTest, TheTextAndWhatItCannotHoldMakeTheFileAgain) {
  const std::string longText = std::string(1700, 'x');
  const struct {
    std::string bytes, text, unread;
  } cases[] = {
      {"a\nb\r\n", "a\r\nb\r\n", ""},
      {std::string("ab\0cd", 5), "ab", std::string("\0cd", 3)},
      {longText, longText.substr(0, 1600), longText.substr(1600)},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    NotesBuffer buffer;
    // Both outputs start with old content, so the empty file shows that ParseNotes replaces them
    // rather than adding to them.
    buffer.Assign("old");
    std::string unread = "old";
    ParseNotes(c.bytes, buffer, unread);
    EXPECT_EQ(buffer.Text(), c.text);
    EXPECT_EQ(unread, c.unread);
    EXPECT_EQ(NotesFileBytes(buffer, unread), c.text + c.unread);
  }
}

TEST_F(NotesFileTest, AFailedWriteLeavesTheStoredFile) {
  MakeFile("F.DOC", "stored");
  NotesBuffer buffer;
  buffer.Assign("new");
  SaveFile unopened;  // a save that could not be opened writes nothing
  EXPECT_FALSE(WriteNotes(unopened, buffer));
  EXPECT_EQ(FileText("F.DOC"), "stored");
  EXPECT_EQ(EntryCount(), 1u);
}

TEST(NotesPrintoutTest, SendsTheCharactersBeforePosition1600ThenCrAndALineEnd) {
  NotesBuffer buffer;
  EXPECT_EQ(NotesPrintout(buffer), "\r\r\n");
  buffer.Assign("ab\r\ncd");
  EXPECT_EQ(NotesPrintout(buffer), "ab\r\ncd\r\r\n");
  const std::string full(1600, 'q');
  buffer.Assign(full);
  // A text at the loading limit loses its last character in print: 1599 characters and the three
  // closing bytes make 1602.
  EXPECT_EQ(NotesPrintout(buffer), full.substr(0, 1599) + "\r\r\n");
}

}  // namespace
}  // namespace lcnet
