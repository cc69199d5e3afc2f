#include "screens/graph/graph_envelope_key.h"

#include <cmath>
#include <string>

#include "model/eng_number.h"
#include "screens/graph/graph_entry.h"
#include "screens/graph/graph_envelope.h"
#include "screens/graph/graph_plot.h"
#include "ui/beep.h"
#include "ui/graph_text_fields.h"

namespace lcnet {

namespace {

constexpr std::string_view PercentHint = "          - 0 for none, - Esc exit";
constexpr std::string_view SamplesHint = "          - Use k etc, - Esc exit";

std::string PercentShown(double fraction) { return FormatEngValue(static_cast<long double>(fraction) * 100); }

// The tolerance typed, or the one shown kept; false on Esc. A tolerance of 100 % or more beeps
// and is asked again.
bool AskPercent(GraphSession& session, std::string_view prompt, double& fraction) {
  for (;;) {
    long double percent = 0;
    bool cancelled = false;
    if (!NumberEntry(session, prompt, PercentShown(fraction), PercentHint, "", "", percent, cancelled)) {
      return !cancelled;
    }
    if (percent >= 0 && percent < 100) {
      fraction = percent <= ZeroSubstitute ? 0 : static_cast<double>(percent / 100);
      return true;
    }
    Beep();
  }
}

// The number of samples typed, or the one shown kept; false on Esc. No whole number from 1 to
// EnvelopeMaxSamples beeps and is asked again.
bool AskSamples(GraphSession& session, int& samples) {
  for (;;) {
    long double count = 0;
    bool cancelled = false;
    if (!NumberEntry(session, EnvelopeSamplesPrompt, std::to_string(samples), SamplesHint, "KM", "kM", count,
                     cancelled)) {
      return !cancelled;
    }
    if (count >= 1 && count <= EnvelopeMaxSamples && count == std::floor(count)) {
      samples = static_cast<int>(count);
      return true;
    }
    Beep();
  }
}

void PutBackPromptLine(GraphSession& session) {
  ShowGraphPrompt(session.Screen(), "");
  ShowEnvelopeLine(session);
}

}  // namespace

void EnvelopeKey(GraphSession& session) {
  tolerance::MonteCarloSettings settings = session.envelope.settings;
  tolerance::PartTolerances& parts = settings.tolerances;
  if (!AskPercent(session, EnvelopeLPrompt, parts.inductance) ||
      !AskPercent(session, EnvelopeCPrompt, parts.capacitance)) {
    PutBackPromptLine(session);
    return;
  }
  // Only the inductors and capacitors are asked for here.
  parts.quality = parts.resistance = 0;
  if ((parts.inductance > 0 || parts.capacitance > 0) && !AskSamples(session, settings.samples)) {
    PutBackPromptLine(session);
    return;
  }
  session.envelope.settings = settings;
  session.envelope.curve = EnvelopeCurve{};  // computed by the redraw
  ShowGraphPrompt(session.Screen(), "");
  RedrawGraph(session);
}

}  // namespace lcnet
