// The tolerance envelope of a frequency graph: the least and greatest value of the curve's
// function over Monte Carlo samples of the parts within their tolerances, drawn as a band in a
// colour of its own behind the nominal curve, with a line on the prompt line saying what it
// shows. The marker reads the nominal curve. The envelope is the session's; the redraw
// computes it again for a new range or function, and a stopped computation keeps the columns
// it reached. F4 asks for it (graph_envelope_key).
#pragma once

#include <string>
#include <string_view>

#include "model/curve_envelope.h"
#include "screens/graph/graph_session.h"

namespace lcnet {

// The colour index of the band.
inline constexpr int EnvelopeColour = 3;
// The samples an envelope may have.
inline constexpr int EnvelopeMaxSamples = 100000;
inline constexpr std::string_view EnvelopeComputingPrompt = "Envelope - Esc to abort";

// The band of the columns computed, when the envelope belongs to the curve on the screen.
void DrawEnvelope(GraphSession& session);

// When an envelope is wanted and the curve is complete but the envelope belongs to another
// curve: computes it column group by column group, drawing the band as it grows and stopping
// at Esc, and returns true (the caller draws the curve over it again).
bool CompletePendingEnvelope(GraphSession& session);

// The prompt line's text about the envelope shown ("" when there is none).
std::string EnvelopeLine(const GraphSession& session);
// Shows it, when there is an envelope.
void ShowEnvelopeLine(GraphSession& session);

}  // namespace lcnet
