#include "model/transient_period.h"

#include <cmath>
#include <numbers>

namespace lcnet {

long double LongestTransientTime(float bandwidth) {
  const float dw = bandwidth / 1600;  // the step of the spectrum, as it is filled
  return 2 * std::numbers::pi_v<long double> / dw;
}

bool PastLongestTransientTime(long double t, float bandwidth) {
  constexpr long double Rounding = 1e-6L;  // a few single-precision steps
  return std::fabs(t) > LongestTransientTime(bandwidth) * (1 + Rounding);
}

}  // namespace lcnet
