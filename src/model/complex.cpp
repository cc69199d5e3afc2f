#include "model/complex.h"

#include <cmath>

namespace lcnet {

long double CAbs(const Complex& z) { return std::sqrt(z.re * z.re + z.im * z.im); }

long double CAngle(const Complex& z) {
  if (z.re == 0) {
    // The ratio im/re is undefined here; the quadrant rule gives the axis directions.
    if (z.im > 0) return ExtendedPi / 2;
    if (z.im < 0) return 3 * ExtendedPi / 2;
    return 0;
  }
  long double t = std::atan(z.im / z.re);
  if (z.re >= 0) {
    if (t < 0) t += ExtendedTwoPi;
  } else {
    t += ExtendedPi;
  }
  // Adding zero turns a negative zero (from a real axis approached from below) into +0,
  // which would otherwise print with a minus sign.
  return t + 0.0L;
}

}  // namespace lcnet
