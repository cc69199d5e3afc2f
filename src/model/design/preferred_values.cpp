/*
 * Rounds a positive value to the nearest member of a preferred-number series. Each series is a
 * table of three-digit integers covering one decade, and rounding scales the chosen table by
 * powers of ten around the value. An unknown series size yields an empty span, which the check and
 * the rounding both use as their sign that there is no such series.
 */
#include "model/design/preferred_values.h"

#include <array>
#include <cmath>

namespace lcnet {

namespace {

constexpr std::array<int, 6> E6 = {100, 150, 220, 330, 470, 680};
constexpr std::array<int, 12> E12 = {100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820};
constexpr std::array<int, 24> E24 = {100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                                     330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910};
constexpr std::array<int, 48> E48 = {100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169,
                                     178, 187, 196, 205, 215, 226, 237, 249, 261, 274, 287, 301,
                                     316, 332, 348, 365, 383, 402, 422, 442, 464, 487, 511, 536,
                                     562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
constexpr std::array<int, 96> E96 = {
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143, 147, 150, 154, 158,
    162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210, 215, 221, 226, 232, 237, 243, 249, 255,
    261, 267, 274, 280, 287, 294, 301, 309, 316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412,
    422, 432, 442, 453, 464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
constexpr std::array<int, 192> E192 = {
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123, 124, 126,
    127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152, 154, 156, 158, 160,
    162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189, 191, 193, 196, 198, 200, 203,
    205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234, 237, 240, 243, 246, 249, 252, 255, 258,
    261, 264, 267, 271, 274, 277, 280, 284, 287, 291, 294, 298, 301, 305, 309, 312, 316, 320, 324, 328,
    332, 336, 340, 344, 348, 352, 357, 361, 365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417,
    422, 427, 432, 437, 442, 448, 453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530,
    536, 542, 549, 556, 562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673,
    681, 690, 698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};

}  // namespace

// The spans point into constant tables of static storage, so callers may keep them.
std::span<const int> PreferredValues(int valuesPerDecade) {
  switch (valuesPerDecade) {
    case 6: return E6;
    case 12: return E12;
    case 24: return E24;
    case 48: return E48;
    case 96: return E96;
    case 192: return E192;
    default: return {};
  }
}

bool IsPreferredSeries(int valuesPerDecade) { return !PreferredValues(valuesPerDecade).empty(); }

long double RoundToPreferred(long double value, int valuesPerDecade) {
  const std::span<const int> series = PreferredValues(valuesPerDecade);
  // Written as a negated comparison so that NaN is caught too. Such values, and those with an
  // unknown series, come back unchanged.
  if (series.empty() || !(value > 0) || !std::isfinite(value)) return value;
  // The decade below the value, and the candidates of this decade, the next one's first and
  // the last of the one below, so that a value a rounding off its decade still finds its neighbour.
  const int decade = static_cast<int>(std::floor(std::log10(value))) - 2;
  // The infinite distance makes the first finite candidate replace the value itself.
  long double best = value, bestDistance = INFINITY;
  for (int shift = -1; shift <= 1; ++shift) {
    // Powers of ten up to 10^27 are exact in long double, so the candidate is the nearest
    // long double to the preferred value.
    const int power = decade + shift;
    // Negative powers are kept as a positive power to divide by, because 0.01 has no exact binary
    // form while 100 has. For 4.8 the decade is -2, and 470 / 100 gives 4.7.
    const long double scale = std::pow(10.0L, static_cast<long double>(power < 0 ? -power : power));
    for (const int v : series) {
      const long double candidate = power < 0 ? v / scale : v * scale;
      // Distance is measured by ratio, not by difference, so the border between two neighbours is
      // their geometric mean: between 100 and 150 it lies near 122.5, not at 125.
      const long double distance = std::fabs(std::log(candidate / value));
      // At equal distance the larger candidate wins, whatever the order in which the two are
      // tried.
      if (distance < bestDistance || (distance == bestDistance && candidate > best)) {
        best = candidate;
        bestDistance = distance;
      }
    }
  }
  return best;
}

}  // namespace lcnet
