// The two number entries of the graph screens, on the graph prompt line: a frequency (stored
// in rad/s, typed in hertz unless the session's unit is radians) and a time in seconds. A unit prefix or a blank
// ends the number; Enter on an empty entry keeps the value shown; Esc cancels.
#pragma once

#include <string_view>

#include "screens/graph/graph_session.h"

namespace lcnet {

// An entry holds at most this many characters; further ones are dropped.
constexpr std::size_t GraphEntryLength = 7;

// F1 opens the help on the bandwidth (when the prompt names it) or on the modulating
// frequency, but only on a transient graph.
void FrequencyEntry(GraphSession& session, std::string_view prompt, float& value, bool& cancelled);
void TimeEntry(GraphSession& session, std::string_view prompt, float& value, bool& cancelled);

}  // namespace lcnet
