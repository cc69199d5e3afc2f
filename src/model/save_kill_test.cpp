// A save killed at any moment leaves the stored ladder file whole: the previous content or
// the new one, byte for byte, and nothing in the way of the next save.
#include <gtest/gtest.h>

#include <string>

#include "model/eng_number.h"
#include "model/save_kill_test_support.h"
#include "model/ladder.h"
#include "model/ladder_file.h"
#include "screens/stored_files.h"

namespace lcnet {
namespace {

constexpr int Kills = 100;

// A full ladder of six-value branches, so that a save takes long enough to be cut short.
Ladder FullLadder(const std::string& fileName, const char* value) {
  Ladder ladder;
  ladder.fileName = fileName;
  ladder.rin = {ParseEngValue("50"), "50"};
  ladder.rout = {ParseEngValue("75"), "75"};
  ladder.qFreq = {ParseEngValue("1M"), "1M"};
  ladder.count = MaxBranches;
  for (int i = 1; i <= MaxBranches; ++i) {
    Branch& line = ladder.Line(i);
    line.arm = i % 2 == 0 ? ArmType::Series : ArmType::Shunt;
    line.structure = 'M';
    for (int slot = 0; slot < ValueCount('M'); ++slot) line.values[slot] = {ParseEngValue(value), value};
  }
  return ladder;
}

TEST(SaveLadderKilled, StoredFileIsTheOldOrTheNewOne) {
  KillTestDirectory directory;
  const std::string target = directory.PathOf("killed.lad");
  const Ladder first = FullLadder(target, "4.7k");
  const Ladder second = FullLadder(target, "2.2u");
  const std::string firstBytes = LadderFileText(first);
  const std::string secondBytes = LadderFileText(second);
  ASSERT_GT(firstBytes.size(), 10000u);
  ASSERT_EQ(firstBytes.size(), secondBytes.size());  // a truncation cannot pass for the other one
  ASSERT_TRUE(SaveLadder(first).Ok());

  ExpectEveryKilledSaveLeavesAWholeFile(
      directory, "killed.lad", firstBytes, secondBytes,
      [&](bool useFirst) { return SaveLadder(useFirst ? first : second).Ok(); },
      [&](bool useFirst) {
        const Ladder& next = useFirst ? first : second;
        ASSERT_TRUE(SaveLadder(next).Ok());
        ASSERT_EQ(FileBytes(target), LadderFileText(next));
        Ladder loaded;
        loaded.fileName = target;
        ResetLines(loaded);
        ASSERT_TRUE(LoadLadder(loaded).Ok());
        EXPECT_EQ(loaded.count, MaxBranches);
      },
      Kills);
}

}  // namespace
}  // namespace lcnet
