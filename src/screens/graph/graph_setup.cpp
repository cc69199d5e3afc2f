/*
 * Asks the questions that set up a graph and leaves the answers in the session and its settings.
 * GraphSetUp either takes up a saved record or goes through units, function, transient parameters
 * and range, in an order the later steps rely on: the default scale and the range texts need the
 * units, and the limit on times needs the bandwidth. Leaving is passed on in two ways, as a
 * cancelled flag and as the function Exit in the settings, so a caller has to test the one its
 * step uses.
 */
#include "screens/graph/graph_setup.h"

#include <string>

#include "model/eng_number.h"
#include "model/graph_settings.h"
#include "model/graph_settings_file.h"
#include "model/ladder.h"
#include "model/transient_period.h"
#include "platform/key_code.h"
#include "screens/graph/graph_entry.h"
#include "screens/graph/graph_help.h"
#include "screens/graph/graph_plot.h"
#include "screens/graph/graph_spectrum.h"
#include "ui/graph_device.h"
#include "ui/graph_layout.h"
#include "ui/graph_text_fields.h"
#include "ui/keyboard.h"
#include "screens/stored_files.h"

namespace lcnet {

namespace {

// The frequency function prompt has 82 characters and loses its last two here; the transient one,
// with 65, passes whole.
constexpr std::size_t PromptLength = 80;

// A start or stop as the top line shows it: a time in seconds, or a frequency in the unit
// chosen.
std::string RangeText(const GraphSession& session, float value) {
  return session.transientMode ? FormatEngValue(value) + "Sec" : FormatFrequency(value, session.useRadians);
}

std::string StartText(const GraphSession& session) { return "Start " + RangeText(session, session.settings.rangeStart); }

}  // namespace

std::string LongestTimeMessage(long double longest) {
  return "Longest time for this bandwidth " + FormatEngValue(longest) + "Sec, Press Esc to continue ";
}

// The stop is placed by the drawn width of the start text, so it moves when the start gets longer
// or shorter.
void ShowRangeOnTopLine(GraphSession& session, std::string_view stopLead) {
  Raster& screen = session.Screen();
  const std::string start = StartText(session);
  ShowTopField(screen, 0, start);
  ShowTopField(screen, static_cast<std::uint16_t>(screen.TextWidth(start)),
               std::string(stopLead) + RangeText(session, session.settings.rangeStop));
}

namespace {

using ValueEntry = void (*)(GraphSession&, std::string_view, float&, bool&);

// A time past the one at which the transient repeats would show it wrapped round: it is
// refused with the longest time of this bandwidth, and the value shown before is put back.
bool RefusedPastLongestTime(GraphSession& session, float& time, float before) {
  const float bandwidth = session.settings.bandwidth;
  if (!session.transientMode || !PastLongestTransientTime(time, bandwidth)) return false;
  ShowGraphPrompt(session.Screen(), LongestTimeMessage(LongestTransientTime(bandwidth)));
  // Only Esc ends the wait, and it is not a cancel: the caller gets true and asks for the same
  // time again.
  while (ReadRawKey() != Key::Esc) {
  }
  ShowGraphPrompt(session.Screen(), "");
  time = before;
  return true;
}

// Shared by both kinds of range; entry reads one number straight into the settings, so the old
// values are kept here for putting back.
void EnterRange(GraphSession& session, ValueEntry entry, std::string_view startPrompt,
                std::string_view stopPrompt, bool& cancelled) {
  GraphSettings& s = session.settings;
  Raster& screen = session.Screen();
  const float remembered = s.rangeStart;
  // Taken before the entry overwrites the start, as its width tells where the old stop stands on
  // the top line.
  const std::string shownStart = StartText(session);
  do {
    entry(session, startPrompt, s.rangeStart, cancelled);
  } while (!cancelled && RefusedPastLongestTime(session, s.rangeStart, remembered));
  if (cancelled) return;
  // A longer start covers only part of the stop shown after the old one: the stop goes first.
  ShowTopField(screen, static_cast<std::uint16_t>(screen.TextWidth(shownStart)), "");
  ShowTopField(screen, 0, StartText(session));
  const float rememberedStop = s.rangeStop;
  // A refused time is asked again before the order is looked at. A stop equal to the start fails
  // too: with both at 0, 0 < 0 is false and the question comes back.
  do {
    entry(session, stopPrompt, s.rangeStop, cancelled);
    if (cancelled) s.rangeStart = remembered;
  } while (!cancelled && (RefusedPastLongestTime(session, s.rangeStop, rememberedStop) || !(s.rangeStart < s.rangeStop)));
  // Keeps the start above zero: a stop of 5000 gives a start of 5e-7.
  if (s.rangeStart == 0) s.rangeStart = 1e-10f * s.rangeStop;
  // Drawn after Esc as well, because the new start had already taken the place of the old range
  // there.
  ShowRangeOnTopLine(session, " Stop ");
  if (cancelled) return;
  s.traceOffset = 0;
  s.offsetValue = 0;
  s.markerColumn = static_cast<std::int16_t>(session.plot.centreColumn);
  session.recomputePending = true;
}

}  // namespace

bool ChooseResponseKind(GraphSession& session) {
  const KeyCode key = ReadKeyInQuiet(KeySet{'F', 'T', Key::Esc});
  if (key == Key::Esc) return false;
  session.transientMode = key == 'T';
  return true;
}

void GraphSetUp(GraphSession& session) {
  GraphSettings& s = session.settings;
  session.recomputePending = true;
  // The record is read straight into the live settings, so one that is refused, or answered with
  // N, has to be overwritten by the defaults below.
  if (LoadGraphSettings(SettingsFileName(TheLadder.fileName), session.transientMode, s) &&
      SettingsMakeSense(s, session.plot.width)) {
    ShowGraphPrompt(session.Screen(), PreviousSettingsPrompt);
    const KeyCode key = ReadKeyInQuiet(KeySet{'Y', 'N', Key::Esc});
    if (key == Key::Esc) {
      s.function = GraphFunction::Exit;
      return;
    }
    if (key == 'Y') {
      session.useRadians = s.radiansFlag != 0;
      ShowRangeOnTopLine(session, " Stop ");
      if (session.transientMode) {
        // The definition is asked for and the spectrum computed anew; the fill works from the
        // bandwidth and pulse values of the record.
        ChooseDefinition(session);
        if (s.function != GraphFunction::Exit) FillSpectrum(session);
      }
      return;
    }
  }
  s = DefaultGraphSettings;
  ChooseUnits(session);
  if (s.function == GraphFunction::Exit) return;
  bool cancelled = false;
  ChooseFunction(session, cancelled);
  if (cancelled) {
    s.function = GraphFunction::Exit;
    return;
  }
  if (session.transientMode) {
    EnterTransientParameters(session);
    if (s.function == GraphFunction::Exit) return;
    EnterTimeRange(session, cancelled);
  } else {
    EnterFrequencyRange(session, cancelled);
  }
  if (cancelled) s.function = GraphFunction::Exit;
}

void ChooseUnits(GraphSession& session) {
  ShowGraphPrompt(session.Screen(), UnitsPrompt);
  const KeyCode key = ReadKeyInQuiet(KeySet{'R', 'H', Key::Esc});
  if (key == Key::Esc) {
    session.settings.function = GraphFunction::Exit;
  } else {
    session.useRadians = key == 'R';
  }
  // Kept in the settings too, where GraphSetUp reads it back from a saved record.
  session.settings.radiansFlag = session.useRadians ? 1 : 0;
}

void ChooseFunction(GraphSession& session, bool& cancelled) {
  GraphSettings& s = session.settings;
  const bool transient = session.transientMode;
  cancelled = false;
  const std::string_view prompt =
      (transient ? TransientFunctionPrompt : FrequencyFunctionPrompt).substr(0, PromptLength);
  const KeySet keys = transient ? KeySet{'I', 'S', 'P', 'R', Key::F1, Key::Esc}
                                : KeySet{'A', 'G', 'P', 'R', 'V', Key::F1, Key::Esc};
  KeyCode key = 0;
  // F1 shows the help and comes round to the same question; no setting changes until a function
  // key is taken.
  for (;;) {
    ShowGraphPrompt(session.Screen(), prompt);
    key = ReadKeyInQuiet(keys);
    if (key != Key::F1) break;
    GraphHelp(session, transient ? GraphHelpTopic::ResponseTypes : GraphHelpTopic::FrequencyCommands);
  }
  if (key == Key::Esc) {
    cancelled = true;
    return;
  }
  // The key's character is the value of the function. P and R already stand for functions of the
  // frequency graphs, so the pulses become U and M before the cast.
  if (transient && key == 'P') key = 'U';
  if (transient && key == 'R') key = 'M';
  const auto function = static_cast<GraphFunction>(key);
  s.scalePerDivision = DefaultScale(function, session.useRadians, s.rangeStop);
  if (function == GraphFunction::RfPulse) {
    s.axisShift = static_cast<std::int16_t>(4 * session.plot.rowStep);
  }
  s.function = function;
  s.traceOffset = 0;
  s.offsetValue = 0;
  ShowScaleLabel(session);
  session.recomputePending = true;
}

void EnterFrequencyRange(GraphSession& session, bool& cancelled) {
  EnterRange(session, FrequencyEntry, "Enter Start Frequency : ", " Enter Stop Frequency : ", cancelled);
}

void EnterTimeRange(GraphSession& session, bool& cancelled) {
  EnterRange(session, TimeEntry, " Enter Start Time : ", " Enter Stop Time : ", cancelled);
}

void EnterTransientParameters(GraphSession& session) {
  GraphSettings& s = session.settings;
  bool cancelled = false;
  // The negated comparison also asks again for a value that is not a number.
  do {
    FrequencyEntry(session, "Input Bandwidth (F1 - Help) : ", s.bandwidth, cancelled);
  } while (!(s.bandwidth > 0.01f) && !cancelled);
  if (cancelled) {
    s.function = GraphFunction::Exit;
    return;
  }
  if (s.function == GraphFunction::RectPulse || s.function == GraphFunction::RfPulse) {
    do {
      TimeEntry(session, " Input Pulse length : ", s.pulseLength, cancelled);
    } while (!(s.pulseLength > 1e-20f) && !cancelled);
    if (s.function == GraphFunction::RfPulse && !cancelled) {
      FrequencyEntry(session, " Input modulating Frequency (F1 - Help) : ", s.modulatingFrequency, cancelled);
    }
  }
  if (!cancelled) ChooseDefinition(session);
  // Esc in an entry raises the flag, Esc in the definition question sets Exit; both end here,
  // before the long fill.
  if (cancelled || s.function == GraphFunction::Exit) {
    s.function = GraphFunction::Exit;
  } else {
    FillSpectrum(session);
  }
}

void ChooseDefinition(GraphSession& session) {
  for (;;) {
    ShowGraphPrompt(session.Screen(), DefinitionPrompt);
    const KeyCode key = ReadKeyInQuiet(KeySet{'C', 'F', Key::F1, Key::Esc});
    if (key == Key::F1) {
      GraphHelp(session, GraphHelpTopic::Definition);
      continue;
    }
    if (key == Key::Esc) session.settings.function = GraphFunction::Exit;
    if (key != Key::Esc) session.fineDefinition = key == 'F';
    break;
  }
  session.highDefinitionPass = false;
  ShowGraphPrompt(session.Screen(), "");
}

}  // namespace lcnet
