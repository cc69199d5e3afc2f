/*
 * Checks the mask parser from three sides: one good mask read field by field, a table of bad masks
 * that must each give an exact message and line, and random mixtures of good and bad pieces.
 * Throughout, a result is either good and has limits or bad and has none, so the limits above a
 * faulty line must not leak out. The tests share no state and can run in any order.
 */
#include "model/tolerance/mask_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace lcnet::tolerance {
namespace {

TEST(MaskFile, ReadsLimitsWithCommentsBlankLinesAndEitherLineEnd) {
  const MaskParseResult r = ParseMask(
      "# 0.5 dB Chebyshev, 1 MHz: pass band, stop band, delay ripple\n"
      "A 0 950k max 0.55\r\n"
      "\n"
      "   A\t2.2M 20M  min 45   # the stop band\n"
      "G 100k 800k spread 150n");
  ASSERT_TRUE(r.Good()) << r.error;
  ASSERT_EQ(r.limits.size(), 3u);
  EXPECT_EQ(r.limits[0].function, ResponseFunction::Attenuation);
  EXPECT_EQ(r.limits[0].fromHz, 1e-99L);  // an entered zero
  EXPECT_EQ(r.limits[0].toHz, 950e3L);
  EXPECT_EQ(r.limits[0].bound, MaskBound::Max);
  EXPECT_EQ(r.limits[0].value, 0.55L);
  EXPECT_EQ(r.limits[0].line, 2);
  EXPECT_EQ(r.limits[1].bound, MaskBound::Min);
  EXPECT_EQ(r.limits[1].fromHz, 2.2e6L);
  EXPECT_EQ(r.limits[1].line, 4);
  EXPECT_EQ(r.limits[1].text, "A 2.2M 20M min 45");
  EXPECT_EQ(r.limits[2].function, ResponseFunction::GroupDelay);
  EXPECT_EQ(r.limits[2].bound, MaskBound::Spread);
  // Compared with a margin because the suffix scales the number and may round; 1e-22 is about four
  // steps of a double at 150e-9.
  EXPECT_NEAR(static_cast<double>(r.limits[2].value), 150e-9, 1e-22);
  EXPECT_EQ(r.limits[2].line, 5);
}

struct BadMask {
  const char* name;
  const char* bytes;
  int line;
  const char* error;
};

class BadMasks : public ::testing::TestWithParam<BadMask> {};

TEST_P(BadMasks, AreRefusedWithTheLineToBlame) {
  const MaskParseResult r = ParseMask(GetParam().bytes);
  EXPECT_FALSE(r.Good());
  EXPECT_TRUE(r.limits.empty());
  EXPECT_EQ(r.errorLine, GetParam().line);
  EXPECT_EQ(r.error, GetParam().error);
}

const BadMask BadMaskCases[] = {
    {"Empty", "", 0, "holds no limit"},
    {"OnlyComments", "# nothing\n\n  # more\n", 0, "holds no limit"},
    {"FourFields", "A 0 1M max\n", 1, "a limit has five fields (FUNCTION FROM TO BOUND VALUE), not 4"},
    {"SixFields", "# head\nA 0 1M max 1 2\n", 2, "a limit has five fields (FUNCTION FROM TO BOUND VALUE), not 6"},
    {"UnknownFunction", "A 0 1M max 1\nX 0 1M max 1\n", 2, "unknown function 'X' (A, P, G, R or V)"},
    {"LowerCaseFunction", "a 0 1M max 1\n", 1, "unknown function 'a' (A, P, G, R or V)"},
    {"BadFrom", "A zero 1M max 1\n", 1, "FROM is no number: 'zero'"},
    {"BadTo", "A 0 1Q max 1\n", 1, "TO is no number: '1Q'"},
    {"BadValue", "A 0 1M max 1..2\n", 1, "VALUE is no number: '1..2'"},
    {"ControlCharacter", "A 0 1M max 1\x01\n", 1, "VALUE is no number: '1?'"},
    {"NegativeFrequency", "A -1k 1M max 1\n", 1, "a frequency must not be negative"},
    {"FromAboveTo", "A 2M 1M max 1\n", 1, "FROM lies above TO"},
    {"UnknownBound", "A 0 1M below 1\n", 1, "unknown bound 'below' (max, min or spread)"},
    {"NegativeSpread", "G 0 1M spread -1n\n", 1, "a spread must not be negative"},
    {"InfiniteValue", "A 0 1M max 1e99999\n", 1, "VALUE is no number: '1e99999'"},
};

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
std::string BadMaskName(const ::testing::TestParamInfo<BadMask>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Table, BadMasks, ::testing::ValuesIn(BadMaskCases), BadMaskName);

TEST(MaskFile, AnyBytesGiveLimitsOrOneErrorNamingALineOfThem) {
  // Pieces of good lines, bad words and control bytes, mixed.
  const std::string pieces[] = {"A", "P", "G", "R", "V", "X", " ", "\t", "0", "950k", "2.2M", "-1", "1e999",
                                "max", "min", "spread", "#", "\n", "\r\n", "\r", std::string(1, '\0'), "\x1A", "1..2"};
  std::mt19937_64 random(9);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  for (int trial = 0; trial < 3000; ++trial) {
    std::string bytes;
    for (int n = 0; n < 30; ++n) bytes += pieces[pick(random)];
    const MaskParseResult r = ParseMask(bytes);
    // Text after the last LF is a line too, hence the 1: three LFs allow line numbers up to 4. A
    // lone CR is not counted as a line end.
    const int lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    if (r.Good()) {
      ASSERT_FALSE(r.limits.empty());
      for (const MaskLimit& limit : r.limits) {
        EXPECT_GE(limit.line, 1);
        EXPECT_LE(limit.line, lines);
        EXPECT_LE(limit.fromHz, limit.toHz);
      }
    } else {
      EXPECT_TRUE(r.limits.empty());
      EXPECT_GE(r.errorLine, 0);
      EXPECT_LE(r.errorLine, lines);
      EXPECT_EQ(r.error.find('\n'), std::string::npos);
      // The cast keeps bytes from 0x80 up from comparing as negative, and so as control
      // characters, where char is signed.
      EXPECT_TRUE(std::none_of(r.error.begin(), r.error.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; }))
          << r.error;
    }
  }
}

}  // namespace
}  // namespace lcnet::tolerance
