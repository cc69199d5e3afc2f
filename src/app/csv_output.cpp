#include "app/csv_output.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "app/decimal_digits.h"

namespace lcnet {

namespace {

constexpr int Digits = SignificantDigits;

constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Eight decimal digits as eight characters in one word, the first digit in the lowest byte,
// from their two halves of four digits (the first half in the low lane): the quarters and
// digits are split in parallel lanes of the word, each division by 100 and 10 a multiplication
// by a scaled reciprocal that is exact for the lane's range (t / 100 = t * 5243 >> 19 for
// t < 43699, t / 10 = t * 103 >> 10 for t < 179).
std::uint64_t EightDigits(std::uint64_t firstHalf, std::uint64_t secondHalf) {
  const std::uint64_t halves = firstHalf | (secondHalf << 32);
  const std::uint64_t hundreds = ((halves * 5243) >> 19) & 0x0000007F0000007FULL;
  const std::uint64_t quarters = hundreds | ((halves - hundreds * 100) << 16);
  const std::uint64_t tens = ((quarters * 103) >> 10) & 0x000F000F000F000FULL;
  const std::uint64_t digits = tens | ((quarters - tens * 10) << 8);
  return digits + 0x3030303030303030ULL;
}

// For each place n from 0 to 15 the bytes after it set, the bytes up to it clear.
constexpr auto AfterPlace = [] {
  std::array<unsigned __int128, 16> masks{};  // none after the sixteenth
  for (int n = 0; n < 15; ++n) masks[n] = ~static_cast<unsigned __int128>(0) << (8 * (n + 1));
  return masks;
}();

// The rare kinds: zeros, infinities, not-a-numbers and the magnitudes beyond the short scaling.
DecimalDigits DigitsOrText(const ExtendedFields& fields, bool negative, char*& out) {
  // A mantissa of zero bits is a zero (or, with an exponent, an encoding no arithmetic makes).
  if (fields.mantissa == 0 && (fields.signAndExponent & 0x7FFF) != 0x7FFF) {
    std::memcpy(out, negative ? "-0" : "0", 2);
    out += negative ? 2 : 1;
    return {};
  }
  if ((fields.signAndExponent & 0x7FFF) == 0x7FFF) {
    const bool infinite = (fields.mantissa << 1) == 0;
    const char* text = infinite ? (negative ? "-inf" : "inf") : (negative ? "-nan" : "nan");
    std::memcpy(out, text, 4);
    out += negative ? 4 : 3;
    return {};
  }
  return SeventeenDigits(fields);
}

}  // namespace

char* FormatCsvNumber(const long double& x, char* out) {
  // Read from the bits: comparisons of extended reals are slow to reach the integer unit.
  const ExtendedFields fields = FieldsOf(x);
  const bool negative = (fields.signAndExponent & 0x8000) != 0;
  DecimalDigits decimal;
  if (!ShortSeventeenDigits(fields, decimal)) [[unlikely]] {
    decimal = DigitsOrText(fields, negative, out);
    if (decimal.digits == 0) return out;
  }
  const std::uint64_t digits = decimal.digits;
  const int exponent = decimal.exponent;
  // The seventeen digits as characters in registers: the first, then two words of eight. The
  // groups of four digits are divided off the number side by side rather than one after the
  // other, which would make a chain of a dozen multiplications.
  const std::uint64_t above4 = digits / 10000;
  const std::uint64_t above8 = digits / 100000000;
  const std::uint64_t above12 = digits / 1000000000000;
  const std::uint64_t first = digits / 10000000000000000;
  const std::uint64_t middle = EightDigits(above12 - first * 10000, above8 - above12 * 10000);
  const std::uint64_t last = EightDigits(above4 - above8 * 10000, digits - above4 * 10000);
  // The digits without the zeros that end them: the last character that is not '0' is the
  // highest byte of a word that differs from eight '0's.
  constexpr std::uint64_t Zeros = 0x3030303030303030ULL;
  int significant = 1;
  if (last != Zeros) significant = Digits - (std::countl_zero(last ^ Zeros) >> 3);
  else if (middle != Zeros) significant = Digits - 8 - (std::countl_zero(middle ^ Zeros) >> 3);
  // Only stores, never a read of what was just written (which would wait for the stores to
  // land); fixed-length ones, which may write past the end within CsvNumberMaxLength.
  using Wide = unsigned __int128;
  const Wide leading = Wide{'0' + first} | (Wide{middle} << 8) | (Wide{last} << 72);
  const char seventeenth = static_cast<char>(last >> 56);
  const auto store = [](char* at, Wide bytes) { std::memcpy(at, &bytes, sizeof bytes); };
  char* p = out;
  *p = '-';
  p += negative;
  if (exponent >= 0 && exponent < Digits) {
    if (significant <= exponent + 1) {
      store(p, leading);
      p[Digits - 1] = seventeenth;
      return p + exponent + 1;
    }
    // The digits one place on, then over them the digits up to the point where they stand
    // (chosen bytewise by a mask, not by shifts of a variable count, which are slow), then the
    // point; exponent is at most 15 here.
    store(p + 1, leading);
    p[Digits] = seventeenth;
    store(p, leading ^ ((leading ^ (leading << 8)) & AfterPlace[exponent]));
    p[exponent + 1] = '.';
    return p + significant + 1;
  }
  if (exponent >= -4 && exponent < 0) {
    std::memcpy(p, "0.000000", 8);
    store(p + 1 - exponent, leading);
    p[1 - exponent + Digits - 1] = seventeenth;
    return p + 1 - exponent + significant;
  }
  p[0] = static_cast<char>('0' + first);
  p[1] = '.';
  std::memcpy(p + 2, &middle, 8);
  std::memcpy(p + 10, &last, 8);
  p += significant > 1 ? significant + 1 : 1;
  *p++ = 'e';
  *p++ = exponent < 0 ? '-' : '+';
  // At least two digits, up to four for the extremes of the extended range.
  int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude >= 1000) {
    *p++ = static_cast<char>('0' + magnitude / 1000);
    magnitude %= 1000;
  }
  if (magnitude >= 100 || exponent <= -1000 || exponent >= 1000) {
    *p++ = static_cast<char>('0' + magnitude / 100);
    magnitude %= 100;
  }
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

void RowText::Field(const long double& x) {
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

void CsvWriter::Field(const long double& x) {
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
