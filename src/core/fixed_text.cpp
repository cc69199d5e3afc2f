#include "core/fixed_text.h"

#include <algorithm>

namespace lcnet {

std::string IntToText(std::int16_t value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// The leading zero belongs to the digits (7 gives "07" at any width up to 2), and negative
// values, which no clock or date field has, are written as they are.
std::string TwoDigitText(std::int16_t value, int width) {
  std::string text = std::to_string(value);
  if (value >= 0 && value < 10) text.insert(0, 1, '0');
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string FitText(std::string_view text, int width) {
  width = std::max(width, 0);
  std::string result(text.substr(0, static_cast<std::size_t>(width)));
  result.resize(static_cast<std::size_t>(width), ' ');
  return result;
}

std::string CentreText(std::string_view text) {
  const int blanks = (80 - static_cast<int>(text.size())) / 2;
  std::string result(blanks > 0 ? blanks : 0, ' ');
  result += text;
  return result;
}

}  // namespace lcnet
