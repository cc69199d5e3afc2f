#include "model/eng_number.h"

#include <algorithm>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

#include "core/program_exit.h"

namespace lcnet {

namespace {

constexpr long double Pi = 3.141592653589793238462643383279502884L;

// Scaling by 1000 in extended precision is inexact for the small prefixes: 1m is stored as
// 0.000999999999999999999995 and times 1000 gives just below 1. A few units in the last
// place below a step boundary count as reaching it, so that such a value is shown as 1m and
// not as 1000u; the four shown decimals cannot tell the two apart anyway.
constexpr long double StepTolerance = 1.0L - 8 * LDBL_EPSILON;

locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

std::string FixedText(long double x, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals, x);
  return buffer;
}

// Values of a tera and more have no prefix letter; they are shown with an exponent, which
// ParseEngValue reads back, in the 7 characters of an EngText.
EngText ExponentText(long double x) {
  for (int decimals = 3;; --decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", decimals, x);
    std::string text = buffer;
    const auto e = text.find('e');
    std::string mantissa = text.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
      while (mantissa.back() == '0') mantissa.pop_back();
      if (mantissa.back() == '.') mantissa.pop_back();
    }
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string result = mantissa + "E" + std::to_string(exponent);
    if (result.size() <= EngTextLength || decimals == 0) return result;
  }
}

// Drops decimals beyond 6 characters, never digits before the point.
void CutDecimalsToSix(std::string& text) {
  const auto point = text.find('.');
  if (point == std::string::npos) return;
  const std::size_t keep = std::max<std::size_t>(6, point);
  if (text.size() > keep) text.resize(keep);
  if (text.back() == '.') text.pop_back();
}

std::string ScaledFrequencyLabel(long double value, int decimals, const char* unit) {
  std::string text = FixedText(value, decimals);
  TrimZeroRun(text);
  CutDecimalsToSix(text);
  return text + unit;
}

}  // namespace

bool TryParseDecimal(std::string_view text, long double& value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false;
  bool point = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
  if (i < text.size() && text[i] == '.') {
    ++i;
    point = true;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
  }
  if (!digits && !point) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool exponentDigits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, exponentDigits = true;
    if (!exponentDigits) return false;
  }
  if (i != text.size()) return false;
  if (!digits) {  // a lone point, with or without sign
    value = 0;
    return true;
  }
  std::string number(text.substr(start));
  const long double result = strtold_l(number.c_str(), nullptr, CLocale());
  if (std::isinf(result)) return false;
  value = result;
  return true;
}

bool TryParseEngValue(std::string_view text, long double& value) {
  return TryParseEngNumber(text.substr(0, EngTextLength), value);
}

bool TryParseEngNumber(std::string_view text, long double& value) {
  if (text.empty()) return false;
  long double scale = 1;
  bool divide = false;
  switch (text.back()) {
    case 'p': case 'P': scale = 1e12; divide = true; break;
    case 'n': case 'N': scale = 1e9f; divide = true; break;
    case 'u': case 'U': scale = 1e6f; divide = true; break;
    case 'm': scale = 1000.0f; divide = true; break;
    case 'k': case 'K': scale = 1000.0f; break;
    case 'M': scale = 1e6f; break;
    case 'G': scale = 1e9f; break;
    case ' ': break;
    default: scale = 0; break;
  }
  if (scale != 0) text.remove_suffix(1);
  else scale = 1;
  long double number = 0;
  if (!TryParseDecimal(text, number)) return false;
  number = divide ? number / scale : number * scale;
  // The prefix can carry a number that fits beyond the extended range: that is no number.
  if (!std::isfinite(number)) return false;
  value = number == 0 ? ZeroSubstitute : number;
  return true;
}

long double ParseEngValue(std::string_view text) {
  long double value = 0;
  if (!TryParseEngValue(text, value)) throw ProgramExit{0};
  return value;
}

EngText FormatEngValue(long double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "Inf" : "-Inf";
  const long double original = x;
  int e = 0;
  if (std::fabs(x) >= 1000 * StepTolerance) {
    while (std::fabs(x) >= 1000 * StepTolerance) {
      if (e == 3) return ExponentText(original);
      x /= 1000;
      ++e;
    }
  } else if (std::fabs(x) < StepTolerance && x != 0) {
    do {
      x *= 1000;
      --e;
    } while (std::fabs(x) < StepTolerance && e != -4);
  }
  std::string text = x == 0 ? "0" : FixedText(x, 4).substr(0, EngTextLength);
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text.size() > 6) text.resize(6);
  if (text == "0" || text == "-0") return "0";
  static constexpr const char* Letters[] = {"p", "n", "u", "m", "", "k", "M", "G"};
  return text + Letters[e + 4];
}

std::string FormatFrequency(long double w, bool radians) {
  if (radians) {
    if (w < 1e-5L) return "0 Rad";
    // Six characters cannot hold a million rad/s with its point; the larger values take a
    // prefix like the hertz labels.
    if (w >= 1e9L * StepTolerance) return ScaledFrequencyLabel(w / 1e9L, 3, "GRad");
    if (w >= 1e6L * StepTolerance) return ScaledFrequencyLabel(w / 1e6L, 3, "MRad");
    return ScaledFrequencyLabel(w, 4, "Rad");
  }
  if (w < 1e-5L) return "0 Hz";
  const long double f = (w / 2) / Pi;
  if (f >= 1e9L * StepTolerance) return ScaledFrequencyLabel(f / 1e9L, 3, "GHz");
  if (f >= 1e6L * StepTolerance) return ScaledFrequencyLabel(f / 1e6L, 3, "MHz");
  if (f >= 1000 * StepTolerance) return ScaledFrequencyLabel(f / 1000, 3, "kHz");
  return ScaledFrequencyLabel(f, 3, "Hz");
}

void TrimZeroRun(std::string& text) {
  if (text.find('.') == std::string::npos) return;
  if (text.size() < 2 || text.back() != '0' || text[text.size() - 2] != '0') return;
  do {
    text.pop_back();
  } while (text.size() >= 2 && text[text.size() - 2] == '0');
}

}  // namespace lcnet
