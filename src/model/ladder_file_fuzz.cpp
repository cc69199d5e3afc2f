// Fuzz target of the ladder file reader. Any bytes are a file the user may name: the reader
// must take them without reading past them, and whatever it loads must survive a save and a
// reload unchanged (arms, structures, values to the 15 digits the file keeps, and texts).
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/eng_number.h"
#include "fuzz_check.h"
#include "model/ladder.h"
#include "model/ladder_file.h"

namespace lcnet {
namespace {

const FuzzFiles& Files() {
  static const FuzzFiles files = MakeFuzzFiles("lcnet-ladder-fuzz", "input.lad", "saved.lad");
  return files;
}

Ladder Load(const std::string& name, LadderLoadResult& result) {
  Ladder ladder;
  ladder.fileName = name;
  ResetLines(ladder);
  result = LoadLadder(ladder);
  return ladder;
}

// Every text the reader makes is the shown form of its value.
void CheckText(const ComponentValue& slot) {
  FUZZ_CHECK(std::isfinite(slot.value));
  FUZZ_CHECK(slot.text.size() <= EngTextLength);
  FUZZ_CHECK(slot.text == FormatEngValue(slot.value).substr(0, EngTextLength));
}

void CheckTexts(const Ladder& ladder) {
  FUZZ_CHECK(ladder.count <= MaxBranches);
  CheckText(ladder.rin);
  CheckText(ladder.rout);
  CheckText(ladder.qFreq);
  for (int i = 1; i <= ladder.count; ++i) {
    const Branch& line = ladder.Line(i);
    for (int slot = 0; slot < ValueCount(line.structure); ++slot) CheckText(line.values[slot]);
  }
}

// The file keeps 15 significant digits: half a unit of the 15th digit at most, and nothing
// finer than the smallest normal extended value can be asked of the subnormal range. The
// texts are the shown forms of the values (CheckTexts); where the rounding to 15 digits moves
// a value across a rounding step of its shown form, the text follows the value.
void CheckKept(const ComponentValue& loaded, const ComponentValue& reloaded) {
  const long double difference = std::fabs(loaded.value - reloaded.value);
  FUZZ_CHECK(difference <= 5.001e-15L * std::fabs(loaded.value) || difference <= 1e-4930L);
  if (loaded.value == reloaded.value) FUZZ_CHECK(loaded.text == reloaded.text);
}

void CheckSameLadder(const Ladder& loaded, const Ladder& reloaded) {
  CheckKept(loaded.rin, reloaded.rin);
  CheckKept(loaded.rout, reloaded.rout);
  CheckKept(loaded.qFreq, reloaded.qFreq);
  // The writer leaves out every line without structure, the others keep their order.
  int stored = 0;
  for (int i = 1; i <= loaded.count; ++i) {
    const Branch& before = loaded.Line(i);
    if (before.structure == 0) continue;
    ++stored;
    FUZZ_CHECK(stored <= reloaded.count);
    const Branch& after = reloaded.Line(stored);
    FUZZ_CHECK(before.arm == after.arm);
    FUZZ_CHECK(before.structure == after.structure);
    for (int slot = 0; slot < ValueCount(before.structure); ++slot)
      CheckKept(before.values[slot], after.values[slot]);
  }
  FUZZ_CHECK(reloaded.count == stored);
}

// A save leaves the stored file and nothing else beside the input.
void CheckNoTemporaryLeft() { CheckDirectoryHoldsOnly(Files().directory, {"input.lad", "saved.lad"}); }

}  // namespace
}  // namespace lcnet

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lcnet;
  const FuzzFiles& files = Files();
  WriteFuzzInput(files, data, size);

  LadderLoadResult first;
  Ladder loaded = Load(files.input, first);
  CheckTexts(loaded);

  Ladder toSave = loaded;
  toSave.fileName = files.saved;
  const LadderSaveResult saved = SaveLadder(toSave);
  FUZZ_CHECK(saved.Ok());
  const std::string storedBytes = ReadWholeFile(files.saved);
  FUZZ_CHECK(storedBytes == LadderFileText(loaded));
  CheckNoTemporaryLeft();

  // What the writer stores is never taken for a corrupted file, and saved again it gives the
  // same bytes; only a last line without structure, which a save leaves out like the entry
  // line, goes once more.
  LadderLoadResult second;
  const Ladder reloaded = Load(files.saved, second);
  FUZZ_CHECK(second.Ok());
  CheckTexts(reloaded);
  CheckSameLadder(loaded, reloaded);
  const std::string storedAgain = LadderFileText(reloaded);
  if (reloaded.count == 0 || reloaded.Line(reloaded.count).structure != 0) {
    FUZZ_CHECK(storedAgain == storedBytes);
  } else {
    WriteWholeFile(files.input, storedAgain);
    LadderLoadResult third;
    const Ladder reloadedAgain = Load(files.input, third);
    FUZZ_CHECK(third.Ok());
    CheckSameLadder(reloaded, reloadedAgain);
  }
  return 0;
}
