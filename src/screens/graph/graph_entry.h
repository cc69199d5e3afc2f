// The two number entries of the graph screens, on the graph prompt line: a frequency (stored
// in rad/s, typed in hertz unless the session's unit is radians) and a time in seconds. A unit prefix or a blank
// ends the number; Enter on an empty entry keeps the value shown; Esc cancels.
#pragma once

#include <string>
#include <string_view>

#include "screens/graph/graph_session.h"

namespace lcnet {

// An entry holds at most this many characters; further ones are dropped.
constexpr std::size_t GraphEntryLength = 7;

// F1 opens the help on the bandwidth (when the prompt names it) or on the modulating
// frequency, but only on a transient graph.
void FrequencyEntry(GraphSession& session, std::string_view prompt, float& value, bool& cancelled);
void TimeEntry(GraphSession& session, std::string_view prompt, float& value, bool& cancelled);

// Another number of the graph screens, typed as the entries above: the prompt, the value
// shown and the hint after it; `prefixes` are the keys (upper case) of the prefix letters
// taken and `letters` what they become. True with the number in `value` when one was typed;
// false when the value shown is to stay, or on Esc (cancelled).
bool NumberEntry(GraphSession& session, std::string_view prompt, const std::string& shown, std::string_view hint,
                 std::string_view prefixes, std::string_view letters, long double& value, bool& cancelled);

}  // namespace lcnet
