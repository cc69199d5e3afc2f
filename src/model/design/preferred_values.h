// The preferred values of IEC 60063 (E6 to E192) and the rounding of a value to the nearest
// of them on a logarithmic scale.
#pragma once

#include <span>

namespace lcnet {

// The series of n values a decade: 6, 12, 24, 48, 96 or 192; values per decade in hundredths
// of the decade's first (100 = 1.00, 470 = 4.70). Empty for another n.
std::span<const int> PreferredValues(int valuesPerDecade);

bool IsPreferredSeries(int valuesPerDecade);

// The value of the series nearest to value (above 0) on a logarithmic scale; halfway between
// two, the larger.
long double RoundToPreferred(long double value, int valuesPerDecade);

}  // namespace lcnet
