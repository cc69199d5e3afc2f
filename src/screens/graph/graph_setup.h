// The set-up of a graph visit on the graph prompt line: the kind of response, the offer of the
// settings saved for this ladder, the units, the function, the transient parameters and the
// range. Every Esc leaves the function at Exit, and the graphs are left.
#pragma once

#include <string>
#include <string_view>

#include "screens/graph/graph_session.h"

namespace lcnet {

inline constexpr std::string_view PreviousSettingsPrompt = " Use Previous Settings, Y/N ?      Esc - exit";
inline constexpr std::string_view UnitsPrompt = "Use Radians(R), or Hertz(H)           Esc - exit";
inline constexpr std::string_view FrequencyFunctionPrompt =
    "Plot Atten(A), Phase(P), Group Delay(G), Ret Loss(R), VSWR(V) - F1 Help - Esc exit";
inline constexpr std::string_view TransientFunctionPrompt =
    "Plot (I)mpulse, (S)tep, (P)ulse, (R)F pulse  - F1 Help - Esc exit";
inline constexpr std::string_view DefinitionPrompt =
    " Choose (C)oarse, or (F)ine definition.    F1 - Help   Esc - Exit";

// The refusal of a time past the longest one a transient of this bandwidth shows (seconds).
std::string LongestTimeMessage(long double longest);

// F or T (true, the session's transientMode set or cleared) or Esc (false), the prompt being
// on the screen.
bool ChooseResponseKind(GraphSession& session);
void GraphSetUp(GraphSession& session);
void ChooseUnits(GraphSession& session);
void ChooseFunction(GraphSession& session, bool& cancelled);
void EnterFrequencyRange(GraphSession& session, bool& cancelled);
void EnterTimeRange(GraphSession& session, bool& cancelled);
void EnterTransientParameters(GraphSession& session);
void ChooseDefinition(GraphSession& session);
// The range on the top line: the start at x 0 and, after it, stopLead and the stop (" Stop ",
// but "Stop " for saved frequency settings).
void ShowRangeOnTopLine(GraphSession& session, std::string_view stopLead);

}  // namespace lcnet
