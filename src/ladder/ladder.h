// The network being edited: one ladder of series and shunt branches between Rin and Rout.
// Plain data shared by the editor, the ladder file, the printout and the analysis.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace lcnet {

// One entered quantity: the number the analysis uses and the text (at most 7 characters)
// the screen and the printouts show.
struct ComponentValue {
  long double value = 0;
  std::string text;
};

enum class ArmType : std::uint8_t { Shunt = 0, Series = 1 };

// 'A'..'S', or 0 for a line that has no structure yet.
using StructureCode = std::uint8_t;

constexpr int MaxBranches = 99;  // line numbers have two places; the copy command takes two digits
constexpr int BranchSlots = 6;
constexpr int LadderFileNameLength = 27;

struct Branch {
  ArmType arm = ArmType::Series;
  StructureCode structure = 0;
  std::array<ComponentValue, BranchSlots> values{};
};

// The template of every new line: series, no structure, all slots 0 with empty text.
extern const Branch EmptyBranch;

struct Ladder {
  std::string fileName;  // LadderFileName: at most 27 characters
  ComponentValue rin;
  ComponentValue rout;
  ComponentValue qFreq;  // hertz
  std::uint8_t count = 0;  // lines in use, the entry line included
  // Lines are numbered from 1; element 0 is unused so that line i is branches[i].
  std::array<Branch, MaxBranches + 1> branches{};

  Branch& Line(int i) { return branches[i]; }
  const Branch& Line(int i) const { return branches[i]; }
};

extern Ladder TheLadder;
extern bool LadderSaved;
extern bool LadderPresent;

}  // namespace lcnet
