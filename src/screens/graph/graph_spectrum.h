// The spectrum of a transient graph, filled at the end of its set-up: 1601 analyses (3202 for
// the RF pulse) with the progress on the prompt line, a beep every 100 samples, and Esc to
// leave the graphs.
#pragma once

#include <string>

#include "screens/graph/graph_session.h"

namespace lcnet {

// The transient parameters, as the prompt line shows them while the curve is computed.
std::string TransientStatusText(const GraphSession& session);
// Sets the function to Exit when Esc was pressed.
void FillSpectrum(GraphSession& session);

}  // namespace lcnet
