// The points of a graph curve, one per plot column: the column's x, its y value and the pixel
// row at which it is drawn. Here is everything about them that needs no screen: the row of a
// value, the order in which columns are computed, the unwrapping of the phase, the straight
// fill between computed columns, and the changes of scale, trace offset and tilt.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace lcnet {

struct GraphPoint {
  std::int16_t row = 0;  // before the axis shift; the trace offset included
  float x = 0;           // rad/s or seconds
  float value = 0;       // in the function's y unit
};

// Columns 1..PointTableColumns; element 0 is unused so that column j is points[j].
constexpr int PointTableColumns = 1024;
using PointTable = std::array<GraphPoint, PointTableColumns + 1>;

// What turns a value into a row: y units per division, pixels per division, the row of the
// X axis before any shift, and the trace offset in pixels.
struct RowScale {
  float scalePerDivision = 10;
  int rowStep = 46;
  int baseline = 414;
  int traceOffset = 0;
};

// Rows are kept within this distance of row 0, far outside any plot area, so that a value
// far beyond the scale still gives a line towards it and a row and its axis shift together
// still fit in 16 bits.
constexpr int RowLimit = 16383;

// The integer nearest to v, halves away from zero.
long double Nearest(long double v);
// baseline - nearest(value / scale * rowStep) - traceOffset, kept within +-RowLimit; a value
// that is no number lies at the lower limit.
std::int16_t CurveRow(long double value, const RowScale& scale);

// The first columns of the eight interleaved passes, in pass order.
inline constexpr std::array<int, 8> PassStart{1, 5, 3, 7, 4, 8, 2, 6};

enum class CurvePasses {
  Phase,           // every column in order, so that each is unwrapped against the one before
  Frequency,       // passes 1 to 8, step 8: every column, a rough curve after the first pass
  Coarse,          // transient: pass 1 only, every eighth column
  Fine,            // transient: passes 1 to 4, every odd column
  HighDefinition,  // transient: passes 2 to 4, the odd columns a coarse curve lacks
};

// The columns to compute, in the order of computing, for a plot of `width` columns.
std::vector<int> ComputedColumns(CurvePasses passes, int width);

// The x of column j: start + (j - 1) * (stop - start) / (width - 1), in extended precision.
long double ColumnStep(float start, float stop, int width);
long double ColumnX(float start, long double step, int column);

// The phase of a column made continuous with the previous column's: turns are added while
// it lies more than a quarter turn (150 degrees) below.
long double UnwrapPhase(long double value, float previous, bool radians);

// Fills the columns between those computed n columns apart (1, 1 + n, ...) on straight lines,
// and the columns after the last pair by its slope.
void FillBetween(PointTable& points, int n, int width, long double step, const RowScale& scale);

// Every row of columns 1..width from its value again (new scale or trace offset).
void RecomputeRows(PointTable& points, int width, const RowScale& scale);

// Adds a ramp of `tenths` tenths of a division across the width to the values (column j gets
// j times the slope) and recomputes the rows.
void RotateValues(PointTable& points, int width, int tenths, const RowScale& scale);

}  // namespace lcnet
