/*
 * Turns the letter of a function into its enumerator and evaluates that function on the nominal
 * ladder. One analysis at w, delay included, gives the point every function is derived from, so
 * the solve is the same whichever is asked for.
 */
#include "model/tolerance/response_function.h"

#include "model/complex.h"

namespace lcnet::tolerance {

bool TryParseResponseFunction(std::string_view text, ResponseFunction& function) {
  if (text.size() != 1) return false;
  switch (text[0]) {
    case 'A': case 'P': case 'G': case 'R': case 'V':
      // The enumerators have their letters as values, so the cast needs no table.
      function = static_cast<ResponseFunction>(text[0]);
      return true;
    default:
      return false;
  }
}

long double NominalFunctionValue(const Ladder& ladder, const SectionTable& table, long double w,
                                 ResponseFunction function) {
  const long double rin = ladder.rin.value;
  const ResponsePoint point = AnalyseLadderWithDelay(ladder, table, w);
  switch (function) {
    case ResponseFunction::Attenuation: return AttenuationDb(point, rin, ladder.rout.value);
    case ResponseFunction::Phase: {
      long double degrees = PhaseRad(point) / ExtendedPi * 180;
      return degrees >= 360 ? degrees - 360 : degrees;  // an angle a rounding short of 2 pi
    }
    case ResponseFunction::GroupDelay: return point.groupDelay;
    // Adding a positive zero turns -0 into 0.
    case ResponseFunction::ReturnLoss: return ReturnLossDb(point, rin) + 0.0L;
    case ResponseFunction::Vswr: return Vswr(point, rin);
  }
  return 0;
}

}  // namespace lcnet::tolerance
