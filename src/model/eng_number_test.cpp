/*
 * Pins the number conversions in both directions, then the frequency labels and the zero trimming,
 * mostly through tables of inputs with exact expected results. Some formatter cases take their
 * input from the parser, and the round-trip test feeds shown texts back through it, so a parser
 * fault can also surface there.
 */
#include "model/eng_number.h"

#include <gtest/gtest.h>

#include "core/program_exit.h"

namespace lcnet {
namespace {

// Has the same digits as the formatter's own constant, so 2 * Pi * f converts back to f apart from
// rounding.
constexpr long double Pi = 3.141592653589793238462643383279502884L;

TEST(ParseEngValue, ReadsPrefixesNumbersAndExponents) {
  struct Case {
    const char* text;
    long double expected;
  };
  // Fractions are written as divisions because the parser divides by its scale; a literal such as
  // 2.2e-6L could differ in the last place and fail the exact comparison. In "2E3k" the exponent
  // and the prefix both count: 2000 * 1000 = 2e6.
  const Case cases[] = {
      {"4.7k", 4700},     {"4.7K", 4700},      {"2.2u", 2.2L / 1e6L}, {"2.2U", 2.2L / 1e6L},
      {"10M", 1e7},       {"10m", 10.0L / 1000}, {"33 ", 33},          {"100", 100},
      {"1.5G", 1.5e9},    {"470p", 470.0L / 1e12L}, {"10n", 10.0L / 1e9L}, {"-1", -1},
      {"  +12.5", 12.5},  {"1e3", 1000},       {"2E3k", 2e6},      {".5", 0.5},
      {"5.", 5},          {"1234567890", 1234567},  // cut to 7 characters first
  };
  for (const auto& c : cases) EXPECT_EQ(ParseEngValue(c.text), c.expected) << c.text;
}

TEST(ParseEngValue, ExactZeroBecomesTheSubstitute) {
  // The sign of "-0" is lost because negative zero compares equal to zero, and a lone point counts
  // as 0.
  for (const char* text : {"0", "0.0", "0k", ".", "-0", "0 "})
    EXPECT_EQ(ParseEngValue(text), ZeroSubstitute) << text;
}

TEST(ParseEngValue, TextThatIsNoNumberEndsTheProgramWithCodeZero) {
  // Only one final blank is dropped, so "33  " still ends in a blank and is refused. "1e9999"
  // overflows on its own, whereas "1e4932G" fits until the prefix multiplies it by 1e9.
  for (const char* text : {"", "k", "abc", "1.2.3", "33  ", "1e", "- 5", "+", "inf", "0x10", "1e9999",
                           "1e4932G", "9e4931k"}) {
    long double value = 0;
    EXPECT_FALSE(TryParseEngValue(text, value)) << text;
    try {
      ParseEngValue(text);
      ADD_FAILURE() << "no program end for " << text;
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.code, 0);
    }
  }
}

TEST(FormatEngValue, WorkedValues) {
  struct Case {
    long double x;
    const char* expected;
  };
  // The sign uses up a character: -123.456 becomes "-123.4560", is cut to "-123.45" and then to
  // "-123.4". The prefix is chosen before rounding, so 999.99996 shows as "1000" and not "1k". For
  // -1.2345e15 decimals are dropped until "-1.2E15" fits in 7 characters.
  const Case cases[] = {
      {4700, "4.7k"},          {2.2e-6L, "2.2u"},      {0.5, "500m"},         {1e-3L, "1m"},
      {1e6L / 3, "333.33k"},   {-123.456L, "-123.4"},  {1.5e9L, "1.5G"},      {1e-15L, "0.001p"},
      {1e-17L, "0"},           {ZeroSubstitute, "0"},  {0, "0"},              {999.99996L, "1000"},
      {999999.96L, "1000k"},   {1000, "1k"},           {1, "1"},              {470, "470"},
      {-470, "-470"},          {1e-12L, "1p"},         {-2.2e-9L, "-2.2n"},   {50, "50"},
      {ParseEngValue("1m"), "1m"}, {ParseEngValue("1u"), "1u"}, {ParseEngValue("1p"), "1p"},
      {ParseEngValue("4.7n"), "4.7n"}, {999e9L, "999G"},  {1e12L, "1E12"},     {-1.2345e15L, "-1.2E15"},
      {1e100L, "1E100"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatEngValue(c.x), c.expected) << static_cast<double>(c.x);
}

TEST(FormatEngValue, EveryTextParsesBackToTheShownValue) {
  for (long double x : {4700.0L, 2.2e-6L, 1e6L / 3, 1.5e9L, 1e-15L, 3.3e13L, -4.2e200L, 0.1L}) {
    const EngText text = FormatEngValue(x);
    ASSERT_LE(text.size(), EngTextLength);
    // Texts are compared, not values, because formatting loses digits: a third of a million
    // becomes "333.33k". Likewise -4.2e200 shortens to "-4E200", since "-4.2E200" has 8
    // characters.
    EXPECT_EQ(FormatEngValue(ParseEngValue(text)), text);
  }
}

TEST(FormatFrequency, HertzAndRadianLabels) {
  struct Case {
    bool radians;
    long double w;
    const char* expected;
  };
  // Digits are cut after rounding to the fixed decimals: 123.4567 Hz becomes "123.457" and then
  // "123.45". The value 1e-5 is not below the zero limit, so it takes the normal path and gives
  // "0.0Hz" instead of "0 Hz".
  const Case cases[] = {
      {false, 2 * Pi * 1000, "1.0kHz"},     {false, 2 * Pi * 1500, "1.50kHz"},
      {false, 2 * Pi * 50, "50.0Hz"},       {false, 2 * Pi * 2.45e9L, "2.450GHz"},
      {false, 2 * Pi * 1e6L, "1.0MHz"},     {false, 2 * Pi * 1.05e3L, "1.050kHz"},
      {false, 2 * Pi * 123.4567L, "123.45Hz"}, {false, 9e-6L, "0 Hz"},
      {false, 1e-5L, "0.0Hz"},
      {true, 1, "1.0Rad"},                  {true, 0.5, "0.50Rad"},
      {true, 123.456L, "123.45Rad"},        {true, 9.99e-6L, "0 Rad"},
      {true, 999999.5L, "999999Rad"},       {true, 6.2831853e7L, "62.832MRad"},
      {true, 2.5e9L, "2.50GRad"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFrequency(c.w, c.radians), c.expected) << static_cast<double>(c.w);
  }
}

TEST(TrimZeroRun, ShortensRunsOfTrailingZerosAfterAPoint) {
  struct Case {
    const char* in;
    const char* out;
  };
  // "1.050" ends in a single zero and stays as it is, while "100" has no point, so its zeros are
  // significant and must survive.
  const Case cases[] = {{"2.000", "2.0"}, {"1.500", "1.50"}, {"1.050", "1.050"},
                        {"100", "100"},   {"10.00", "10.0"}, {"0.5000", "0.50"}};
  for (const auto& c : cases) {
    std::string text = c.in;
    TrimZeroRun(text);
    EXPECT_EQ(text, c.out);
  }
}

}  // namespace
}  // namespace lcnet
