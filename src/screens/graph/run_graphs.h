// The graphs of the ladder's frequency and transient response: the visit that F7 in the parts
// window starts. The text screen is saved on entry and given back, cell for cell, on the way
// out, so the parts window resumes without a redraw.
#pragma once

#include <string_view>

#include "screens/graph/graph_session.h"

namespace lcnet {

inline constexpr std::string_view ResponseKindPrompt =
    " Select (F)requency or (T)ransient response -  Esc to Exit";

// The visit on a session of its own, on the console in use, with the settings record kept
// across graph visits and the frequency unit shared with the response table.
void RunGraphs();
// The visit on the caller's session.
void RunGraphs(GraphSession& session);

}  // namespace lcnet
