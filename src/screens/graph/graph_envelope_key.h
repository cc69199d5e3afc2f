// F4 on a frequency graph: the questions of the tolerance envelope on the prompt line, then
// the graph drawn again with it.
#pragma once

#include <string_view>

#include "screens/graph/graph_session.h"

namespace lcnet {

inline constexpr std::string_view EnvelopeLPrompt = " Envelope, L tolerance % : ";
inline constexpr std::string_view EnvelopeCPrompt = " Envelope, C tolerance % : ";
inline constexpr std::string_view EnvelopeSamplesPrompt = " Envelope, samples : ";

// F4: asks for the two tolerances and the number of samples on the prompt line (a bad value
// beeps and is asked again, Esc leaves everything as it was), then draws the graph with the
// envelope; both tolerances 0 remove it.
void EnvelopeKey(GraphSession& session);

}  // namespace lcnet
