/*
 * Computes the spectrum from which a transient curve is made and words the status line shown
 * meanwhile. FillSpectrum hands the ladder, its sections and the transient settings to
 * PrepareSpectrum, which reports back through a callback and fills TheTransientSpectra. The
 * settings must therefore be complete before the call, and an abort is passed on through the
 * function field.
 */
#include "screens/graph/graph_spectrum.h"

#include "model/eng_number.h"
#include "model/graph_settings.h"
#include "model/ladder.h"
#include "model/ladder_analysis.h"
#include "model/spectrum_fill.h"
#include "platform/key_code.h"
#include "screens/graph/graph_state.h"
#include "ui/frequency_unit.h"
#include "ui/beep.h"
#include "ui/graph_text_fields.h"
#include "ui/keyboard.h"

namespace lcnet {

namespace {

// Any function without a case of its own, Impulse included, is treated as an impulse.
TransientKind KindOfFunction(GraphFunction function) {
  switch (function) {
    case GraphFunction::Step: return TransientKind::Step;
    case GraphFunction::RectPulse: return TransientKind::RectPulse;
    case GraphFunction::RfPulse: return TransientKind::RfPulse;
    default: return TransientKind::Impulse;
  }
}

}  // namespace

std::string TransientStatusText() {
  const GraphSettings& s = TheGraphSettings;
  const std::string bandwidth = FormatFrequency(s.bandwidth, UseRadians);
  switch (s.function) {
    case GraphFunction::RectPulse:
      return " Bandwidth: " + bandwidth + " Pulselength: " + FormatEngValue(s.pulseLength) + "Sec" +
             "    Esc to abort";
    case GraphFunction::RfPulse:
      return "Bandwidth: " + bandwidth + " Pulselength: " + FormatEngValue(s.pulseLength) +
             "Sec Freq: " + FormatFrequency(s.modulatingFrequency, UseRadians) + "  Esc";
    default:
      return " Bandwidth: " + bandwidth + "    Esc to abort";
  }
}

void FillSpectrum() {
  GraphSettings& s = TheGraphSettings;
  const std::string status = "Calculating..." + TransientStatusText();
  const auto progress = [&status](int i) {
    if (i % 100 == 0) {
      ShowGraphPrompt(status);
      Beep();
      PresentGraphProgress(true);
    }
    // Polled at every callback, not just each hundredth. A key other than Esc is read and dropped.
    if (KeyPressed() && ReadRawKey() == Key::Esc) return false;
    return true;
  };
  if (!PrepareSpectrum(TheLadder, TheSectionTable, KindOfFunction(s.function), s.bandwidth,
                       s.pulseLength, s.modulatingFrequency, TheTransientSpectra, progress)) {
    // This replaces the chosen function, so a caller can tell an abort by finding Exit.
    s.function = GraphFunction::Exit;
  }
}

}  // namespace lcnet
