// Fuzz target of the engineering-number conversions. Each input gives two texts: one that an
// entry routine can hand over (digits, at most one point, an optional final prefix letter or
// blank, 1 to 7 characters), which must always convert, and the raw bytes, which may be
// refused. Whatever converts is never an exact zero, and its shown form fits an EngText and
// converts again; for entered texts the shown form is also close to the value.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/eng_number.h"
#include "core/program_exit.h"
#include "fuzz_check.h"

namespace lcnet {
namespace {

constexpr std::string_view EntryPrefixes = "GKMmnpuNPU ";

// Entry texts spread over the bytes: the first byte chooses the length and whether a prefix
// ends the text, each further byte one character.
std::string EntryText(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return "0";
  const std::size_t length = 1 + data[0] % EngTextLength;
  const bool prefixed = length > 1 && (data[0] / EngTextLength) % 2 == 1;
  const std::size_t digits = prefixed ? length - 1 : length;
  std::string text;
  bool point = false;
  for (std::size_t i = 0; i < digits; ++i) {
    const std::uint8_t byte = 1 + i < size ? data[1 + i] : 0;
    const char c = byte % 11 == 10 ? '.' : static_cast<char>('0' + byte % 11);
    if (c == '.' && point) {
      text += static_cast<char>('0' + byte / 11 % 10);
    } else {
      point = point || c == '.';
      text += c;
    }
  }
  if (prefixed) {
    const std::uint8_t byte = digits + 1 < size ? data[digits + 1] : 0;
    text += EntryPrefixes[byte % EntryPrefixes.size()];
  }
  return text;
}

// The shown form of a converted value: an EngText that converts again, to no exact zero.
long double CheckShownForm(long double value) {
  FUZZ_CHECK(value != 0);
  FUZZ_CHECK(std::isfinite(value));
  const EngText shown = FormatEngValue(value);
  FUZZ_CHECK(!shown.empty() && shown.size() <= EngTextLength);
  long double again = 0;
  FUZZ_CHECK(TryParseEngValue(shown, again));
  FUZZ_CHECK(again != 0);
  return again;
}

void CheckEntryText(const std::string& text) {
  long double value = 0;
  try {
    value = ParseEngValue(text);
  } catch (const ProgramExit&) {
    FUZZ_CHECK(!"an entered text ended the program");
  }
  FUZZ_CHECK(value > 0);
  long double tried = 0;
  FUZZ_CHECK(TryParseEngValue(text, tried) && tried == value);
  const long double again = CheckShownForm(value);
  // Six characters of number keep about four significant digits; below a pico the shown
  // form keeps four decimals of a pico, and values above a tera show two decimals of a
  // mantissa with an exponent.
  const long double error = std::fabs(again - value);
  if (value < 1e-12L) FUZZ_CHECK(error <= 5.01e-17L);
  else if (value < 1e12L) FUZZ_CHECK(error <= 2e-4L * value);
  else FUZZ_CHECK(error <= 6e-3L * value);
}

void CheckAnyText(std::string_view text) {
  long double value = 0;
  const bool converted = TryParseEngValue(text, value);
  if (converted) CheckShownForm(value);
  bool ended = false;
  long double parsed = 0;
  try {
    parsed = ParseEngValue(text);
  } catch (const ProgramExit& exit) {
    FUZZ_CHECK(exit.code == 0);
    ended = true;
  }
  FUZZ_CHECK(ended == !converted);
  FUZZ_CHECK(ended || parsed == value);
  // The batch commands convert whole arguments.
  if (TryParseEngNumber(text, value)) CheckShownForm(value);
}

}  // namespace
}  // namespace lcnet

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lcnet::CheckEntryText(lcnet::EntryText(data, size));
  lcnet::CheckAnyText(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
