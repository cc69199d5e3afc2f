// The ladder as a two-port between its own terminations: port 1 referred to Rin, port 2 to
// Rout. S11 is the reflection that gives the return loss; S21 is 2 sqrt(Rin/Rout) over the
// transfer; S22 comes from the ladder seen from the load (the lines reversed, Rin and Rout
// exchanged); the ladder is reciprocal, so S12 = S21.
#pragma once

#include "model/complex.h"
#include "model/ladder.h"
#include "model/ladder_analysis.h"

namespace lcnet {

struct SParameters {
  Complex s11, s21, s12, s22;
};

// Both views of one ladder, with their sections, ready for the analysis.
struct TwoPortLadder {
  Ladder forward;
  SectionTable forwardTable;
  Ladder reversed;
  SectionTable reversedTable;
};

// Builds both views from a ladder; a trailing line without a structure is left out.
void BuildTwoPort(const Ladder& ladder, TwoPortLadder& twoPort);

SParameters AnalyseSParameters(const TwoPortLadder& twoPort, long double w);

}  // namespace lcnet
