// A ladder from what the filter must do: the family, the response and its frequencies, the
// ripple, the order (or the stopband loss that chooses it), the terminations and the first
// arm, and the rounding to preferred values. The low-pass prototype of the family is scaled
// and transformed onto the ladder's structures: low-pass arms A, B (E and F with transmission
// zeros), high-pass their duals, band-pass and band-stop E and F (Q and R with transmission
// zeros); all lossless, the Q frequency the cut-off or the centre.
#pragma once

#include <optional>
#include <string>

#include "model/ladder.h"

namespace lcnet {

enum class FilterFamily : std::uint8_t { Butterworth, Chebyshev, Bessel, Elliptic };
enum class FilterResponse : std::uint8_t { Lowpass, Highpass, Bandpass, Bandstop };

// The Q of the lossless parts of structures that have a Q slot: the loss it leaves is far
// below the last digit of any result.
constexpr long double LosslessQ = 1e99L;

constexpr int EllipticOrderLimit = 15;

struct FilterRequest {
  FilterFamily family = FilterFamily::Butterworth;
  FilterResponse response = FilterResponse::Lowpass;
  int order = 0;                   // 0: the least order that reaches stopbandLossDb
  long double stopbandHz = 0;      // the edge (low-, high-pass) or the width (band-pass, -stop); 0: none
  long double stopbandLossDb = 0;  // 0: none
  long double cutoffHz = 0;        // low- and high-pass
  long double centreHz = 0;        // band-pass and band-stop
  long double bandwidthHz = 0;
  long double rippleDb = 0;        // Chebyshev and elliptic
  long double rin = 50;
  std::optional<long double> rout;  // none: the load the design needs
  bool seriesFirst = false;
  int preferredSeries = 0;         // 0, or 6, 12, 24, 48, 96, 192
};

struct FilterDesign {
  Ladder ladder;                 // lines 1..order, then the entry line while there is room
  int order = 0;
  long double stopbandLossDb = 0;  // the loss at the stopband edge, when a stopband is given
};

struct DesignOutcome {
  std::optional<FilterDesign> design;
  std::string error;  // one line, when there is no design
};

DesignOutcome DesignFilter(const FilterRequest& request);

// The order limit of a family: the ladder's lines, or where the synthesis keeps its digits.
int FamilyOrderLimit(FilterFamily family);

// Lower-case names as the command line takes them: "butterworth", "lowpass".
std::string_view FamilyName(FilterFamily family);
std::string_view ResponseName(FilterResponse response);

}  // namespace lcnet
