/*
 * Lays out the printed graph page: title, bottom line, scale, frame, envelope hatching, curve,
 * grid, labels and marker. OpenGraphPage has to succeed first; DrawGraphPage then takes the
 * computed point table and scales screen columns and rows to printer dots. Between steps it
 * reports its progress and asks whether to stop, and a stop returns false with the page partly
 * drawn. Neither function closes the page, which is left to the caller.
 */
#include "screens/graph/graph_page.h"

#include <algorithm>
#include <cmath>

#include "model/eng_number.h"

namespace lcnet {

namespace {

int Round(long double v) { return static_cast<int>(Nearest(v)); }

bool IsFrequencyGraph(GraphFunction function) { return KindOf(function) == GraphKind::Frequency; }

// Both callbacks are optional: without abort the page runs to its end, and without stage nothing
// is reported.
bool Stopped(const PageProgress& progress) { return progress.abort && progress.abort(); }

void Stage(const PageProgress& progress, std::string_view text) {
  if (progress.stage) progress.stage(text);
}

std::string Eng(long double v) { return FormatEngValue(v); }

std::string BottomLine(const GraphPageInput& in, const GraphPoint& marker, std::string_view unit) {
  const GraphSettings& s = in.settings;
  // Takes the offset from the caller's settings, not the one DrawGraphPage works out later for its
  // own label. The unit may be empty, as for VSWR.
  const std::string value = "   " + Eng(static_cast<long double>(marker.value) - s.offsetValue) + std::string(unit);
  if (IsFrequencyGraph(s.function)) {
    return " Start Freq : " + FormatFrequency(s.rangeStart, in.useRadians) + "    Stop Freq : " +
           FormatFrequency(s.rangeStop, in.useRadians) + "     Marker : " +
           FormatFrequency(marker.x, in.useRadians) + value;
  }
  return " Start Time : " + Eng(s.rangeStart) + "Sec" + "    Stop Time : " + Eng(s.rangeStop) + "Sec" +
         "     Marker : " + Eng(marker.x) + "Sec" + value;
}

// The title line: the ladder's name, the date and the graph's name. A name too long for the
// page shows its end, so that the date and the graph's name stay on the page; a character
// of several bytes is dropped whole.
std::string TitleLine(const PrinterGraphics& kit, int room, std::string_view name, const std::string& rest) {
  // The whole line is measured again after each cut. If the rest alone is too wide, the loop ends
  // with an empty name and the rest is returned uncut.
  while (!name.empty() && kit.PrnTextWidth(std::string(name) + rest) > room) {
    // Removing a lead byte can leave continuation bytes, those of the form 10xxxxxx, at the front.
    // For the bytes C3 A9, C3 goes here and A9 in the loop below.
    name.remove_prefix(1);
    while (!name.empty() && (static_cast<unsigned char>(name.front()) & 0xC0) == 0x80) name.remove_prefix(1);
  }
  return std::string(name) + rest;
}

}  // namespace

// Returns a pointer into the GraphPrinters table, or null when no printer has this key, so the
// caller must test it.
const GraphPrinter* FindGraphPrinter(KeyCode key) {
  for (const GraphPrinter& printer : GraphPrinters) {
    if (printer.key == key) return &printer;
  }
  return nullptr;
}

std::string_view GraphTitleName(GraphFunction function) {
  switch (function) {
    case GraphFunction::Attenuation: return "Attenuation";
    case GraphFunction::Phase: return "Phase";
    case GraphFunction::ReturnLoss: return "Return Loss";
    case GraphFunction::Vswr: return "VSWR";
    case GraphFunction::GroupDelay: return "Group Delay";
    case GraphFunction::Impulse: return "Impulse Response";
    case GraphFunction::Step: return "Step Response";
    case GraphFunction::RectPulse: return "Rectangular Pulse Response";
    case GraphFunction::RfPulse: return "Modulated Pulse Response";
    case GraphFunction::Exit: break;
  }
  return "";
}

// The unit follows the marker value, the scale and the offset alike. VSWR is a plain ratio and
// gets an empty one.
std::string_view GraphPageUnit(GraphFunction function, bool useRadians) {
  switch (function) {
    case GraphFunction::Attenuation:
    case GraphFunction::ReturnLoss: return "dB";
    case GraphFunction::Phase: return useRadians ? "Rad" : "Degrees";
    case GraphFunction::GroupDelay: return "Sec";
    case GraphFunction::Impulse:
    case GraphFunction::Step:
    case GraphFunction::RectPulse:
    case GraphFunction::RfPulse: return "Volts";
    case GraphFunction::Vswr:
    case GraphFunction::Exit: break;
  }
  return "";
}

// The result is read straight after opening, so it reports on this call.
int OpenGraphPage(PrinterGraphics& kit, const GraphPrinter& printer, const std::string& fontDirectory) {
  kit.PrnOpen(printer.code, printer.mode, PrnPortrait, PrnConventionalMemory, GraphPageWidthInches,
              GraphPageHeightInches, fontDirectory);
  return kit.PrnResult();
}

bool DrawGraphPage(PrinterGraphics& kit, const GraphPageInput& in, const PageProgress& progress) {
  GraphSettings s = in.settings;  // the offset label changes the copy only
  // The point table must be there, unlike the envelope, which may be null.
  const PointTable& points = *in.points;
  // The curve code looks at columns 1 and 2 before its loop, hence at least 2, and the upper limit
  // keeps every column index inside the table. The height and row step are at least 1 because both
  // serve as divisors below.
  const int width = std::clamp(in.width, 2, PointTableColumns);
  const int height = std::max(in.height, 1);
  const int columnStep = width / 10, rowStep = std::max(height / 10, 1);
  // A marker column from a settings file may lie anywhere; the page shows it within the plot.
  const int markerColumn = std::clamp<int>(s.markerColumn, 1, width);
  const int shift = s.axisShift;

  Stage(progress, " Calculating.");
  const int maxX = kit.PrnMaxX(), maxY = kit.PrnMaxY();
  const std::string unit(GraphPageUnit(s.function, in.useRadians));
  if (Stopped(progress)) return false;

  kit.PrnSetTextJustify(LeftText, TopText);
  kit.PrnSetTextStyle(0, HorizDir, maxY / 30);
  const std::string gap(s.function == GraphFunction::Attenuation ? 9 : 6, ' ');
  constexpr int titleLeft = 10;
  kit.PrnOutTextXY(titleLeft, 0,
                   TitleLine(kit, maxX + 1 - titleLeft, in.fileName,
                             std::string(8, ' ') + in.dateText + gap + std::string(GraphTitleName(s.function))));

  kit.PrnSetTextStyle(0, HorizDir, maxY / 40);
  kit.PrnSetTextJustify(LeftText, BottomText);
  kit.PrnOutTextXY(1, maxY, BottomLine(in, points[markerColumn], unit));

  Stage(progress, " Calculating.. ");
  if (Stopped(progress)) return false;

  kit.PrnSetTextStyle(0, VertDir, maxY / 40);
  kit.PrnSetTextJustify(LeftText, BottomText);
  kit.PrnOutTextXY(1, maxY / 2, " Scale=  " + Eng(s.scalePerDivision) + unit + "/ div");

  kit.PrnSetLineStyle(SolidLn, 0, ThickWidth);
  kit.PrnRectangle(0, maxY / 25, maxX, maxY - maxY / 25);
  // Coordinates from here on count from the corner of this port, four dots inside the frame. The
  // title, bottom line and scale use whole-page coordinates and so come before it.
  kit.PrnSetViewPort(4, maxY / 25 + 4, maxX - 4, maxY - maxY / 25 - 4, true);
  if (Stopped(progress)) return false;

  Stage(progress, " Calculating... ");
  const ViewPortType view = kit.PrnGetViewSettings();
  const int pw = view.x2 - view.x1, ph = view.y2 - view.y1;
  // Printer dots per screen column and row. A width of 600 on 1800 dots gives sx = 3, so a column
  // step of 60 becomes a grid step of 180. With sy = 4, baseline 150 and shift 10, the zero line
  // falls at 560.
  const long double sx = static_cast<long double>(pw) / width;
  const long double sy = static_cast<long double>(ph) / height;
  const int gx = Round(columnStep * sx), gy = Round(rowStep * sy);
  const int zy = Round((in.baseline - shift) * sy);
  auto rowOf = [&](int column) { return Round((points[column].row - shift) * sy); };

  // Drawn before the line style changes, so the zero line is thick like the frame, while the curve
  // and the grid are thin.
  kit.PrnLine(0, zy, pw, zy);
  kit.PrnSetLineStyle(SolidLn, 0, NormWidth);
  Stage(progress, " Calculating.... ");
  if (Stopped(progress)) return false;

  // The envelope is hatched only if it was computed for this very curve: same function, range,
  // width and angle unit. Otherwise its limits would not belong to the points on the page.
  if (in.envelope != nullptr && in.envelope->Wanted() &&
      in.envelope->curve == EnvelopeCurve{s.function, s.rangeStart, s.rangeStop, width, in.useRadians}) {
    const RowScale scale{s.scalePerDivision, rowStep, in.baseline, s.traceOffset};
    for (int i = 1; i <= width; i += EnvelopeHatchStep) {
      int low = 0, high = 0;
      if (!EnvelopeRows(*in.envelope, points, i, scale, low, high)) continue;
      // EnvelopeRows is given the unshifted baseline, so the axis shift is taken off here, as
      // rowOf does for the curve.
      kit.PrnLine(Round(i * sx), Round((high - shift) * sy), Round(i * sx), Round((low - shift) * sy));
    }
    if (Stopped(progress)) return false;
  }

  // A column that a stopped computation has not reached has no value: the curve is not joined
  // across it, and a computed point between two such columns is a dot.
  auto known = [&](int column) { return !std::isnan(points[column].value); };
  kit.PrnMoveTo(1, rowOf(1));
  if (known(1) && !known(2)) kit.PrnLineTo(1, rowOf(1));
  for (int i = 2; i <= width; ++i) {
    // After a gap the pen jumps to the point, and the line drawn next to that same point leaves a
    // dot. With columns 5 and 7 known and 6 not, 7 starts afresh and is not joined to 5.
    if (known(i) && !known(i - 1)) kit.PrnMoveTo(Round(i * sx), rowOf(i));
    if (known(i)) kit.PrnLineTo(Round(i * sx), rowOf(i));
    if (Stopped(progress)) return false;
    if (i == width / 2) Stage(progress, " Calculating..... ");
  }

  for (int i = 1; i <= 9; ++i) kit.PrnLine(gx * i, 0, gx * i, ph);
  // The lines are counted from the zero line, not from the top, so ten each way cover the plot
  // wherever that line sits. With zy = 560 and gy = 120 the fifth one upward is at -40, outside
  // the port.
  for (int i = 1; i <= 10; ++i) {
    kit.PrnLine(0, zy + gy * i, pw, zy + gy * i);
    kit.PrnLine(0, zy - gy * i, pw, zy - gy * i);
  }

  if (s.traceOffset != 0) {
    kit.PrnSetWriteMode(XorPut);
    kit.PrnSetTextStyle(0, HorizDir, maxY / 40);
    kit.PrnSetTextJustify(RightText, TopText);
    // Turns the trace's shift in rows into a value, with the sign reversed: 15 rows at 30 rows and
    // 10 units per division give -5.
    s.offsetValue = static_cast<float>(-static_cast<long double>(s.traceOffset) * s.scalePerDivision / rowStep);
    kit.PrnOutTextXY(pw, zy + 4, " Offset=" + Eng(s.offsetValue) + unit);
  }

  // Both pulse responses show the pulse length, and only the modulated one adds its frequency.
  if (s.function == GraphFunction::RectPulse || s.function == GraphFunction::RfPulse) {
    std::string label = "Pulse Length : " + Eng(s.pulseLength) + "Sec";
    if (s.function == GraphFunction::RfPulse) label += " Freq : " + FormatFrequency(s.modulatingFrequency, in.useRadians);
    kit.PrnSetWriteMode(XorPut);
    kit.PrnSetTextStyle(0, HorizDir, maxY / 40);
    kit.PrnSetTextJustify(LeftText, BottomText);
    kit.PrnOutTextXY(4, ph - 4, label);
  }

  // The marker goes through the same scaling as the curve, so its centre lies on the plotted
  // point. The radii are not scaled by sx or sy.
  const int markerX = Round(markerColumn * sx), markerY = rowOf(markerColumn);
  kit.PrnCircle(markerX, markerY, 4);
  kit.PrnCircle(markerX, markerY, in.characterHeight);
  return true;
}

}  // namespace lcnet
