/*
 * Draws the graph on the screen and changes its scale. The session holds what the functions share:
 * the points with their rows and values, the settings, the plot's geometry and the flag that a
 * recomputation is pending. RedrawGraph is the centre: it clears the plot, computes the curve or
 * draws the stored one, and then adds grid, marker and labels in a fixed order. Stored rows leave
 * out the axis shift, which is subtracted at each drawing. ChangeScale reads a number from the
 * keyboard, refits the rows to it and redraws.
 */
#include "screens/graph/graph_plot.h"

#include <string>

#include "model/curve_computation.h"
#include "model/eng_number.h"
#include "model/graph_settings.h"
#include "model/ladder.h"
#include "model/ladder_analysis.h"
#include "platform/key_code.h"
#include "screens/graph/graph_envelope.h"
#include "screens/graph/graph_marker.h"
#include "screens/graph/graph_spectrum.h"
#include "ui/graph_device.h"
#include "ui/graph_layout.h"
#include "ui/graph_text_fields.h"
#include "ui/keyboard.h"

namespace lcnet {

namespace {

// Rows count downwards, so a positive shift raises the axis: baseline 414 and shift 20 give row
// 394.
int AxisRow(const GraphSession& session) { return session.plot.baseline - session.settings.axisShift; }

// Holds pointers into the session and to the global ladder and section table, so it must not
// outlive the session. It is built anew for each computation and so takes up the current settings.
CurveSource CurrentSource(const GraphSession& session) {
  const GraphSettings& s = session.settings;
  CurveSource source;
  source.function = s.function;
  source.ladder = &TheLadder;
  source.table = &TheSectionTable;
  source.frequency = {session.device.decibelFactor, session.device.attenReference,
                      TheLadder.rin.value, session.useRadians};
  source.spectra = &session.spectra;
  source.pulseLength = s.pulseLength;
  source.modulatingFrequency = s.modulatingFrequency;
  return source;
}

// Needs columns 1 to width filled, and draws in whatever colour the raster has at the time.
void DrawStoredCurve(GraphSession& session) {
  Raster& raster = session.Screen();
  const PointTable& points = session.points;
  const int shift = session.settings.axisShift;
  raster.MoveTo(1, points[1].row - shift);
  for (int j = 2; j <= session.plot.width; ++j) raster.LineTo(j, points[j].row - shift);
}

std::string ScaleText(const GraphSession& session) {
  const GraphSettings& s = session.settings;
  return "Scale : " + FormatEngValue(s.scalePerDivision) +
         std::string(ScaleUnit(s.function, session.useRadians)) + "/div";
}

bool ScaleTakesPrefixes(const GraphSession& session) {
  const GraphFunction f = session.settings.function;
  return f == GraphFunction::GroupDelay || IsTransientFunction(f);
}

}  // namespace

// The trace offset is part of the scale but the axis shift is not: an offset changes the stored
// rows, while a shift only changes where they are drawn.
RowScale CurrentRowScale(const GraphSession& session) {
  const GraphSettings& s = session.settings;
  return {s.scalePerDivision, session.plot.rowStep, session.plot.baseline, s.traceOffset};
}

// Shows each column as a dot while it is computed and joins them with lines at the end. Esc
// returns early, keeps the columns computed so far and leaves recomputePending as it was, so a
// pending computation stays pending.
void ComputeCurve(GraphSession& session) {
  Raster& raster = session.Screen();
  GraphSettings& s = session.settings;
  PointTable& points = session.points;
  const int colour = session.device.drawColour;
  const int width = session.plot.width;
  const int shift = s.axisShift;
  ShowGraphPrompt(raster, session.transientMode ? TransientStatusText(session) : std::string("Esc to abort"));
  // Must be read before the high definition flag is cleared below, as the choice of passes depends
  // on it.
  const CurvePasses passes = PassesFor(s.function, session.fineDefinition, session.highDefinitionPass);
  CurveComputation curve(CurrentSource(session), passes, s.rangeStart, s.rangeStop, width,
                         CurrentRowScale(session));
  curve.ClearColumns(points);
  raster.SetColor(colour);
  if (session.highDefinitionPass) {
    // Columns 1, 9, 17 and so on are drawn from the table straight after ClearColumns, so this
    // pass relies on that call keeping them.
    for (int j = 1; j <= width; j += 8) {
      raster.PutPixel(j, points[j].row - shift, colour);
    }
    // The flag holds for one computation. Clearing it before the loop means that an Esc uses it up
    // too.
    session.highDefinitionPass = false;
  }
  while (!curve.Done()) {
    const int j = curve.Step(points);
    // Asked after the step, so on Esc the last column is already in the table though its dot is
    // not drawn.
    if (GraphEscPressed(session)) return;
    raster.PutPixel(j, points[j].row - shift, colour);
    raster.PutPixel(j, AxisRow(session), colour);
    PresentGraphProgress(session);
  }
  ShowGraphPrompt(raster, "");
  // Has to come before the joined drawing, which reads every column from 1 to width.
  curve.FillTransientColumns(points);
  DrawStoredCurve(session);
  session.recomputePending = false;
}

void RedrawGraph(GraphSession& session) {
  session.Screen().ClearViewPort();
  session.Screen().SetColor(session.device.drawColour);
  DrawEnvelope(session);  // behind the curve
  if (session.recomputePending) {
    ComputeCurve(session);
  } else {
    DrawStoredCurve(session);
  }
  // When this call reports true, the curve is drawn once more so that it stays on top.
  if (CompletePendingEnvelope(session)) DrawStoredCurve(session);
  DrawGrid(session);
  // Comes after the curve and the grid and before the marker, so that what is saved is the
  // finished picture without the marker.
  SaveUnderMarker(session);
  MoveMarker(session, MarkerMove::Stay);
  ShowOffsetLabel(session);
  ShowEnvelopeLine(session);
}

void DrawGrid(GraphSession& session) {
  Raster& raster = session.Screen();
  const PlotGeometry& p = session.plot;
  const int a = AxisRow(session);
  raster.SetColor(session.device.drawColour);
  raster.SetLineStyle(SolidLn, 0, NormWidth);
  raster.Line(0, a, p.width, a);
  // Nine marks divide the width into ten columns; the tenth would fall on the frame.
  for (int i = 1; i <= 9; ++i) {
    const int x = i * p.columnStep;
    raster.Line(x, 0, x, 2);
    raster.Line(x, p.height + 2, x, p.height);
    raster.Line(x, a + 2, x, a - 2);
  }
  // The middle mark spans nine rows instead of five, so the centre of the range stands out.
  raster.Line(5 * p.columnStep, a + 4, 5 * p.columnStep, a - 4);
  // Counts ten steps both ways from the axis because the axis can be shifted. Rows beyond the plot
  // are sent as well: with the axis at 414 and steps of 46, the second one down is 506 in a plot
  // of 468 rows.
  for (int i = 1; i <= 10; ++i) {
    for (const int row : {a + i * p.rowStep, a - i * p.rowStep}) {
      raster.Line(0, row, 5, row);
      raster.Line(p.width - 5, row, p.width, row);
    }
  }
  DrawPlotFrame(session.device);
  const GraphSettings& s = session.settings;
  // ComputeCurve empties the prompt line when it finishes, so the pulse data is written there
  // again with each grid.
  if (s.function == GraphFunction::RectPulse || s.function == GraphFunction::RfPulse) {
    std::string label = "Pulse length : " + FormatEngValue(s.pulseLength) + "Sec";
    if (s.function == GraphFunction::RfPulse) {
      label += " Frequency : " + FormatFrequency(s.modulatingFrequency, session.useRadians);
    }
    ShowGraphPrompt(raster, label);
  }
}

void ShowScaleLabel(GraphSession& session) { ShowSideLabel(session.Screen(), ScaleText(session)); }

void ShowOffsetLabel(GraphSession& session) {
  Raster& raster = session.Screen();
  const GraphSettings& s = session.settings;
  const PlotGeometry& plot = session.plot;
  std::string label;
  if (s.traceOffset != 0) {
    label = "Offset " + FormatEngValue(s.offsetValue) +
            std::string(OffsetUnit(s.function, session.useRadians)) + " ";
  }
  // The raster is shared with the other drawing code, so the justification is put back at the end.
  const TextSettingsType kept = raster.GetTextSettings();
  raster.SetTextJustify(RightText, TopText);
  const int a = AxisRow(session);
  const int th = raster.TextHeight("M");
  // The label goes below the axis if it fits there, else above. With text 8 high in a plot of 468
  // rows, axis row 414 leaves 54 > 13 and puts it at 418; axis row 460 leaves only 8 and puts it
  // at 460 - 4 - 8 = 448.
  if (plot.height - a > th + 5) {
    raster.OutTextXY(plot.width, a + 4, label);
  } else {
    raster.OutTextXY(plot.width, a - 4 - th, label);
  }
  raster.SetTextJustify(kept.horiz, kept.vert);
}

// Stays in the loop until the entry is a usable number or Esc is pressed. Esc sets cancelled and
// leaves the settings alone; otherwise the new scale is stored and its side label shown, but the
// curve is left to the caller.
void ScaleEntry(GraphSession& session, bool& cancelled) {
  GraphSettings& s = session.settings;
  cancelled = false;
  const std::string unit(ScaleUnit(s.function, session.useRadians));
  const std::string current = FormatEngValue(s.scalePerDivision);
  std::string entry;
  const bool prefixes = ScaleTakesPrefixes(session);
  long double value = 0;
  for (;;) {
    // A number begins with a digit or the point; a second point is refused.
    KeySet allowed = KeySet{Key::Enter, Key::Esc}.AddRange('0', '9');
    if (entry.find('.') == std::string::npos) allowed.Add('.');
    // Backspace and the prefix letters need something to act on, so an empty entry does not offer
    // them.
    if (!entry.empty()) {
      allowed.Add(Key::Backspace);
      if (prefixes) allowed.Add("UMNP");
    }
    KeyCode key = ReadKeyInQuiet(allowed);
    bool prefix = false;
    // Prefix keys arrive in upper case and are stored in lower case. They also end the entry
    // without Enter: 5 and then M gives 5m.
    if (key == 'U' || key == 'M' || key == 'N' || key == 'P') {
      key = static_cast<KeyCode>(key - 'A' + 'a');
      prefix = true;
    }
    if (key == Key::Esc) {
      cancelled = true;
      return;
    }
    if (key == Key::Enter) {
      // Enter on an empty entry takes the present scale, which then passes through the same
      // parsing as a typed one.
      if (entry.empty()) entry = current;
    } else if (key == Key::Backspace) {
      if (!entry.empty()) entry.pop_back();
    } else if (entry.size() < 7) {
      entry += static_cast<char>(key);
    }
    // A leading point gets its zero at once, so .5 is shown and parsed as 0.5.
    if (!entry.empty() && entry.front() == '.') entry = "0" + entry;
    if (!entry.empty() && std::string_view("mnpu").find(entry.front()) != std::string_view::npos) {
      entry.clear();
    }
    ShowGraphPrompt(session.Screen(), " Scale = " + entry + unit + " /div");
    // The entry is parsed after every key, but only Enter or a prefix accepts it. The lower limit
    // refuses zero, which is no usable scale; after a refusal the entry stays for editing.
    if (!entry.empty() && TryParseEngValue(entry, value) && (key == Key::Enter || prefix) &&
        value > 1e-21L) {
      break;
    }
  }
  s.scalePerDivision = static_cast<float>(value);
  ShowSideLabel(session.Screen(), ScaleText(session));
}

void ChangeScale(GraphSession& session) {
  Raster& screen = session.Screen();
  const bool withPrefixes = ScaleTakesPrefixes(session) && !session.useRadians;
  ShowGraphPrompt(screen, withPrefixes ? "Enter new Scale Value, use m, u, n, p if required  - Esc exit"
                                       : "Enter new Scale Value     - Esc exit");
  bool cancelled = false;
  ScaleEntry(session, cancelled);
  ShowGraphPrompt(screen, "");
  // Esc leaves scale, offset and curve as they were.
  if (cancelled) return;
  GraphSettings& s = session.settings;
  // The offset is counted in rows, so it would stand for another value at the new scale. It is
  // reset before CurrentRowScale reads it below.
  s.traceOffset = 0;
  s.offsetValue = 0;
  // The values do not depend on the scale, so finished points only need new rows. With a
  // computation pending, RedrawGraph computes the points at the new scale anyway.
  if (!session.recomputePending) RecomputeRows(session.points, session.plot.width, CurrentRowScale(session));
  RedrawGraph(session);
}

}  // namespace lcnet
