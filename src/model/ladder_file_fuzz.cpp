// Fuzz target of the ladder file parser. Any bytes are a file the user may name: the parser
// must take them without reading past them, take a file only for exactly the ladder it holds,
// and whatever it loads must survive a save and a reload unchanged (arms, structures, values
// to the 15 digits the file keeps, and texts).
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/eng_number.h"
#include "fuzz_check.h"
#include "model/ladder.h"
#include "model/ladder_file.h"

namespace lcnet {
namespace {

Ladder Load(std::string_view bytes, LadderLoadResult& result) {
  Ladder ladder;
  ResetLines(ladder);
  result = ParseLadderFile(bytes, ladder);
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

// The text the reader takes: up to a Ctrl+Z; and what it holds, without the blanks and line
// ends that close it.
std::string_view ContentOf(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1A'));
  while (!bytes.empty() && static_cast<unsigned char>(bytes.back()) <= ' ') bytes.remove_suffix(1);
  return bytes;
}

LadderLoadResult LoadBytes(std::string_view bytes) {
  LadderLoadResult result;
  Load(bytes, result);
  return result;
}

// A file the reader takes describes exactly its bytes: cut anywhere before the end of what it
// holds, or with one more branch than its count, it is corrupted, never a smaller ladder.
void CheckNothingMoreOrLessIsTaken(std::string_view bytes) {
  const std::string_view content = ContentOf(bytes);
  FUZZ_CHECK(!content.empty());
  for (const std::size_t length : {content.size() - 1, content.size() / 2, content.size() / 3})
    FUZZ_CHECK(!LoadBytes(content.substr(0, length)).Ok());
  FUZZ_CHECK(!LoadBytes(std::string(content) + "\r\nSHUNT A\r\n 1.00000000000000E-0009\r\n").Ok());
}

}  // namespace
}  // namespace lcnet

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lcnet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  LadderLoadResult first;
  Ladder loaded = Load(bytes, first);
  CheckTexts(loaded);
  if (first.error == LadderLoadError::TooManyBranches) FUZZ_CHECK(loaded.count == MaxBranches);
  if (first.Ok()) CheckNothingMoreOrLessIsTaken(bytes);

  // What the writer stores is never taken for a corrupted file, and stored again it gives the
  // same bytes; only a last line without structure, which the writer leaves out like the entry
  // line, goes once more.
  const std::string storedBytes = LadderFileText(loaded);
  LadderLoadResult second;
  const Ladder reloaded = Load(storedBytes, second);
  FUZZ_CHECK(second.Ok());
  CheckTexts(reloaded);
  CheckSameLadder(loaded, reloaded);
  const std::string storedAgain = LadderFileText(reloaded);
  if (reloaded.count == 0 || reloaded.Line(reloaded.count).structure != 0) {
    FUZZ_CHECK(storedAgain == storedBytes);
  } else {
    LadderLoadResult third;
    const Ladder reloadedAgain = Load(storedAgain, third);
    FUZZ_CHECK(third.Ok());
    CheckSameLadder(reloaded, reloadedAgain);
  }
  return 0;
}
