/*
 * Checks the one-pass and selection results against plainer computations: two passes for mean and
 * deviation, a full sort for the quantiles.
 */
#include "model/tolerance/column_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace lcnet::tolerance {
namespace {

// The quantile by sorting: rank (n - 1) p, interpolated.
double SortedQuantile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const double rank = (static_cast<double>(v.size()) - 1) * p;
  const auto low = static_cast<std::size_t>(rank);
  if (low + 1 >= v.size()) return v.back();
  return v[low] + (rank - static_cast<double>(low)) * (v[low + 1] - v[low]);
}

TEST(ColumnStatistics, AgreeWithTwoPassFormulasAndASortedColumn) {
  std::mt19937_64 random(3);
  std::normal_distribution<double> normal(1e-6, 3e-8);
  // One value takes the branches for deviation 0 and for a rank with no upper neighbour; 1001
  // values put the percentiles at ranks 50 and 950.
  for (const int n : {1, 2, 5, 20, 1001}) {
    std::vector<double> v(n);
    for (double& x : v) x = normal(random);
    double mean = 0;
    for (double x : v) mean += x;
    mean /= n;
    double squares = 0;
    for (double x : v) squares += (x - mean) * (x - mean);
    const double std = n > 1 ? std::sqrt(squares / (n - 1)) : 0;
    // SummariseColumn reorders what it is given, so it gets a copy and v stays as drawn.
    std::vector<double> column = v;
    const ColumnStatistics s = SummariseColumn(column);
    EXPECT_NEAR(s.mean, mean, 1e-15 * std::fabs(mean)) << n;
    EXPECT_NEAR(s.std, std, 1e-9 * std + 1e-30) << n;
    EXPECT_EQ(s.min, *std::min_element(v.begin(), v.end()));
    EXPECT_EQ(s.max, *std::max_element(v.begin(), v.end()));
    EXPECT_DOUBLE_EQ(s.p05, SortedQuantile(v, 0.05));
    EXPECT_DOUBLE_EQ(s.p95, SortedQuantile(v, 0.95));
  }
}

TEST(ColumnStatistics, QuantilesOfASmallColumnInterpolate) {
  std::vector<double> v{40, 10, 30, 20, 50};  // ranks 0..4: 10 20 30 40 50
  // 10 + 0.2 * (20 - 10) = 12.
  EXPECT_DOUBLE_EQ(Quantile(v, 0.05), 12);      // rank 0.2
  // Starts from the order the first call left, which does not matter: 40 + 0.8 * (50 - 40) = 48.
  EXPECT_DOUBLE_EQ(Quantile(v, 0.95), 48);      // rank 3.8
}

TEST(ColumnStatistics, AValueThatIsNoNumberMakesNoNumbers) {
  // The NaN stands between numbers, so the running sums have already started when it is met.
  std::vector<double> v{1, std::nan(""), 2};
  const ColumnStatistics s = SummariseColumn(v);
  EXPECT_TRUE(std::isnan(s.mean));
  EXPECT_TRUE(std::isnan(s.p95));
}

}  // namespace
}  // namespace lcnet::tolerance
