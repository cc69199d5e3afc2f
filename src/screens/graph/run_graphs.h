// The graphs of the ladder's frequency and transient response: the visit that F7 in the parts
// window starts. The text screen is saved on entry and given back, cell for cell, on the way
// out, so the parts window resumes without a redraw.
#pragma once

#include <string_view>

namespace lcnet {

inline constexpr std::string_view ResponseKindPrompt =
    " Select (F)requency or (T)ransient response -  Esc to Exit";

void RunGraphs();

}  // namespace lcnet
