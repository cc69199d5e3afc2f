/*
 * Computes a curve column by column into ThePointTable, draws it with its axis, ticks and labels,
 * and lets the user type a new scale. The global settings, the point table and RecomputePending
 * tie the steps together: while that flag is set, RedrawGraph computes the curve again, otherwise
 * it only draws the stored rows. Stored rows include the scale and trace offset but not the axis
 * shift, which is subtracted at drawing time. A new scale therefore needs new rows, while a moved
 * axis needs only a redraw.
 */
#include "screens/graph/graph_plot.h"

#include <string>

#include "model/curve_computation.h"
#include "model/eng_number.h"
#include "model/graph_settings.h"
#include "model/ladder.h"
#include "model/ladder_analysis.h"
#include "platform/key_code.h"
#include "screens/graph/graph_marker.h"
#include "screens/graph/graph_spectrum.h"
#include "screens/graph/graph_state.h"
#include "ui/frequency_unit.h"
#include "ui/graph_device.h"
#include "ui/graph_layout.h"
#include "ui/graph_text_fields.h"
#include "ui/keyboard.h"

namespace lcnet {

namespace {

Raster& Screen() { return GraphScreen(); }
const PlotGeometry& Plot() { return ThePlotGeometry; }
int AxisRow() { return Plot().baseline - TheGraphSettings.axisShift; }

// The source points at the global ladder, section table and spectra, so these must be filled
// beforehand and left alone while a curve is being computed from it.
CurveSource CurrentSource() {
  const GraphSettings& s = TheGraphSettings;
  CurveSource source;
  source.function = s.function;
  source.ladder = &TheLadder;
  source.table = &TheSectionTable;
  source.frequency = {TheGraphDevice.decibelFactor, TheGraphDevice.attenReference,
                      TheLadder.rin.value, UseRadians};
  source.spectra = &TheTransientSpectra;
  source.pulseLength = s.pulseLength;
  source.modulatingFrequency = s.modulatingFrequency;
  return source;
}

void DrawStoredCurve() {
  Raster& raster = Screen();
  const int shift = TheGraphSettings.axisShift;
  raster.MoveTo(1, ThePointTable[1].row - shift);
  for (int j = 2; j <= Plot().width; ++j) raster.LineTo(j, ThePointTable[j].row - shift);
}

// KeyPressed comes first so that the computation never waits for a key. A key other than Esc is
// read and dropped.
bool EscPressed() { return KeyPressed() && ReadRawKey() == Key::Esc; }

std::string ScaleText() {
  const GraphSettings& s = TheGraphSettings;
  return "Scale : " + FormatEngValue(s.scalePerDivision) +
         std::string(ScaleUnit(s.function, UseRadians)) + "/div";
}

bool ScaleTakesPrefixes() {
  const GraphFunction f = TheGraphSettings.function;
  return f == GraphFunction::GroupDelay || IsTransientFunction(f);
}

}  // namespace

// With no offset, a scale of 10, a row step of 46 and a baseline of 414, the value 20 lies 92 rows
// up, at row 322.
RowScale CurrentRowScale() {
  const GraphSettings& s = TheGraphSettings;
  return {s.scalePerDivision, Plot().rowStep, Plot().baseline, s.traceOffset};
}

void ComputeCurve() {
  Raster& raster = Screen();
  GraphSettings& s = TheGraphSettings;
  const int width = Plot().width;
  const int shift = s.axisShift;
  ShowGraphPrompt(TransientMode ? TransientStatusText() : std::string("Esc to abort"));
  const CurvePasses passes = PassesFor(s.function, FineDefinition, HighDefinitionPass);
  CurveComputation curve(CurrentSource(), passes, s.rangeStart, s.rangeStop, width,
                         CurrentRowScale());
  // Columns not yet computed get their x but NaN as value, so a run stopped early shows nothing of
  // the previous curve. A high definition pass keeps its coarse points.
  curve.ClearColumns(ThePointTable);
  raster.SetColor(TheGraphDevice.drawColour);
  // The points kept from the coarse pass, columns 1, 9, 17 and so on, are not stepped through
  // again, so their dots are drawn here. PassesFor has already read the flag, which can now be
  // cleared.
  if (HighDefinitionPass) {
    for (int j = 1; j <= width; j += 8) {
      raster.PutPixel(j, ThePointTable[j].row - shift, TheGraphDevice.drawColour);
    }
    HighDefinitionPass = false;
  }
  while (!curve.Done()) {
    const int j = curve.Step(ThePointTable);
    // Leaves RecomputePending set, so the next redraw starts over. The point just stepped is
    // already stored, though not dotted.
    if (EscPressed()) return;
    raster.PutPixel(j, ThePointTable[j].row - shift, TheGraphDevice.drawColour);
    raster.PutPixel(j, AxisRow(), TheGraphDevice.drawColour);
    PresentGraphProgress();
  }
  ShowGraphPrompt("");
  // Gives the columns between computed transient points their values, and extends the last slope
  // past column 617 in a coarse curve. It must precede DrawStoredCurve, which reads every column.
  curve.FillTransientColumns(ThePointTable);
  DrawStoredCurve();
  RecomputePending = false;
}

void RedrawGraph() {
  Screen().ClearViewPort();
  Screen().SetColor(TheGraphDevice.drawColour);
  if (RecomputePending) {
    ComputeCurve();
  } else {
    DrawStoredCurve();
  }
  DrawGrid();
  // Comes after the curve and grid so that erasing the marker later brings both back.
  SaveUnderMarker();
  MoveMarker(MarkerMove::Stay);
  ShowOffsetLabel();
}

void DrawGrid() {
  Raster& raster = Screen();
  const PlotGeometry& p = Plot();
  const int a = AxisRow();
  raster.SetColor(TheGraphDevice.drawColour);
  raster.SetLineStyle(SolidLn, 0, NormWidth);
  raster.Line(0, a, p.width, a);
  for (int i = 1; i <= 9; ++i) {
    const int x = i * p.columnStep;
    raster.Line(x, 0, x, 2);
    raster.Line(x, p.height + 2, x, p.height);
    raster.Line(x, a + 2, x, a - 2);
  }
  raster.Line(5 * p.columnStep, a + 4, 5 * p.columnStep, a - 4);
  // Ten steps each way allow for a shifted axis. With the axis at 414 and a step of 46, the ticks
  // above reach row 0 at the ninth step, and below only row 460 is inside the plot.
  for (int i = 1; i <= 10; ++i) {
    for (const int row : {a + i * p.rowStep, a - i * p.rowStep}) {
      raster.Line(0, row, 5, row);
      raster.Line(p.width - 5, row, p.width, row);
    }
  }
  DrawPlotFrame();
  const GraphSettings& s = TheGraphSettings;
  if (s.function == GraphFunction::RectPulse || s.function == GraphFunction::RfPulse) {
    std::string label = "Pulse length : " + FormatEngValue(s.pulseLength) + "Sec";
    if (s.function == GraphFunction::RfPulse) {
      label += " Frequency : " + FormatFrequency(s.modulatingFrequency, UseRadians);
    }
    // Has to follow ComputeCurve, which empties the prompt line when it finishes.
    ShowGraphPrompt(label);
  }
}

void ShowScaleLabel() { ShowSideLabel(ScaleText()); }

void ShowOffsetLabel() {
  Raster& raster = Screen();
  const GraphSettings& s = TheGraphSettings;
  std::string label;
  if (s.traceOffset != 0) {
    label = "Offset " + FormatEngValue(s.offsetValue) +
            std::string(OffsetUnit(s.function, UseRadians)) + " ";
  }
  const TextSettingsType kept = raster.GetTextSettings();
  raster.SetTextJustify(RightText, TopText);
  const int a = AxisRow();
  const int th = raster.TextHeight("M");
  // The label goes below the axis if its height fits there, otherwise above it. The justification
  // set above makes the coordinates its top right corner.
  if (Plot().height - a > th + 5) {
    raster.OutTextXY(Plot().width, a + 4, label);
  } else {
    raster.OutTextXY(Plot().width, a - 4 - th, label);
  }
  raster.SetTextJustify(kept.horiz, kept.vert);
}

// Esc leaves the scale untouched. Enter or a prefix letter ends the entry, but only if it parses
// to a value above zero; otherwise typing continues on the same text, so "0", Enter, "2", Enter
// gives "02", a scale of 2.
void ScaleEntry(bool& cancelled) {
  GraphSettings& s = TheGraphSettings;
  cancelled = false;
  const std::string unit(ScaleUnit(s.function, UseRadians));
  const std::string current = FormatEngValue(s.scalePerDivision);
  std::string entry;
  const bool prefixes = ScaleTakesPrefixes();
  long double value = 0;
  for (;;) {
    // A number begins with a digit or the point; a second point is refused.
    KeySet allowed = KeySet{Key::Enter, Key::Esc}.AddRange('0', '9');
    if (entry.find('.') == std::string::npos) allowed.Add('.');
    if (!entry.empty()) {
      allowed.Add(Key::Backspace);
      if (prefixes) allowed.Add("UMNP");
    }
    KeyCode key = ReadKeyInQuiet(allowed);
    bool prefix = false;
    // Prefixes are lowered to the case the parser reads and need no Enter: "2.5U" becomes "2.5u"
    // and is taken at once as 2.5e-6.
    if (key == 'U' || key == 'M' || key == 'N' || key == 'P') {
      key = static_cast<KeyCode>(key - 'A' + 'a');
      prefix = true;
    }
    if (key == Key::Esc) {
      cancelled = true;
      return;
    }
    if (key == Key::Enter) {
      // Enter alone keeps the current scale. Its text may hold a prefix, such as "500m", even
      // where none can be typed.
      if (entry.empty()) entry = current;
    } else if (key == Key::Backspace) {
      if (!entry.empty()) entry.pop_back();
    } else if (entry.size() < 7) {
      entry += static_cast<char>(key);
    }
    if (!entry.empty() && entry.front() == '.') entry = "0" + entry;
    if (!entry.empty() && std::string_view("mnpu").find(entry.front()) != std::string_view::npos) {
      entry.clear();
    }
    ShowGraphPrompt(" Scale = " + entry + unit + " /div");
    if (!entry.empty() && TryParseEngValue(entry, value) && (key == Key::Enter || prefix) &&
        value > 1e-21L) {
      break;
    }
  }
  s.scalePerDivision = static_cast<float>(value);
  ShowSideLabel(ScaleText());
}

void ChangeScale() {
  const bool withPrefixes = ScaleTakesPrefixes() && !UseRadians;
  ShowGraphPrompt(withPrefixes ? "Enter new Scale Value, use m, u, n, p if required  - Esc exit"
                               : "Enter new Scale Value     - Esc exit");
  bool cancelled = false;
  ScaleEntry(cancelled);
  ShowGraphPrompt("");
  if (cancelled) return;
  GraphSettings& s = TheGraphSettings;
  // The offset is cleared before CurrentRowScale is read below, so the new rows start from the
  // plain baseline.
  s.traceOffset = 0;
  s.offsetValue = 0;
  // Only rows change here; the stored values stay. With a computation pending, RedrawGraph makes
  // the whole table anew.
  if (!RecomputePending) RecomputeRows(ThePointTable, Plot().width, CurrentRowScale());
  RedrawGraph();
}

}  // namespace lcnet
