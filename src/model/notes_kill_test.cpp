// A notes save killed at any moment leaves the stored notes file whole: the previous text or
// the new one, byte for byte, and nothing in the way of the next save.
#include <gtest/gtest.h>

#include <string>

#include "model/notes_file.h"
#include "platform/save_file.h"
#include "model/save_kill_test_support.h"
#include "screens/stored_files.h"

namespace lcnet {
namespace {

constexpr int Kills = 100;

// A text of the full loading size, CR LF lines of one repeated character.
NotesBuffer FullNotes(char c) {
  std::string text;
  while (text.size() + 42 <= static_cast<std::size_t>(NotesLoadLimit)) text += std::string(40, c) + "\r\n";
  text.resize(NotesLoadLimit, c);
  NotesBuffer buffer;
  buffer.Assign(text);
  return buffer;
}

bool SaveNotes(const std::string& fileName, const NotesBuffer& buffer) {
  SaveFile file;
  return file.Open(fileName) && WriteNotes(file, buffer);
}

TEST(SaveNotesKilled, StoredFileIsTheOldOrTheNewOne) {
  KillTestDirectory directory;
  const std::string target = directory.PathOf("KILLED.DOC");
  const NotesBuffer first = FullNotes('a');
  const NotesBuffer second = FullNotes('b');
  const std::string firstBytes(first.Text());
  const std::string secondBytes(second.Text());
  ASSERT_EQ(firstBytes.size(), static_cast<std::size_t>(NotesLoadLimit));
  ASSERT_TRUE(SaveNotes(target, first));

  ExpectEveryKilledSaveLeavesAWholeFile(
      directory, "KILLED.DOC", firstBytes, secondBytes,
      [&](bool useFirst) { return SaveNotes(target, useFirst ? first : second); },
      [&](bool useFirst) {
        const NotesBuffer& next = useFirst ? first : second;
        ASSERT_TRUE(SaveNotes(target, next));
        NotesBuffer loaded;
        ASSERT_TRUE(LoadNotes(target, loaded));
        ASSERT_EQ(loaded.Text(), next.Text());
      },
      Kills);
}

}  // namespace
}  // namespace lcnet
