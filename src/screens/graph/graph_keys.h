// The graph key loop and what it runs: help, saving the settings, a new range, scale or
// function, the high-definition pass of a transient curve, the marker, trace, axis and
// rotation keys. And the graph visit from the chosen kind to the last Esc.
#pragma once

#include <string_view>

#include "screens/graph/graph_session.h"

namespace lcnet {

inline constexpr std::string_view DiskWritingError = "Disk writing error, Press Esc to continue ";
inline constexpr std::string_view HighDefinitionPrompt = " Plot high defintition curve? Enter Y/N";

// F2: the settings into the ladder's settings file; an error waits for Esc on the prompt line.
void SaveGraphSettingsKey(GraphSession& session);
// F9 on a transient graph.
void AskHighDefinition(GraphSession& session);
void GraphKeyLoop(GraphSession& session);
// After the kind was chosen: the set-up, then the graph and its keys until Esc.
void ShowGraphs(GraphSession& session);

}  // namespace lcnet
