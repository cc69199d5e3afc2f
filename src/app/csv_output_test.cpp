/*
 * Holds FormatCsvNumber against the C library's "%.17Lg", first on chosen values and then on
 * random ones from a fixed seed, and checks the rows and error reports of CsvWriter. Fast and
 * Library give the two texts of one number; comparing texts rather than values also tells -0 from
 * 0.
 */
#include "app/csv_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace lcnet {
namespace {

// FormatCsvNumber writes no terminating zero; the end it returns bounds the string.
std::string Fast(long double x) {
  char text[CsvNumberMaxLength];
  return std::string(text, FormatCsvNumber(x, text));
}

std::string Library(long double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17Lg", x);
  return text;
}

long double ReciprocalOfTwo64() { return 1 / 18446744073709551616.0L; }

TEST(FormatCsvNumber, WritesWhatPrintfWritesForChosenValues) {
  const long double inf = std::numeric_limits<long double>::infinity();
  // Many of these sit where the form changes: 1e16 is written in full, 1e17 as "1e+17", and
  // 99999999999999999.5 rounds up through all its nines to "1e+17" as well. The product 1e300 *
  // 1e300 is finite in the extended range.
  const long double values[] = {
      0, -0.0L, 1, -1, 0.5L, 1000, 1e-4L, 9.99999999999999999e-5L, 1e16L, 1e17L, 1e-99L,
      123456789012345675.0L, 12345678901234567.5L, 0.1L, 2.0L / 3, 3.01029995663981195L,
      359.99999999999999999L, 1e100L, 1e300L * 1e300L, inf, -inf, 2 * 3.14159265358979323846L * 1e6L,
      std::numeric_limits<long double>::max(), std::numeric_limits<long double>::denorm_min(),
      99999999999999999.5L, 0.000099999999999999999995L, 1234567890123456.25L, 1234567890123456.75L,
      12345678901234566.5L, 1e-300L, 1e1000L, -1e-1000L, 1e4000L, 1e-4000L, 1e4931L, 1e-4940L,
      std::numeric_limits<long double>::min(), 1e100L, ReciprocalOfTwo64(), 18446744073709551615.0L,
  };
  for (long double x : values) EXPECT_EQ(Fast(x), Library(x));
  EXPECT_EQ(Fast(inf), "inf");
  // Compared with the library because the sign of a not-a-number is printed too.
  EXPECT_EQ(Fast(std::numeric_limits<long double>::quiet_NaN()), Library(std::numeric_limits<long double>::quiet_NaN()));
  EXPECT_EQ(Fast(1234567890123456.25L), "1234567890123456.2");  // a tie goes to the even digit
  // An exponent of four digits, while smaller ones are filled up to at least two.
  EXPECT_EQ(Fast(1.5e1000L), "1.5e+1000");
  EXPECT_EQ(Fast(0.5L), "0.5");
}

// Random extended reals of every kind: all 64 mantissa bits random over the exponents of
// everyday values, short decimals (whose scaled values lie near halves and integers), values a
// few units from ties, and the whole exponent range down to the subnormals.
TEST(FormatCsvNumber, WritesWhatPrintfWritesForMillionsOfRandomValues) {
  // The fixed seed repeats the same values in each run, so a failure can be reproduced.
  std::mt19937_64 random(12345);
  std::uniform_int_distribution<int> everydayExponent(-200, 200);
  // The mantissa lies from 0.5 up to 1, so 16383 stays below the overflow limit, while the lowest
  // exponents reach the subnormals.
  std::uniform_int_distribution<int> anyExponent(-16445, 16383);
  std::uniform_int_distribution<int> decimalExponent(-40, 40);
  std::uniform_int_distribution<std::int64_t> sixteenDigits(1000000000000000, 9999999999999999);
  std::uniform_int_distribution<int> shortDigits(0, 99999);
  std::uniform_int_distribution<int> nudge(-3, 3);
  // Setting the top bit gives an integer from 2^63 up to 2^64, which fits the 64-bit mantissa
  // exactly, so the division by 2^64 loses none of the random bits.
  const auto mantissa = [&] { return static_cast<long double>(random() | (std::uint64_t{1} << 63)) / 18446744073709551616.0L; };
  for (int i = 0; i < 1000000; ++i) {
    const long double wide = std::ldexp(mantissa(), everydayExponent(random)) * (i % 2 ? 1 : -1);
    ASSERT_EQ(Fast(wide), Library(wide));
    const long double decimal = shortDigits(random) * std::pow(10.0L, decimalExponent(random));
    ASSERT_EQ(Fast(decimal), Library(decimal));
    // n + 1/4, n + 1/2, n + 3/4 for 16 and 17 digits: the ties of the seventeenth digit and
    // of the one after, and their neighbours a few units away.
    long double tie = sixteenDigits(random) + (1 + i % 3) / 4.0L;
    // Moves a half to seventeen digits before the point: 1234567890123456.5 becomes
    // 12345678901234565.5, a tie for the last digit written.
    if (i % 5 == 0) tie = tie * 10 + 0.5L;
    // A nudge of zero or less leaves the value as it is; 1 to 3 move it that many representable
    // steps towards zero.
    for (int n = nudge(random); n > 0; --n) tie = std::nextafter(tie, 0.0L);
    ASSERT_EQ(Fast(tie), Library(tie));
    const long double scaledTie = tie * std::pow(10.0L, decimalExponent(random));
    ASSERT_EQ(Fast(scaledTie), Library(scaledTie));
  }
  for (int i = 0; i < 30000; ++i) {
    const long double any = std::ldexp(mantissa(), anyExponent(random));
    ASSERT_EQ(Fast(any), Library(any));
  }
}

TEST(CsvWriter, SeparatesFieldsAndRowsAndReportsWriteErrors) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  {
    // The destructor flushes, so the writer must end inside this block, before the file is read
    // back and closed.
    CsvWriter writer(out);
    writer.Line("a,b");
    writer.Field(1.5L);
    writer.Field(-2);
    writer.EndRow();
    for (int i = 0; i < 10000; ++i) {  // several buffers full
      writer.Field(i);
      writer.EndRow();
    }
    EXPECT_TRUE(writer.Flush());
  }
  std::rewind(out);
  std::string text;
  for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) text += static_cast<char>(c);
  std::fclose(out);
  // Fourteen characters reach just into the third number row: the header, "1.5,-2", "0" and the
  // first character of the next row.
  EXPECT_EQ(text.substr(0, 14), "a,b\n1.5,-2\n0\n1");
  EXPECT_EQ(text.substr(text.size() - 5), "9999\n");

  // This device accepts being opened but fails writes as a full disk would; where it does not
  // exist, the rest of the test is skipped.
  std::FILE* full = std::fopen("/dev/full", "w");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full";
  {
    CsvWriter failing(full);
    failing.Field(1);
    failing.EndRow();
    // The two bytes "1\n" wait in buffers until now, so the error first shows in this flush.
    EXPECT_FALSE(failing.Flush());
  }
  std::fclose(full);
}

}  // namespace
}  // namespace lcnet
