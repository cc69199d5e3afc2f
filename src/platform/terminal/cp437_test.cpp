#include "platform/terminal/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace lcnet {
namespace {

struct GlyphCase {
  std::uint8_t byte;
  char32_t unicode;
};

TEST(Cp437, ScreenBytesShowAsTheirPcGlyphs) {
  const GlyphCase cases[] = {
      {0xC9, U'\u2554'}, {0xBB, U'\u2557'}, {0xC8, U'\u255A'}, {0xBC, U'\u255D'},  // double frame
      {0xCD, U'\u2550'}, {0xBA, U'\u2551'},
      {0xDA, U'\u250C'}, {0xBF, U'\u2510'}, {0xC0, U'\u2514'}, {0xD9, U'\u2518'},  // single frame
      {0xC4, U'\u2500'}, {0xB3, U'\u2502'}, {0xC5, U'\u253C'},
      {0xDB, U'\u2588'}, {0xDC, U'\u2584'}, {0xDD, U'\u258C'}, {0xDE, U'\u2590'},  // blocks
      {0xDF, U'\u2580'}, {0xB0, U'\u2591'}, {0xB1, U'\u2592'}, {0xB2, U'\u2593'},
      {0xEA, U'\u03A9'}, {0xE6, U'\u00B5'}, {0xF8, U'\u00B0'}, {0xF1, U'\u00B1'},  // symbols
      {0x18, U'\u2191'}, {0x19, U'\u2193'}, {0x1A, U'\u2192'}, {0x1B, U'\u2190'},  // arrows
      {0x00, U' '}, {0x20, U' '}, {'A', U'A'}, {'~', U'~'}, {0x7F, U'\u2302'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(c.byte), c.unicode) << "byte " << int(c.byte);
  }
}

TEST(Cp437, UpperHalfHasOneDistinctPrintableGlyphEach) {
  std::set<char32_t> seen;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const char32_t ch = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    EXPECT_GE(ch, 0xA0u) << "byte " << byte;
    seen.insert(ch);
  }
  EXPECT_EQ(seen.size(), 128u);
}

TEST(Cp437, TypedCharactersComeBackAsScreenBytes) {
  for (int byte = 0x20; byte < 0xFF; ++byte) {
    if (byte == 0x7F) continue;
    EXPECT_EQ(Cp437FromUnicode(Cp437ToUnicode(static_cast<std::uint8_t>(byte))), byte);
  }
  EXPECT_EQ(Cp437FromUnicode(U'\u2126'), 0xEA);  // ohm sign
  EXPECT_EQ(Cp437FromUnicode(U'\u03BC'), 0xE6);  // Greek mu
  EXPECT_EQ(Cp437FromUnicode(U'\u263A'), 0);     // glyph of byte 01h: would be Ctrl+A
  EXPECT_EQ(Cp437FromUnicode(U'\u20AC'), 0);     // euro sign: not in the code page
}

TEST(Cp437, Utf8TextsBecomeScreenBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"filter", "filter"},
      {"filtr\xC3\xA9", "filtr\x82"},                // e acute
      {"\xCE\xB1\xC3\x9F\xC3\xB1", "\xE0\xE1\xA4"},  // alpha, sharp s, n tilde
      {"\xE2\x82\xAC" "5", "?5"},                    // euro sign: not in the code page
      {"\xF0\x9F\x98\x80x", "?x"},                  // four bytes, not in the code page
      {"a\xE9" "b", "a?b"},                          // Latin-1, no UTF-8
      {"\xC3", "?"},                                 // cut short
  };
  for (const auto& [utf8, shown] : cases) EXPECT_EQ(Cp437FromUtf8(utf8), shown) << utf8;
}

}  // namespace
}  // namespace lcnet
