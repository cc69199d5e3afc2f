// Analysis of the whole ladder at one angular frequency: the branches are merged into
// alternating series and shunt groups, and the ladder is solved from the load towards the
// source. Gives the transfer (source voltage over load voltage), the input admittance and, in
// the delay variant, the exact group delay; and the quantities the table and graphs derive.
#pragma once

#include <array>
#include <cstdint>

#include "model/complex.h"
#include "model/ladder.h"

namespace lcnet {

// Group k (1..groupCount) holds counts[k] consecutive branches; odd groups are series, even
// groups shunt. groupCount is even; group 1 is empty when the first branch is shunt, the last
// group empty when the last branch is series.
struct SectionTable {
  std::uint8_t groupCount = 0;
  std::array<std::uint8_t, MaxBranches + 3> counts{};
};

extern SectionTable TheSectionTable;
void ResetSectionTable();

// Takes a trailing line without a structure (the entry line) out of ladder.count, then groups
// the branches. A ladder without branches gets the empty table, the direct connection of
// source and load.
void BuildSections(Ladder& ladder, SectionTable& table);

struct ResponsePoint {
  Complex transfer;         // source voltage (behind Rin) over load voltage
  Complex inputAdmittance;  // seen at the input terminals, Rin not included
  long double groupDelay = 0;  // seconds; only from AnalyseLadderWithDelay
};

// The table must come from BuildSections of the same ladder. No allocation.
ResponsePoint AnalyseLadder(const Ladder& ladder, const SectionTable& table, long double w);
ResponsePoint AnalyseLadderWithDelay(const Ladder& ladder, const SectionTable& table,
                                     long double w);

// Loss referred to the source connected straight to the load; positive for a loss.
long double AttenuationDb(const ResponsePoint& p, long double rin, long double rout);
// Phase lag of the load voltage behind the source voltage, in [0, 2 pi).
long double PhaseRad(const ResponsePoint& p);
Complex InputImpedance(const ResponsePoint& p);
// (Zin - r) / (Zin + r): the reflection at the input referred to r.
Complex Reflection(const ResponsePoint& p, long double r);
// |Reflection| referred to Rin. The next two follow it by formula: a perfect match gives an
// infinite return loss and a total reflection an infinite VSWR; the callers decide how to show them.
long double ReflectionMagnitude(const ResponsePoint& p, long double rin);
long double ReturnLossDb(const ResponsePoint& p, long double rin);
long double Vswr(const ResponsePoint& p, long double rin);

// The input impedance and the magnitude of its reflection referred to rin, formed once for a
// row that shows the impedance, the return loss and the VSWR; the same values as above.
struct InputMatch {
  Complex impedance;
  long double reflection = 0;
};
InputMatch InputMatchOf(const ResponsePoint& p, long double rin);
long double ReturnLossDbOf(long double reflection);
long double VswrOf(long double reflection);

}  // namespace lcnet
