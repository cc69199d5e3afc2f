/*
 * Turns extended precision numbers into text of up to 17 significant digits and writes them as
 * comma-separated rows. FormatCsvNumber takes its digits from FastDigits and falls back to
 * snprintf when that declines. CsvWriter formats straight into its buffer, so Field and EndRow
 * reserve room before they write.
 */
#include "shell/csv_output.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace lcnet {

namespace {

constexpr long double PowersOfTen[] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L,  // 10^27 is the last exact one
};
constexpr int LastExactPower = 27;
constexpr int Digits = 17;

// |x| * 10^p with at most two roundings, or false where that is not possible.
bool Scale(long double a, int p, long double& y) {
  if (p >= 0 && p <= LastExactPower) y = a * PowersOfTen[p];
  else if (p > LastExactPower && p <= 2 * LastExactPower)
    y = a * PowersOfTen[LastExactPower] * PowersOfTen[p - LastExactPower];
  else if (p < 0 && p >= -LastExactPower) y = a / PowersOfTen[-p];
  else return false;
  return true;
}

// The 17 significant digits of |x| and its decimal exponent, when the extended arithmetic
// decides the rounding with certainty. y = |x| * 10^p is below 2^57 and at most two roundings
// off, that is by less than 1/64; a fraction that close to a half is left to the library.
bool FastDigits(long double a, std::uint64_t& digits, int& exponent) {
  int binaryExponent = 0;
  std::frexp(a, &binaryExponent);
  // The power of two at or below the number gives an exponent that can be one too low. For 12 it
  // gives 0, y becomes 1.2 * 10^17, which is over the limit, and the second try with k = 1 gives
  // 1.2 * 10^16.
  int k = static_cast<int>(std::floor((binaryExponent - 1) * 0.30102999566398119521L));
  long double y = 0;
  if (!Scale(a, Digits - 1 - k, y)) return false;
  if (y >= PowersOfTen[Digits]) {
    ++k;
    if (!Scale(a, Digits - 1 - k, y)) return false;
  }
  const long double whole = std::floor(y);
  const long double fraction = y - whole;
  if (std::fabs(fraction - 0.5L) < 1.0L / 32) return false;
  digits = static_cast<std::uint64_t>(whole) + (fraction > 0.5L ? 1 : 0);
  // Rounding up seventeen nines gives 10^17, one digit too many; dividing by ten and raising k
  // brings it back to 17.
  if (digits >= static_cast<std::uint64_t>(PowersOfTen[Digits])) {
    digits /= 10;
    ++k;
  }
  exponent = k;
  return digits >= static_cast<std::uint64_t>(PowersOfTen[Digits - 1]);
}

char* StripZeros(char* begin, char* end) {
  // The point also stops the loop below, so zeros before it stay: "100.000" becomes "100".
  if (!std::memchr(begin, '.', end - begin)) return end;
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  return end;
}

}  // namespace

// The digit path writes no terminating zero, so the caller must go by the returned end.
char* FormatCsvNumber(long double x, char* out) {
  std::uint64_t digits = 0;
  int exponent = 0;
  if (!std::isfinite(x) || x == 0 || !FastDigits(std::fabs(x), digits, exponent)) {
    const int length = std::snprintf(out, CsvNumberMaxLength, "%.17Lg", x);
    return out + length;
  }
  char text[Digits];
  for (int i = Digits - 1; i >= 0; --i, digits /= 10) text[i] = static_cast<char>('0' + digits % 10);
  char* p = out;
  if (x < 0) *p++ = '-';
  // The same choice between plain and exponent form as %.17Lg makes, so both paths agree. 0.00125
  // has exponent -3 and gets two zeros between the point and its digits.
  if (exponent >= -4 && exponent < Digits) {
    char* start = p;
    if (exponent >= 0) {
      std::memcpy(p, text, exponent + 1);
      p += exponent + 1;
      *p++ = '.';
      std::memcpy(p, text + exponent + 1, Digits - 1 - exponent);
      p += Digits - 1 - exponent;
    } else {
      *p++ = '0';
      *p++ = '.';
      for (int i = 0; i < -exponent - 1; ++i) *p++ = '0';
      std::memcpy(p, text, Digits);
      p += Digits;
    }
    return StripZeros(start, p);
  }
  char* start = p;
  *p++ = text[0];
  *p++ = '.';
  std::memcpy(p, text + 1, Digits - 1);
  p = StripZeros(start, p + Digits - 1);
  *p++ = 'e';
  *p++ = exponent < 0 ? '-' : '+';
  int magnitude = exponent < 0 ? -exponent : exponent;
  char exponentText[8];
  int n = 0;
  do {
    exponentText[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  // At least two exponent digits, as printf writes them: 7 becomes "07".
  if (n < 2) exponentText[n++] = '0';
  while (n > 0) *p++ = exponentText[--n];
  return p;
}

void CsvWriter::Reserve(int length) {
  if (used_ + length > Capacity) Flush();
}

void CsvWriter::Field(long double x) {
  // Room for the longest number and the comma before it.
  Reserve(CsvNumberMaxLength + 1);
  if (rowStarted_) buffer_[used_++] = ',';
  rowStarted_ = true;
  used_ = static_cast<int>(FormatCsvNumber(x, buffer_ + used_) - buffer_);
}

void CsvWriter::Line(std::string_view text) {
  // The text bypasses the buffer, so buffered rows must go out first to keep the order.
  Flush();
  if (std::fwrite(text.data(), 1, text.size(), out_) != text.size() || std::fputc('\n', out_) == EOF)
    failed_ = true;
}

void CsvWriter::EndRow() {
  Reserve(1);
  buffer_[used_++] = '\n';
  rowStarted_ = false;
}

bool CsvWriter::Flush() {
  if (used_ > 0 && std::fwrite(buffer_, 1, used_, out_) != static_cast<std::size_t>(used_)) failed_ = true;
  // Emptied after a failed write too: those bytes are not tried again, and failed_ records the
  // loss.
  used_ = 0;
  if (std::fflush(out_) != 0) failed_ = true;
  return !failed_;
}

}  // namespace lcnet
