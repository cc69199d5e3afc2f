// The rows of the response table as model data: one analysed frequency becomes six short
// texts, a frequency range becomes the angular frequencies the table visits, the rows take
// their places on the screen pages, and the printer gets the heading and the rows as bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/complex.h"
#include "model/eng_number.h"
#include "model/ladder_analysis.h"
#include "model/ladder.h"

namespace lcnet {

// Frequencies typed in rad/s are taken as they are; frequencies typed in hertz are
// multiplied by 2 pi.
constexpr long double RadianScale = 1;
constexpr long double HertzScale = ExtendedTwoPi;

// What columns 5 and 6 hold.
struct ReflectionColumns {
  bool showImmittance = false;  // real and imaginary parts instead of return loss and VSWR
  bool showImpedance = false;   // the immittance is the input impedance, else the admittance
};

// Texts of at most 7 characters, in the order the row is formed (column 6 before column 5).
struct TableRow {
  EngText frequency;
  EngText attenuation;
  EngText phase;
  EngText delay;
  EngText column6;  // VSWR or the imaginary part
  EngText column5;  // return loss or the real part

  friend bool operator==(const TableRow&, const TableRow&) = default;
};

// Shown for a network that blocks DC at (nearly) zero frequency, in place of the huge
// attenuation the analysis would give there.
extern const TableRow DcBlockedRow;

// True when w is below 1e-9 rad/s and some branch of lines 1..ladder.count blocks the path at
// DC: a series arm with a capacitor in the path, or a shunt arm with an inductor across it.
bool IsDcBlocked(const Ladder& ladder, long double w);

// x with three decimals, as the small values of the table are shown ("-0.500", "0.000").
std::string ThreeDecimalText(long double x);

// Columns 5 and 6 from the input admittance.
void FormatReflectionColumns(const Complex& inputAdmittance, long double rin,
                             const ReflectionColumns& columns, TableRow& row);

// The row of an analysed point at angular frequency w; scale turns w back into the unit the
// frequencies are shown in. In hertz (scale 2 pi) the phase is shown in degrees.
TableRow FormTableRow(const ResponsePoint& point, long double rin, long double rout,
                      long double w, long double scale, const ReflectionColumns& columns);

// The row of the ladder at w: DcBlockedRow for a network blocked at DC, else the analysis with
// delay formed into texts.
TableRow ComputeTableRow(const Ladder& ladder, const SectionTable& table, long double w,
                         long double scale, const ReflectionColumns& columns);

// The angular frequencies of one range of `count` frequencies from start to stop, both in the
// unit shown (multiplied by scale here). Each is the previous one plus the step, while it is
// below stop + step, so the repeated addition may give one more frequency just beyond the
// stop. A count of 1, a stop below the start and a start equal to the stop give one frequency.
std::vector<long double> RangeFrequencies(int count, long double start, long double stop,
                                          long double scale);

// Where the next row goes. Both counts run on across the ranges of one use of the table.
// The first page has a blank line after every fifth row (lines 1-5, 7-11, 13-17, 19); every
// later row is written on the last line after the list has scrolled.
struct TablePosition {
  int line = 1;    // line of the list area, 1..19; 20 or more means the page is full
  int number = 1;  // row number, from 1
};

constexpr int TableLastLine = 19;

bool PageIsFull(const TablePosition& position);
// The lines the list scrolls before the next row of a full page: two when that row starts a
// group of five, so that a blank line separates the groups.
int PagingScrollCount(const TablePosition& position);
// After the page has scrolled, the next row goes on the last line.
void MoveToLastLine(TablePosition& position);
// After a row has been written.
void AdvanceTablePosition(TablePosition& position);

// The printer heading: blank lines, the file name and the date, a rule, the column titles
// and another rule; each line ended by CR LF.
std::string PrintedTableHeader(std::string_view fileName, std::string_view dateText,
                               bool useRadians, const ReflectionColumns& columns);
// A printed row in its columns, with a line feed first where a group of five rows begins.
std::string PrintedTableRow(const TableRow& row, int number);

}  // namespace lcnet
