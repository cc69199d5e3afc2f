// The state of the graph screens beside the settings record: the kind of graph, the
// definition of a transient curve, whether the curve must be computed before it is drawn, and
// the spectra of the transient graph on the screen.
#pragma once

#include "model/spectrum_fill.h"

namespace lcnet {

extern bool TransientMode;       // the graphs show a transient response
extern bool FineDefinition;      // a transient curve computes every second column
extern bool HighDefinitionPass;  // the next computation completes a coarse curve to the fine one
extern bool RecomputePending;    // the stored points do not belong to the settings

extern TransientSpectra TheTransientSpectra;

// Shows the graph screen as drawn so far when 50 ms or more have passed since it was last
// shown (always when `now`), so that a long computation can be watched as it grows.
void PresentGraphProgress(bool now = false);

// Every graph flag, the settings record, the points and the spectra as at program start.
void ResetGraphState();

}  // namespace lcnet
