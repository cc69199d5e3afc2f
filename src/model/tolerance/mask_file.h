// A mask: the limits a built filter must meet, one a line, "FUNCTION FROM TO BOUND VALUE",
// with "#" starting a comment. FUNCTION is A, P, G, R or V; FROM and TO are frequencies in
// hertz and VALUE the limit, all in engineering notation; BOUND is max (the function stays at
// or below VALUE over the range), min (at or above it) or spread (its greatest minus its least
// value over the range stays at or below VALUE, such as the delay ripple of a pass band).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/tolerance/response_function.h"

namespace lcnet::tolerance {

enum class MaskBound { Max, Min, Spread };

struct MaskLimit {
  ResponseFunction function = ResponseFunction::Attenuation;
  long double fromHz = 0;
  long double toHz = 0;
  MaskBound bound = MaskBound::Max;
  long double value = 0;
  int line = 0;      // in the file, from 1
  std::string text;  // the fields of its line, one blank apart
};

struct MaskParseResult {
  std::vector<MaskLimit> limits;
  int errorLine = 0;  // 0 when the mask is good (or, with an error, when no line is to blame)
  std::string error;  // empty when the mask is good

  bool Good() const { return error.empty(); }
};

// The bytes of a mask file. Lines end in LF or CR LF. A mask without a limit is refused.
MaskParseResult ParseMask(std::string_view bytes);

}  // namespace lcnet::tolerance
