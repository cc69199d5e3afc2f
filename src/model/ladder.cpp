/*
 * Holds the ladder being edited with its two flags, and the table that describes the structures A
 * to S. Lookups by letter go through Find, which gives null for other codes, so callers get 0 or
 * an empty text instead of an error. SlotLineText builds on SlotLabel and SlotUnit, and units
 * follow from the first letter of a label. The views returned point into constant static data and
 * stay valid.
 */
#include "model/ladder.h"

namespace lcnet {

const Branch EmptyBranch{};
Ladder TheLadder;
bool LadderSaved = false;
bool LadderPresent = true;

void ResetLadderState() {
  TheLadder = Ladder{};
  LadderSaved = false;
  LadderPresent = true;
}

void ResetLines(Ladder& ladder) {
  // Covers the lines beyond count too; count itself is left as it is.
  for (int i = 1; i <= MaxBranches; ++i) {
    ladder.Line(i).arm = ArmType::Series;
    ladder.Line(i).structure = 0;
  }
}

namespace {

struct StructureInfo {
  std::string_view helpText;
  int valueCount;
  std::string_view labels[BranchSlots];
};

// Indexed by letter minus 'A', so the entries must stay in letter order without gaps, and
// IsStructureLetter must cover exactly these. Labels stand in the order of Branch::values, with
// valueCount telling how many are used.
constexpr StructureInfo Structures[] = {
    {"A.........Capacitor", 1, {"C"}},
    {"B.........Inductor", 1, {"L"}},
    {"C.........Lossy Capacitor", 2, {"C", "Qc"}},
    {"D.........Lossy Inductor", 2, {"L", "Ql"}},
    {"E.........Parallel LC", 2, {"L", "C"}},
    {"F.........Series LC", 2, {"C", "L"}},
    {"G.........Parallel LC, lossy Inductor", 3, {"L", "Ql", "C"}},
    {"H.........Series LC, lossy Inductor", 3, {"C", "L", "Ql"}},
    {"I.........Parallel LC, lossy Inductor & Capacitor", 4, {"L", "Ql", "C", "Qc"}},
    {"J.........Series LC, lossy Inductor & Capacitor", 4, {"C", "Qc", "L", "Ql"}},
    {"K.........Parallel LC with series Capacitor, all lossy", 5, {"L", "Ql", "C", "Qc", "Cs"}},
    {"L.........Parallel LC with series Inductor, all lossy", 5, {"L", "Ql", "C", "Qc", "Ls"}},
    {"M.........Two Parallel LC in series, all lossy", 6, {"L", "Ql", "C", "Qc", "Lp", "Cp"}},
    {"N.........Series LC with parallel Capacitor, all lossy", 5, {"C", "Qc", "L", "Ql", "Cp"}},
    {"O.........Series LC with parallel Inductor, all lossy", 5, {"C", "Qc", "L", "Ql", "Lp"}},
    {"P.........Two Series LC in parallel, all lossy", 6, {"C", "Qc", "L", "Ql", "Cs", "Ls"}},
    {"Q.........Parallel LC with series LC in series, all lossy", 6,
     {"L", "Ql", "C", "Qc", "Cs", "Ls"}},
    {"R.........Series LC in parallel with parallel LC, all lossy", 6,
     {"C", "Qc", "L", "Ql", "Lp", "Cp"}},
    {"S.........Resistor", 1, {"R"}},
};

constexpr std::size_t NamePosition = 10;  // after the letter and nine dots

const StructureInfo* Find(StructureCode code) {
  return IsStructureLetter(code) ? &Structures[code - 'A'] : nullptr;
}

}  // namespace

bool IsStructureLetter(StructureCode code) { return code >= 'A' && code <= 'S'; }

bool IsSeries(const Branch& branch) { return branch.arm == ArmType::Series; }

int ValueCount(StructureCode code) {
  const StructureInfo* info = Find(code);
  return info ? info->valueCount : 0;
}

std::string_view SlotLabel(StructureCode code, int slotIndex) {
  const StructureInfo* info = Find(code);
  // 'A' has one value, so slot 1 is refused even though the labels array has six elements.
  if (!info || slotIndex < 0 || slotIndex >= info->valueCount) return {};
  return info->labels[slotIndex];
}

std::string_view SlotUnit(StructureCode code, int slotIndex) {
  return LabelUnit(SlotLabel(code, slotIndex));
}

std::string_view LabelUnit(std::string_view label) {
  if (label.empty()) return {};
  switch (label.front()) {
    case 'C': return "F";
    case 'L': return "H";
    case 'R': {
      // OhmSign is a single char; the array adds the ending zero, and static keeps it alive after
      // the return.
      static constexpr char Ohm[] = {OhmSign, '\0'};
      return Ohm;
    }
    default: return {};
  }
}

std::string SlotLineText(const Branch& branch, int slotIndex) {
  const std::string_view label = SlotLabel(branch.structure, slotIndex);
  if (label.empty()) return {};
  std::string text(label);
  text += '=';
  // A label that is not empty means the index is below valueCount, so it is inside values.
  text += branch.values[slotIndex].text;
  text += SlotUnit(branch.structure, slotIndex);
  return text;
}

std::string_view StructureHelpText(StructureCode code) {
  const StructureInfo* info = Find(code);
  return info ? info->helpText : std::string_view{};
}

std::string_view StructureName(StructureCode code) {
  const StructureInfo* info = Find(code);
  // substr throws if a text is shorter than NamePosition, so each table entry needs its letter and
  // nine dots.
  return info ? info->helpText.substr(NamePosition) : std::string_view{};
}

}  // namespace lcnet
