#include "screens/graph/graph_setup.h"

#include <string>

#include "model/eng_number.h"
#include "model/graph_settings.h"
#include "model/graph_settings_file.h"
#include "model/ladder.h"
#include "platform/key_code.h"
#include "screens/graph/graph_entry.h"
#include "screens/graph/graph_help.h"
#include "screens/graph/graph_plot.h"
#include "screens/graph/graph_spectrum.h"
#include "screens/graph/graph_state.h"
#include "ui/frequency_unit.h"
#include "ui/graph_device.h"
#include "ui/graph_layout.h"
#include "ui/graph_text_fields.h"
#include "ui/keyboard.h"
#include "screens/stored_files.h"

namespace lcnet {

namespace {

GraphSettings& Settings() { return TheGraphSettings; }

constexpr std::size_t PromptLength = 80;

// A start or stop as the top line shows it: a time in seconds, or a frequency in the unit
// chosen.
std::string RangeText(float value) {
  return TransientMode ? FormatEngValue(value) + "Sec" : FormatFrequency(value, UseRadians);
}

std::string StartText() { return "Start " + RangeText(Settings().rangeStart); }

}  // namespace

void ShowRangeOnTopLine(std::string_view stopLead) {
  const std::string start = StartText();
  ShowTopField(0, start);
  ShowTopField(static_cast<std::uint16_t>(GraphScreen().TextWidth(start)),
               std::string(stopLead) + RangeText(Settings().rangeStop));
}

namespace {

using ValueEntry = void (*)(std::string_view, float&, bool&);

void EnterRange(ValueEntry entry, std::string_view startPrompt, std::string_view stopPrompt,
                bool& cancelled) {
  GraphSettings& s = Settings();
  const float remembered = s.rangeStart;
  entry(startPrompt, s.rangeStart, cancelled);
  if (cancelled) return;
  ShowTopField(0, StartText());
  do {
    entry(stopPrompt, s.rangeStop, cancelled);
    if (cancelled) s.rangeStart = remembered;
  } while (!(s.rangeStart < s.rangeStop) && !cancelled);
  if (s.rangeStart == 0) s.rangeStart = 1e-10f * s.rangeStop;
  ShowRangeOnTopLine(" Stop ");
  if (cancelled) return;
  s.traceOffset = 0;
  s.offsetValue = 0;
  s.markerColumn = static_cast<std::int16_t>(ThePlotGeometry.centreColumn);
  RecomputePending = true;
}

}  // namespace

bool ChooseResponseKind() {
  const KeyCode key = ReadKeyInQuiet(KeySet{'F', 'T', Key::Esc});
  if (key == Key::Esc) return false;
  TransientMode = key == 'T';
  return true;
}

void GraphSetUp() {
  GraphSettings& s = Settings();
  RecomputePending = true;
  if (LoadGraphSettings(SettingsFileName(TheLadder.fileName), TransientMode, s)) {
    ShowGraphPrompt(PreviousSettingsPrompt);
    const KeyCode key = ReadKeyInQuiet(KeySet{'Y', 'N', Key::Esc});
    if (key == Key::Esc) {
      s.function = GraphFunction::Exit;
      return;
    }
    if (key == 'Y') {
      UseRadians = s.radiansFlag != 0;
      ShowRangeOnTopLine(TransientMode ? " Stop " : "Stop ");
      if (TransientMode) {
        ChooseDefinition();
        if (s.function != GraphFunction::Exit) FillSpectrum();
      }
      return;
    }
  }
  s = DefaultGraphSettings;
  ChooseUnits();
  if (s.function == GraphFunction::Exit) return;
  bool cancelled = false;
  ChooseFunction(cancelled);
  if (cancelled) {
    s.function = GraphFunction::Exit;
    return;
  }
  if (TransientMode) {
    EnterTransientParameters();
    if (s.function == GraphFunction::Exit) return;
    EnterTimeRange(cancelled);
  } else {
    EnterFrequencyRange(cancelled);
  }
  if (cancelled) s.function = GraphFunction::Exit;
}

void ChooseUnits() {
  ShowGraphPrompt(UnitsPrompt);
  const KeyCode key = ReadKeyInQuiet(KeySet{'R', 'H', Key::Esc});
  if (key == Key::Esc) {
    Settings().function = GraphFunction::Exit;
  } else {
    UseRadians = key == 'R';
  }
  Settings().radiansFlag = UseRadians ? 1 : 0;
}

void ChooseFunction(bool& cancelled) {
  GraphSettings& s = Settings();
  cancelled = false;
  const std::string_view prompt =
      (TransientMode ? TransientFunctionPrompt : FrequencyFunctionPrompt).substr(0, PromptLength);
  const KeySet keys = TransientMode ? KeySet{'I', 'S', 'P', 'R', Key::F1, Key::Esc}
                                    : KeySet{'A', 'G', 'P', 'R', 'V', Key::F1, Key::Esc};
  KeyCode key = 0;
  for (;;) {
    ShowGraphPrompt(prompt);
    key = ReadKeyInQuiet(keys);
    if (key != Key::F1) break;
    GraphHelp(TransientMode ? GraphHelpTopic::ResponseTypes : GraphHelpTopic::FrequencyCommands);
  }
  if (key == Key::Esc) {
    cancelled = true;
    return;
  }
  if (TransientMode && key == 'P') key = 'U';
  if (TransientMode && key == 'R') key = 'M';
  const auto function = static_cast<GraphFunction>(key);
  s.scalePerDivision = DefaultScale(function, UseRadians, s.rangeStop);
  if (function == GraphFunction::RfPulse) {
    s.axisShift = static_cast<std::int16_t>(4 * ThePlotGeometry.rowStep);
  }
  s.function = function;
  s.traceOffset = 0;
  s.offsetValue = 0;
  ShowScaleLabel();
  RecomputePending = true;
}

void EnterFrequencyRange(bool& cancelled) {
  EnterRange(FrequencyEntry, "Enter Start Frequency : ", " Enter Stop Frequency : ", cancelled);
}

void EnterTimeRange(bool& cancelled) {
  EnterRange(TimeEntry, " Enter Start Time : ", " Enter Stop Time : ", cancelled);
}

void EnterTransientParameters() {
  GraphSettings& s = Settings();
  bool cancelled = false;
  do {
    FrequencyEntry("Input Bandwidth (F1 - Help) : ", s.bandwidth, cancelled);
  } while (!(s.bandwidth > 0.01f) && !cancelled);
  if (cancelled) {
    s.function = GraphFunction::Exit;
    return;
  }
  if (s.function == GraphFunction::RectPulse || s.function == GraphFunction::RfPulse) {
    do {
      TimeEntry(" Input Pulse length : ", s.pulseLength, cancelled);
    } while (!(s.pulseLength > 1e-20f) && !cancelled);
    if (s.function == GraphFunction::RfPulse && !cancelled) {
      FrequencyEntry(" Input modulating Frequency (F1 - Help) : ", s.modulatingFrequency, cancelled);
    }
  }
  if (!cancelled) ChooseDefinition();
  if (cancelled || s.function == GraphFunction::Exit) {
    s.function = GraphFunction::Exit;
  } else {
    FillSpectrum();
  }
}

void ChooseDefinition() {
  for (;;) {
    ShowGraphPrompt(DefinitionPrompt);
    const KeyCode key = ReadKeyInQuiet(KeySet{'C', 'F', Key::F1, Key::Esc});
    if (key == Key::F1) {
      GraphHelp(GraphHelpTopic::Definition);
      continue;
    }
    if (key == Key::Esc) Settings().function = GraphFunction::Exit;
    if (key != Key::Esc) FineDefinition = key == 'F';
    break;
  }
  HighDefinitionPass = false;
  ShowGraphPrompt("");
}

}  // namespace lcnet
