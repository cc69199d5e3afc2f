// Fixed-width texts for an 80-column line: numbers right-aligned in a field, a text cut or
// padded to a width, a text centred on the line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lcnet {

std::string IntToText(std::int16_t value, int width);
std::string TwoDigitText(std::int16_t value, int width);
std::string FitText(std::string_view text, int width);
std::string CentreText(std::string_view text);

}  // namespace lcnet
