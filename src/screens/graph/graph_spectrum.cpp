/*
 * Computes the spectrum a transient graph is drawn from and reports on the way. FillSpectrum
 * passes the ladder and the transient settings to PrepareSpectrum, together with a callback that
 * shows progress and can stop the work; a stopped fill sets the function to Exit.
 */
#include "screens/graph/graph_spectrum.h"

#include "model/eng_number.h"
#include "model/graph_settings.h"
#include "model/ladder.h"
#include "model/ladder_analysis.h"
#include "model/spectrum_fill.h"
#include "ui/beep.h"
#include "ui/graph_text_fields.h"
#include "ui/keyboard.h"

namespace lcnet {

namespace {

// The impulse comes under default, as does a function that is no transient.
TransientKind KindOfFunction(GraphFunction function) {
  switch (function) {
    case GraphFunction::Step: return TransientKind::Step;
    case GraphFunction::RectPulse: return TransientKind::RectPulse;
    case GraphFunction::RfPulse: return TransientKind::RfPulse;
    default: return TransientKind::Impulse;
  }
}

}  // namespace

std::string TransientStatusText(const GraphSession& session) {
  const GraphSettings& s = session.settings;
  const std::string bandwidth = FormatFrequency(s.bandwidth, session.useRadians);
  switch (s.function) {
    case GraphFunction::RectPulse:
      return " Bandwidth: " + bandwidth + " Pulselength: " + FormatEngValue(s.pulseLength) + "Sec" +
             "    Esc to abort";
    case GraphFunction::RfPulse:
      return "Bandwidth: " + bandwidth + " Pulselength: " + FormatEngValue(s.pulseLength) +
             "Sec Freq: " + FormatFrequency(s.modulatingFrequency, session.useRadians) + "  Esc";
    default:
      return " Bandwidth: " + bandwidth + "    Esc to abort";
  }
}

void FillSpectrum(GraphSession& session) {
  GraphSettings& s = session.settings;
  const std::string status = "Calculating..." + TransientStatusText(session);
  // Called with the sample number; false ends the fill. The prompt, beep and picture come at every
  // hundredth sample, but Esc is looked for at each call, so leaving need not wait for the next
  // update.
  const auto progress = [&status, &session](int i) {
    if (i % 100 == 0) {
      ShowGraphPrompt(session.Screen(), status);
      if (session.console != nullptr) Beep();
      PresentGraphProgress(session, true);
    }
    if (GraphEscPressed(session)) return false;
    return true;
  };
  if (!PrepareSpectrum(TheLadder, TheSectionTable, KindOfFunction(s.function), s.bandwidth,
                       s.pulseLength, s.modulatingFrequency, session.spectra, progress)) {
    s.function = GraphFunction::Exit;
  }
}

}  // namespace lcnet
