/*
 * Turns the response of a ladder at one angular frequency into the texts of a table row, and
 * places rows on the screen and the printer. ComputeTableRow returns a fixed row for a network
 * blocked at DC, else analyses the ladder and hands the point to FormTableRow, which leaves
 * columns 5 and 6 to FormatReflectionColumns. RangeFrequencies multiplies by scale and
 * FormTableRow divides by it, so both need the same one. For the screen, the caller holds a
 * TablePosition: test PageIsFull, scroll, MoveToLastLine, write the row, then
 * AdvanceTablePosition.
 */
#include "model/response_rows.h"

#include <cmath>
#include <cstdio>

namespace lcnet {

namespace {

constexpr std::string_view LineEnd = "\r\n";

// Structures with a capacitor in the signal path when placed in series, and those with an
// inductor across it when placed in shunt.
constexpr std::string_view SeriesBlockingStructures = "ACFHJKNPQ";
constexpr std::string_view ShuntBlockingStructures = "BDEGILMOR";

constexpr long double DcLimit = 1e-9L;

long double Log10(long double x) { return std::log(x) / std::log(10.0L); }

// Values from 0.001 up to 1 with three decimals, every other one in engineering notation.
EngText SmallOrEngText(long double x) {
  if (x >= 0.001L && x < 1) return ThreeDecimalText(x);
  return FormatEngValue(x);
}

std::string Padded(std::string_view text, std::size_t width) {
  std::string padded(text);
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

}  // namespace

// The values stand in the order of the struct, so column6 is "Inf" and column5 is "0", whichever
// reflection columns are chosen.
const TableRow DcBlockedRow{"0", "Inf", "0", "0", "Inf", "0"};

bool IsDcBlocked(const Ladder& ladder, long double w) {
  // The negated test makes a NaN frequency count as not blocked; w equal to the limit is analysed
  // too.
  if (!(w < DcLimit)) return false;
  for (int line = 1; line <= ladder.count; ++line) {
    const Branch& branch = ladder.Line(line);
    const std::string_view blocking =
        IsSeries(branch) ? SeriesBlockingStructures : ShuntBlockingStructures;
    if (blocking.find(static_cast<char>(branch.structure)) != std::string_view::npos) return true;
  }
  return false;
}

std::string ThreeDecimalText(long double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%2.3Lf", x);
  return text;
}

void FormatReflectionColumns(const Complex& inputAdmittance, long double rin,
                             const ReflectionColumns& columns, TableRow& row) {
  if (columns.showImmittance) {
    Complex value = inputAdmittance;
    if (columns.showImpedance) CRecip(value);
    row.column5 = FormatEngValue(value.re);
    row.column6 = FormatEngValue(value.im);
    return;
  }
  const ResponsePoint point{{}, inputAdmittance, 0};
  const long double r = ReflectionMagnitude(point, rin);
  if (r == 0) {
    row.column5 = "Inf";
  } else {
    long double returnLoss = -20 * Log10(r);
    // Clears a tiny loss, and also a negative one should r come out just above 1.
    if (returnLoss < 0.001L) returnLoss = 0;
    row.column5 = SmallOrEngText(returnLoss);
  }
  row.column6 = r == 1 ? EngText("Inf") : FormatEngValue((1 + r) / (1 - r));
}

TableRow FormTableRow(const ResponsePoint& point, long double rin, long double rout,
                      long double w, long double scale, const ReflectionColumns& columns) {
  TableRow row;
  long double attenuation = AttenuationDb(point, rin, rout);
  // The magnitude is tested because the attenuation can be negative: -0.5 is shown as "-0.500",
  // but -0.0009 as "0.000" without a sign.
  if (std::fabs(attenuation) < 0.001L) attenuation = 0;
  row.attenuation =
      std::fabs(attenuation) < 1 ? ThreeDecimalText(attenuation) : FormatEngValue(attenuation);

  long double phase = PhaseRad(point);
  // Converted before the cut to zero, so the limit of 0.001 applies in the unit shown.
  if (scale != RadianScale) phase = phase / ExtendedPi * 180;
  if (phase < 0.001L) phase = 0;
  row.phase = SmallOrEngText(phase);

  row.frequency = SmallOrEngText(w / scale);
  row.delay = FormatEngValue(point.groupDelay);
  FormatReflectionColumns(point.inputAdmittance, rin, columns, row);
  return row;
}

TableRow ComputeTableRow(const Ladder& ladder, const SectionTable& table, long double w,
                         long double scale, const ReflectionColumns& columns) {
  if (IsDcBlocked(ladder, w)) return DcBlockedRow;
  const ResponsePoint point = AnalyseLadderWithDelay(ladder, table, w);
  return FormTableRow(point, ladder.rin.value, ladder.rout.value, w, scale, columns);
}

std::vector<long double> RangeFrequencies(int count, long double start, long double stop,
                                          long double scale) {
  start *= scale;
  stop *= scale;
  // A count of 1 would divide by zero. From 10 down to 1 in 5 frequencies the step is -2.25; the
  // next w, 7.75, is not below 1 - 2.25, so the loop ends with the start alone.
  const long double step = count == 1 ? 0 : (stop - start) / (count - 1);
  std::vector<long double> frequencies;
  long double w = start;
  // Rounding in the repeated addition can leave w just short of the stop after the last
  // frequency; the count caps the rows, so no row lies beyond the range the user asked for.
  do {
    frequencies.push_back(w);
    w += step;
  } while (w < stop + step && static_cast<int>(frequencies.size()) < count);
  return frequencies;
}

bool PageIsFull(const TablePosition& position) { return position.line > TableLastLine; }

int PagingScrollCount(const TablePosition& position) {
  return (position.number - 1) % 5 == 0 ? 2 : 1;
}

void MoveToLastLine(TablePosition& position) { position.line = TableLastLine; }

void AdvanceTablePosition(TablePosition& position) {
  ++position.line;
  ++position.number;
  if (position.line % 6 == 0) ++position.line;
}

std::string PrintedTableHeader(std::string_view fileName, std::string_view dateText,
                               bool useRadians, const ReflectionColumns& columns) {
  std::string bytes = "\n\n";
  bytes += LineEnd;
  bytes += "   " + std::string(fileName) + std::string(38, ' ') + std::string(dateText);
  bytes += LineEnd;
  bytes += "   " + std::string(74, '-');
  bytes += LineEnd;
  bytes += "\n";
  bytes += LineEnd;
  bytes += useRadians ? "  FREQ(R/s)    ATTEN(dB)   PHASE(Rad)    DELAY(Sec)    "
                      : "  FREQ(Hz)     ATTEN(dB)   PHASE(Deg)    DELAY(Sec)    ";
  if (!columns.showImmittance) {
    bytes += "RET LOSS(dB)  VSWR";
  } else {
    bytes += columns.showImpedance ? "Real   IMP   Imag" : "Real   ADM   Imag";
  }
  bytes += LineEnd;
  bytes += "  " + std::string(74, '-');
  bytes += LineEnd;
  return bytes;
}

std::string PrintedTableRow(const TableRow& row, int number) {
  std::string bytes;
  if (number > 1 && (number - 1) % 5 == 0) bytes += "\n";
  // The widths match the titles in PrintedTableHeader, so the two must change together. Column 5
  // is printed before column 6, the reverse of their order in the struct.
  bytes += "  " + Padded(row.frequency, 13) + Padded(row.attenuation, 12) +
           Padded(row.phase, 14) + Padded(row.delay, 14) + Padded(row.column5, 14) + row.column6;
  bytes += LineEnd;
  return bytes;
}

}  // namespace lcnet
