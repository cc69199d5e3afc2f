/*
 * Flattens a ladder into plain lists by walking the section table group by group, numbering lines
 * from 1 and taking each slot's kind from the first letter of its label.
 */
#include "model/tolerance/tolerance_ladder.h"

#include "model/complex.h"

namespace lcnet::tolerance {

PartKind KindOfLabel(std::string_view label) {
  // An empty label counts as 'R', since label[0] must not be read from an empty view.
  switch (label.empty() ? 'R' : label[0]) {
    case 'L': return PartKind::Inductance;
    case 'C': return PartKind::Capacitance;
    case 'Q': return PartKind::Quality;
    default: return PartKind::Resistance;
  }
}

ToleranceLadder MakeToleranceLadder(const Ladder& ladder, const SectionTable& table) {
  ToleranceLadder flat;
  flat.rin = ladder.rin.value;
  flat.rout = ladder.rout.value;
  flat.wQ = ExtendedTwoPi * ladder.qFreq.value;
  int line = 1;
  for (int k = 1; k <= table.groupCount; ++k) {
    flat.groups.push_back({static_cast<int>(flat.branches.size()), table.counts[k]});
    for (int c = 0; c < table.counts[k]; ++c, ++line) {
      const Branch& branch = ladder.Line(line);
      // SlotCount() is read before the loop below adds this branch's slots, so it is the index of
      // the first: after branches of one and two slots, the next starts at 3.
      flat.branches.push_back({IsSeries(branch), branch.structure, flat.SlotCount()});
      for (int slot = 0; slot < ValueCount(branch.structure); ++slot) {
        const std::string_view label = SlotLabel(branch.structure, slot);
        flat.slots.push_back({line, slot, KindOfLabel(label), std::to_string(line) + "." + std::string(label)});
        flat.values.push_back(branch.values[slot].value);
      }
    }
  }
  return flat;
}

}  // namespace lcnet::tolerance
