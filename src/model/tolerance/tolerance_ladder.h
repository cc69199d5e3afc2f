// A ladder as the tolerance analysis sees it: its branches and groups in a flat form, and the
// value slots it uses, in line and slot order, each with its kind and its name ("3.Ql"). The
// sensitivities are taken with respect to these slots (then Rin and Rout), and a Monte Carlo
// sample draws a new value for each of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/ladder.h"
#include "model/ladder_analysis.h"

namespace lcnet::tolerance {

enum class PartKind : std::uint8_t { Inductance, Capacitance, Quality, Resistance };

struct PartSlot {
  int line = 0;       // 1-based line of the ladder
  int slot = 0;       // 0-based slot of the line
  PartKind kind = PartKind::Inductance;
  std::string name;   // "LINE.LABEL"
};

struct FlatBranch {
  bool series = true;
  StructureCode structure = 0;
  int firstSlot = 0;  // index of its first value among all the used slots
};

// Branches first..first+count-1 of the list; odd groups are series, even groups shunt.
struct FlatGroup {
  int firstBranch = 0;
  int count = 0;
};

struct ToleranceLadder {
  long double rin = 0;
  long double rout = 0;
  long double wQ = 0;  // the Q frequency in rad/s
  std::vector<FlatBranch> branches;
  std::vector<FlatGroup> groups;  // groups[k - 1] is group k
  std::vector<PartSlot> slots;
  std::vector<long double> values;  // the nominal value of each slot

  int SlotCount() const { return static_cast<int>(slots.size()); }
  // The indices of Rin and Rout among the parameters of the sensitivities, after the slots.
  int RinIndex() const { return SlotCount(); }
  int RoutIndex() const { return SlotCount() + 1; }
};

// The table must come from BuildSections of the ladder.
ToleranceLadder MakeToleranceLadder(const Ladder& ladder, const SectionTable& table);

// The kind of the quantity a slot label names: "L", "Ls", "Lp"; "C", "Cs", "Cp"; "Ql", "Qc"; "R".
PartKind KindOfLabel(std::string_view label);

}  // namespace lcnet::tolerance
