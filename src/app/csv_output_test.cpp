/*
 * Holds FormatCsvNumber to the text of the C library's snprintf, for chosen edge values and for
 * random ones, then checks CsvWriter on a temporary file and on a device that fails every write.
 */
#include "app/csv_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace lcnet {
namespace {

// Takes the length from the returned end, since FormatCsvNumber does not always write a
// terminating null.
std::string Fast(long double x) {
  char text[CsvNumberMaxLength];
  return std::string(text, FormatCsvNumber(x, text));
}

std::string Library(long double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17Lg", x);
  return text;
}

TEST(FormatCsvNumber, WritesWhatPrintfWritesForChosenValues) {
  const long double inf = std::numeric_limits<long double>::infinity();
  // 1e16 and 1e17 lie on either side of the change to exponent form. 12345678901234567.5 is an
  // exact tie at the 17th digit, which FastDigits leaves to the library.
  const long double values[] = {
      0, -0.0L, 1, -1, 0.5L, 1000, 1e-4L, 9.99999999999999999e-5L, 1e16L, 1e17L, 1e-99L,
      123456789012345675.0L, 12345678901234567.5L, 0.1L, 2.0L / 3, 3.01029995663981195L,
      359.99999999999999999L, 1e100L, 1e300L * 1e300L, inf, -inf, 2 * 3.14159265358979323846L * 1e6L,
      std::numeric_limits<long double>::max(), std::numeric_limits<long double>::denorm_min(),
      99999999999999999.5L, 0.000099999999999999999995L,
  };
  for (long double x : values) EXPECT_EQ(Fast(x), Library(x));
  EXPECT_EQ(Fast(inf), "inf");
  EXPECT_EQ(Fast(0.5L), "0.5");
}

TEST(FormatCsvNumber, WritesWhatPrintfWritesForRandomValues) {
  // The fixed seed repeats the same values in each run, so a failure can be reproduced.
  std::mt19937_64 random(12345);
  std::uniform_int_distribution<int> exponent(-140, 140);
  std::uniform_int_distribution<int> shortDigits(0, 99999);
  for (int i = 0; i < 200000; ++i) {
    const long double wide = std::ldexp(static_cast<long double>(random()) / 18446744073709551616.0L,
                                        exponent(random)) * (i % 2 ? 1 : -1);
    // The integer division keeps the power between -35 and 35; short decimals like these exercise
    // the stripping of zeros.
    const long double decimal = shortDigits(random) * std::pow(10.0L, exponent(random) / 4);
    ASSERT_EQ(Fast(wide), Library(wide));
    ASSERT_EQ(Fast(decimal), Library(decimal));
  }
}

TEST(CsvWriter, SeparatesFieldsAndRowsAndReportsWriteErrors) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  {
    // The block ends the writer before the file is closed, because its destructor flushes.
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
  // The header takes 4 characters, the row "1.5,-2" 7 and "0" 2, each with its newline; the 14th
  // is the "1".
  EXPECT_EQ(text.substr(0, 14), "a,b\n1.5,-2\n0\n1");
  EXPECT_EQ(text.substr(text.size() - 5), "9999\n");

  std::FILE* full = std::fopen("/dev/full", "w");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full";
  {
    CsvWriter failing(full);
    failing.Field(1);
    failing.EndRow();
    // The short row waits in the buffer, so the error first appears at this flush.
    EXPECT_FALSE(failing.Flush());
  }
  std::fclose(full);
}

}  // namespace
}  // namespace lcnet
