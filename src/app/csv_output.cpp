#include "app/csv_output.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace lcnet {

namespace {

constexpr long double PowersOfTen[] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L,  // 10^27 is the last exact one
};
constexpr int LastExactPower = 27;
constexpr int Digits = 17;
constexpr std::uint64_t TenToTheDigits = 100000000000000000;

// |x| * 10^p with at most two roundings, or false where that is not possible.
bool Scale(long double a, int p, long double& y) {
  if (p >= 0 && p <= LastExactPower) y = a * PowersOfTen[p];
  else if (p > LastExactPower && p <= 2 * LastExactPower)
    y = a * PowersOfTen[LastExactPower] * PowersOfTen[p - LastExactPower];
  else if (p < 0 && p >= -LastExactPower) y = a / PowersOfTen[-p];
  else return false;
  return true;
}

// The x87 extended real as its 64-bit mantissa (integer bit included) and unbiased exponent:
// value = mantissa * 2^(exponent - 63) for normal numbers. Reading the bits avoids the
// rounding-mode switches that the processor's own conversions to integers cost.
static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended reals expected");

struct ExtendedBits {
  std::uint64_t mantissa;
  int exponent;
};

ExtendedBits BitsOf(long double x) {
  unsigned char raw[sizeof x];
  std::memcpy(raw, &x, sizeof x);
  ExtendedBits bits{};
  std::uint16_t signAndExponent = 0;
  std::memcpy(&bits.mantissa, raw, sizeof bits.mantissa);
  std::memcpy(&signAndExponent, raw + sizeof bits.mantissa, sizeof signAndExponent);
  bits.exponent = (signAndExponent & 0x7FFF) - 16383;
  return bits;
}

// The 17 significant digits of a = |x| and its decimal exponent, when the extended arithmetic
// decides the rounding with certainty. y = a * 10^p is below 2^57 and at most two roundings
// off, that is by less than 2^-6.5; a fraction within 1/64 of a half is left to the library.
bool FastDigits(long double a, std::uint64_t& digits, int& exponent) {
  const ExtendedBits bits = BitsOf(a);
  if ((bits.mantissa >> 63) == 0) return false;  // subnormal
  // floor(e * log10(2)) for the exponents that Scale can handle.
  int k = (bits.exponent * 78913) >> 18;
  long double y = 0;
  if (!Scale(a, Digits - 1 - k, y)) return false;
  if (y >= PowersOfTen[Digits]) {
    ++k;
    if (!Scale(a, Digits - 1 - k, y)) return false;
  }
  const ExtendedBits scaled = BitsOf(y);
  const int shift = 63 - scaled.exponent;  // 7..10 for y in [10^16, 10^17)
  if (shift < 7 || shift > 10) return false;
  const std::uint64_t fraction = scaled.mantissa & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  const std::uint64_t margin = std::uint64_t{1} << (shift - 6);
  if (fraction + margin > half && fraction < half + margin) return false;
  digits = (scaled.mantissa >> shift) + (fraction > half ? 1 : 0);
  if (digits >= TenToTheDigits) {
    digits /= 10;
    ++k;
  }
  exponent = k;
  return digits >= TenToTheDigits / 10;
}

// Drops the zeros after a point that ends a number, and the point when nothing follows it.
char* StripZeros(char* end) {
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  return end;
}

constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

}  // namespace

char* FormatCsvNumber(long double x, char* out) {
  if (x == 0) {
    const bool negative = std::signbit(x);
    std::memcpy(out, negative ? "-0" : "0", 2);
    return out + (negative ? 2 : 1);
  }
  std::uint64_t digits = 0;
  int exponent = 0;
  if (!std::isfinite(x) || !FastDigits(std::fabs(x), digits, exponent)) {
    const int length = std::snprintf(out, CsvNumberMaxLength, "%.17Lg", x);
    return out + length;
  }
  char text[Digits];
  // Two independent halves of 32 bits, the first 9 digits and the last 8: half the chain of
  // dependent divisions that one 64-bit value would need.
  std::uint32_t high = static_cast<std::uint32_t>(digits / 100000000);
  std::uint32_t low = static_cast<std::uint32_t>(digits % 100000000);
  for (int i = Digits - 2; i > Digits - 9; i -= 2, low /= 100) std::memcpy(text + i, DigitPairs + 2 * (low % 100), 2);
  for (int i = Digits - 10; i > 0; i -= 2, high /= 100) std::memcpy(text + i, DigitPairs + 2 * (high % 100), 2);
  text[0] = static_cast<char>('0' + high);
  char* p = out;
  if (x < 0) *p++ = '-';
  if (exponent >= -4 && exponent < Digits) {
    if (exponent == Digits - 1) {  // an integer of 17 digits: no point
      std::memcpy(p, text, Digits);
      return p + Digits;
    }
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
    return StripZeros(p);
  }
  *p++ = text[0];
  *p++ = '.';
  std::memcpy(p, text + 1, Digits - 1);
  p = StripZeros(p + Digits - 1);
  *p++ = 'e';
  *p++ = exponent < 0 ? '-' : '+';
  // The values Scale handles have decimal exponents of two digits.
  const int magnitude = exponent < 0 ? -exponent : exponent;
  std::memcpy(p, DigitPairs + 2 * magnitude, 2);
  return p + 2;
}

std::string CsvNumberText(long double x) {
  char text[CsvNumberMaxLength];
  return std::string(text, FormatCsvNumber(x, text));
}

void RowText::Reserve(std::size_t length) {
  if (size_ + length <= capacity_) return;
  const std::size_t capacity = std::max<std::size_t>(2 * capacity_, size_ + length + 4096);
  auto data = std::make_unique_for_overwrite<char[]>(capacity);
  if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
  data_ = std::move(data);
  capacity_ = capacity;
}

void RowText::Field(long double x) {
  Reserve(CsvNumberMaxLength + 1);
  if (rowStarted_) data_[size_++] = separator_;
  rowStarted_ = true;
  size_ = static_cast<std::size_t>(FormatCsvNumber(x, data_.get() + size_) - data_.get());
}

void RowText::EndRow() {
  Reserve(1);
  data_[size_++] = '\n';
  rowStarted_ = false;
}

void RowText::Append(std::string_view text) {
  Reserve(text.size());
  if (!text.empty()) std::memcpy(data_.get() + size_, text.data(), text.size());
  size_ += text.size();
}

void CsvWriter::WriteOut(std::string_view bytes) {
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size()) failed_ = true;
}

void CsvWriter::Field(long double x) {
  buffer_.Field(x);
}

void CsvWriter::Line(std::string_view text) {
  buffer_.Append(text);
  buffer_.Append("\n");
  if (buffer_.Size() >= Capacity) Flush();
}

void CsvWriter::EndRow() {
  buffer_.EndRow();
  if (buffer_.Size() >= Capacity) Flush();
}

void CsvWriter::Write(std::string_view rows) {
  if (buffer_.Size() + rows.size() >= Capacity) {
    WriteOut(buffer_.Text());
    buffer_.Clear();
    WriteOut(rows);
  } else {
    buffer_.Append(rows);
  }
}

bool CsvWriter::Flush() {
  WriteOut(buffer_.Text());
  buffer_.Clear();
  if (std::fflush(out_) != 0) failed_ = true;
  return !failed_;
}

}  // namespace lcnet
