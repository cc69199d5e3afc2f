// The network being edited: one ladder of series and shunt branches between Rin and Rout.
// Plain data shared by the editor, the ladder file, the printout and the analysis.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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

struct Branch {
  ArmType arm = ArmType::Series;
  StructureCode structure = 0;
  std::array<ComponentValue, BranchSlots> values{};
};

// The template of every new line: series, no structure, all slots 0 with empty text.
extern const Branch EmptyBranch;

struct Ladder {
  std::string fileName;  // LadderFileName: a path of up to FileNameLength characters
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
extern bool LadderSaved;    // the ladder in memory matches its file; false at start
extern bool LadderPresent;  // the ladder holds a network; true at start

// Puts TheLadder, LadderSaved and LadderPresent back to their start values.
void ResetLadderState();

// Lines 1..MaxBranches become series lines without structure; their values stay.
void ResetLines(Ladder& ladder);

// The code page 437 character shown after a resistance.
constexpr char OhmSign = '\xEA';

bool IsStructureLetter(StructureCode code);  // 'A'..'S'
bool IsSeries(const Branch& branch);

// The number of value slots a structure uses, 1..6; 0 for a code outside 'A'..'S'.
int ValueCount(StructureCode code);

// Slots are numbered as the elements of Branch::values, from 0. Outside the structure's
// slots (or for a code outside 'A'..'S') the label and the unit are empty.
std::string_view SlotLabel(StructureCode code, int slotIndex);  // "C", "Qc", "Ls", "R", ...
std::string_view SlotUnit(StructureCode code, int slotIndex);   // "F", "H", OhmSign, or ""
// The unit after a value named by `label` ("C", "Ls", "R", "Ri", "Qc", ...): "F" for a
// capacitance, "H" for an inductance, OhmSign for a resistance, "" for a Q.
std::string_view LabelUnit(std::string_view label);
// Label, "=", the slot's text and its unit, as a list line shows it: "L=1.5uH", "Ql=100".
std::string SlotLineText(const Branch& branch, int slotIndex);

// The structure list line, "A.........Capacitor"; empty outside 'A'..'S'.
std::string_view StructureHelpText(StructureCode code);
// The structure's name alone, "Capacitor".
std::string_view StructureName(StructureCode code);

}  // namespace lcnet
