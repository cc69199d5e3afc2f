// The statistics of one frequency over all samples: mean and standard deviation (Welford's
// running sums, in the order of the samples), least and greatest, and the 5 % and 95 %
// percentiles (interpolated between the order statistics: the p quantile of n values lies at
// rank (n - 1) p counted from 0).
#pragma once

#include <span>

namespace lcnet::tolerance {

struct ColumnStatistics {
  double mean = 0;
  double std = 0;  // with n - 1 in the denominator; 0 for one sample
  double min = 0;
  double max = 0;
  double p05 = 0;
  double p95 = 0;
};

// Reorders column. A column that holds a value that is no number gives no number everywhere.
ColumnStatistics SummariseColumn(std::span<double> column);

// The p quantile of the values; reorders them.
double Quantile(std::span<double> values, double p);

}  // namespace lcnet::tolerance
