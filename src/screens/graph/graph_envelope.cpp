/*
 * Computes the session's envelope in groups of columns and draws it as one vertical line per
 * column. CompletePendingEnvelope ties the envelope to the function, range, width and unit of the
 * curve on the screen; DrawEnvelope and EnvelopeLine act on it just while that tie still matches.
 * A changed range or function therefore makes the envelope stale without anyone having to clear
 * it.
 */
#include "screens/graph/graph_envelope.h"

#include <algorithm>
#include <cmath>

#include "model/eng_number.h"
#include "model/ladder.h"
#include "ui/graph_text_fields.h"

namespace lcnet {

namespace {

// Sample-columns a group of columns solves between two tests for Esc: a few milliseconds.
constexpr int SamplesPerGroup = 20000;
constexpr int MostColumnsPerGroup = 32;

EnvelopeCurve CurveOnScreen(const GraphSession& session) {
  const GraphSettings& s = session.settings;
  return {s.function, s.rangeStart, s.rangeStop, session.plot.width, session.useRadians};
}

bool Applies(const GraphSession& session) {
  return session.envelope.Wanted() && !session.transientMode && EnvelopeTakes(session.settings.function);
}

bool Belongs(const GraphSession& session) {
  return Applies(session) && session.envelope.curve == CurveOnScreen(session);
}

// Leaves the colour at the device's draw colour, so what is drawn next does not come out in the
// band's colour. Columns for which EnvelopeRows reports no rows stay untouched.
void DrawColumns(GraphSession& session, int first, int last) {
  Raster& raster = session.Screen();
  const GraphSettings& s = session.settings;
  const RowScale scale{s.scalePerDivision, session.plot.rowStep, session.plot.baseline, s.traceOffset};
  const int shift = session.settings.axisShift;
  raster.SetColor(EnvelopeColour);
  for (int j = first; j <= last; ++j) {
    int low = 0, high = 0;
    if (EnvelopeRows(session.envelope, session.points, j, scale, low, high)) {
      raster.Line(j, high - shift, j, low - shift);
    }
  }
  raster.SetColor(session.device.drawColour);
}

std::string PercentText(double fraction) { return FormatEngValue(static_cast<long double>(fraction) * 100); }

}  // namespace

void DrawEnvelope(GraphSession& session) {
  if (Belongs(session)) DrawColumns(session, 1, session.plot.width);
}

bool CompletePendingEnvelope(GraphSession& session) {
  // A stopped envelope still belongs to its curve, so later redraws return here and do not start
  // it again. A pending recompute comes first, as the band must lie behind a complete curve.
  if (!Applies(session) || session.recomputePending || Belongs(session)) return false;
  CurveEnvelope& envelope = session.envelope;
  BeginEnvelope(envelope, CurveOnScreen(session));
  ShowGraphPrompt(session.Screen(), EnvelopeComputingPrompt);
  const int width = session.plot.width;
  // With 200 samples 20000 / 200 = 100 is cut to 32 columns, 1000 samples give 20, and 100000 give
  // 0, which is raised to 1 so that the loop advances.
  const int group = std::clamp(SamplesPerGroup / std::max(1, envelope.settings.samples), 1, MostColumnsPerGroup);
  for (int first = 1; first <= width; first += group) {
    const int last = std::min(width, first + group - 1);
    ComputeEnvelopeColumns(TheLadder, TheSectionTable, envelope, first, last);
    DrawColumns(session, first, last);
    PresentGraphProgress(session);
    // Esc is not looked at after the last group: the envelope is complete then and must not be
    // marked as stopped.
    if (last < width && GraphEscPressed(session)) {
      envelope.stopped = true;
      break;
    }
  }
  ShowGraphPrompt(session.Screen(), "");
  return true;
}

std::string EnvelopeLine(const GraphSession& session) {
  if (!Belongs(session)) return "";
  const CurveEnvelope& envelope = session.envelope;
  const tolerance::PartTolerances& parts = envelope.settings.tolerances;
  std::string line = "Envelope: min to max of " + std::to_string(envelope.settings.samples) + " samples, L " +
                     PercentText(parts.inductance) + " %, C " + PercentText(parts.capacitance) + " %";
  // Only a graph drawn from the command line can have these.
  if (parts.quality > 0) line += ", Q " + PercentText(parts.quality) + " %";
  if (parts.resistance > 0) line += ", R " + PercentText(parts.resistance) + " %";
  if (envelope.stopped) line += " - stopped";
  return line;
}

void ShowEnvelopeLine(GraphSession& session) {
  if (session.recomputePending) return;
  const std::string line = EnvelopeLine(session);
  if (!line.empty()) ShowGraphPrompt(session.Screen(), line);
}

}  // namespace lcnet
