#include "app/csv_output.h"

#include <algorithm>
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

// Eight decimal digits of n < 10^8 as eight characters in one word, the first digit in the
// lowest byte: the halves, quarters and digits are split in parallel lanes of the word, each
// division by 100 and 10 a multiplication by a scaled reciprocal that is exact for the lane's
// range (t / 100 = t * 5243 >> 19 for t < 43699, t / 10 = t * 103 >> 10 for t < 179).
std::uint64_t EightDigits(std::uint32_t n) {
  const std::uint64_t halves = (n / 10000) | (std::uint64_t{n % 10000} << 32);
  const std::uint64_t hundreds = ((halves * 5243) >> 19) & 0x0000007F0000007FULL;
  const std::uint64_t quarters = hundreds | ((halves - hundreds * 100) << 16);
  const std::uint64_t tens = ((quarters * 103) >> 10) & 0x000F000F000F000FULL;
  const std::uint64_t digits = tens | ((quarters - tens * 10) << 8);
  return digits + 0x3030303030303030ULL;
}

}  // namespace

char* FormatCsvNumber(long double x, char* out) {
  // Read from the bits: comparisons of extended reals are slow to reach the integer unit.
  const ExtendedFields fields = FieldsOf(x);
  const bool negative = (fields.signAndExponent & 0x8000) != 0;
  // A mantissa of zero bits is a zero (or, with an exponent, an encoding no arithmetic makes).
  if (fields.mantissa == 0 && (fields.signAndExponent & 0x7FFF) != 0x7FFF) {
    std::memcpy(out, negative ? "-0" : "0", 2);
    return out + (negative ? 2 : 1);
  }
  if ((fields.signAndExponent & 0x7FFF) == 0x7FFF) {
    const bool infinite = (fields.mantissa << 1) == 0;
    const char* text = infinite ? (negative ? "-inf" : "inf") : (negative ? "-nan" : "nan");
    std::memcpy(out, text, 4);
    return out + (negative ? 4 : 3);
  }
  const DecimalDigits decimal = SeventeenDigits(fields);
  const std::uint64_t digits = decimal.digits;
  const int exponent = decimal.exponent;
  // Room for the fixed-length copies below to read past the seventeenth digit.
  char text[2 * Digits];
  const std::uint64_t rest = digits % 10000000000000000;
  const std::uint64_t middle = EightDigits(static_cast<std::uint32_t>(rest / 100000000));
  const std::uint64_t last = EightDigits(static_cast<std::uint32_t>(rest % 100000000));
  text[0] = static_cast<char>('0' + digits / 10000000000000000);
  std::memcpy(text + 1, &middle, 8);
  std::memcpy(text + 9, &last, 8);
  // The digits without the zeros that end them: the last character that is not '0' is the
  // highest byte of a word that differs from eight '0's.
  constexpr std::uint64_t Zeros = 0x3030303030303030ULL;
  int significant = 1;
  if (last != Zeros) significant = Digits - std::countl_zero(last ^ Zeros) / 8;
  else if (middle != Zeros) significant = Digits - 8 - std::countl_zero(middle ^ Zeros) / 8;
  // Fixed-length copies, which may write past the end within CsvNumberMaxLength.
  char* p = out;
  if (negative) *p++ = '-';
  if (exponent >= 0 && exponent < Digits) {
    std::memcpy(p, text, Digits);
    if (significant <= exponent + 1) return p + exponent + 1;
    p[exponent + 1] = '.';
    std::memcpy(p + exponent + 2, text + exponent + 1, Digits - 1);
    return p + significant + 1;
  }
  if (exponent >= -4 && exponent < 0) {
    std::memcpy(p, "0.000000", 8);
    std::memcpy(p + 1 - exponent, text, Digits);
    return p + 1 - exponent + significant;
  }
  p[0] = text[0];
  if (significant > 1) {
    p[1] = '.';
    std::memcpy(p + 2, text + 1, Digits - 1);
    p += significant + 1;
  } else {
    p += 1;
  }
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
