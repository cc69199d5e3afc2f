// A notes save killed at any moment leaves the stored notes file whole: the previous text or
// the new one, byte for byte, and nothing in the way of the next save.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "model/notes_file.h"
#include "model/save_file.h"
#include "model/save_kill_test_support.h"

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

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
  int killsDuringSave = 0;
  for (int kill = 0; kill < Kills; ++kill) {
    const bool killed = KillWhileSaving(
        [&](int round) { return SaveNotes(target, round % 2 == 0 ? second : first); },
        std::chrono::microseconds(delayMicroseconds(random)));
    ASSERT_TRUE(killed) << "a save failed in the child";
    const std::string stored = FileBytes(target);
    ASSERT_TRUE(stored == firstBytes || stored == secondBytes)
        << "kill " << kill << ": " << stored.size() << " bytes, neither save";
    if (!directory.OtherNames("KILLED.DOC").empty()) ++killsDuringSave;

    // The next save is not hindered by what the killed one left, and the text loads back.
    const NotesBuffer& next = stored == firstBytes ? second : first;
    ASSERT_TRUE(SaveNotes(target, next));
    NotesBuffer loaded;
    ASSERT_TRUE(LoadNotes(target, loaded));
    ASSERT_EQ(loaded.Text(), next.Text());
  }
  EXPECT_GT(killsDuringSave, 0);
  for (const std::string& name : directory.OtherNames("KILLED.DOC"))
    EXPECT_EQ(name.rfind("KILLED.DOC.", 0), 0u) << name;
}

}  // namespace
}  // namespace lcnet
