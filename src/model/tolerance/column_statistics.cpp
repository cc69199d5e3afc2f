/*
 * Takes the running figures in one pass, then finds the percentiles by selection, last because
 * that reorders the column.
 */
#include "model/tolerance/column_statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lcnet::tolerance {

double Quantile(std::span<double> values, double p) {
  const double rank = (static_cast<double>(values.size()) - 1) * p;
  const auto low = static_cast<std::size_t>(std::floor(rank));
  std::nth_element(values.begin(), values.begin() + low, values.end());
  const double below = values[low];
  if (low + 1 >= values.size()) return below;
  // After nth_element nothing to the right of low is smaller than below, so the least value there
  // is the next order statistic, without a full sort.
  const double above = *std::min_element(values.begin() + low + 1, values.end());
  return below + (rank - static_cast<double>(low)) * (above - below);
}

ColumnStatistics SummariseColumn(std::span<double> column) {
  ColumnStatistics s;
  if (column.empty()) return s;
  double mean = 0;
  double squares = 0;
  double count = 0;
  s.min = s.max = column[0];
  for (const double x : column) {
    // Returning here also keeps NaN out of nth_element, whose ordering it would break.
    if (std::isnan(x)) {
      const double none = std::numeric_limits<double>::quiet_NaN();
      return {none, none, none, none, none, none};
    }
    count += 1;
    const double delta = x - mean;
    mean += delta / count;
    // delta was taken from the old mean, x - mean from the new one: for 1, 3 this adds 2 * 1 = 2.
    squares += delta * (x - mean);
    s.min = std::min(s.min, x);
    s.max = std::max(s.max, x);
  }
  s.mean = mean;
  s.std = column.size() > 1 ? std::sqrt(squares / (count - 1)) : 0;
  s.p05 = Quantile(column, 0.05);
  s.p95 = Quantile(column, 0.95);
  return s;
}

}  // namespace lcnet::tolerance
