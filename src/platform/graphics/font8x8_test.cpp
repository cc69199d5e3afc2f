#include "platform/graphics/font8x8.h"

#include <gtest/gtest.h>

#include <set>

namespace lcnet {
namespace {

TEST(Font8x8, EveryPrintableAsciiCharacterHasItsOwnGlyph) {
  std::set<Glyph8x8> seen;
  for (int byte = 0x21; byte <= 0x7E; ++byte) {
    const Glyph8x8& glyph = Font8x8[byte];
    int lit = 0;
    for (std::uint8_t row : glyph) lit += __builtin_popcount(row);
    EXPECT_GT(lit, 0) << "byte " << byte;
    seen.insert(glyph);
  }
  EXPECT_EQ(seen.size(), 0x7Eu - 0x21u + 1u);
  EXPECT_EQ(Font8x8[' '], Glyph8x8{});
  // The ohm sign and the micro sign of the value texts are there too.
  EXPECT_NE(Font8x8[0xEA], Glyph8x8{});
  EXPECT_NE(Font8x8[0xE6], Glyph8x8{});
}

}  // namespace
}  // namespace lcnet
