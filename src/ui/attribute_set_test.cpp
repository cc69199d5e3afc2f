/*
 * Checks the attribute bytes of both sets by index, and how AttributeByte treats values outside
 * the plain colour range.
 */
#include "ui/attribute_set.h"

#include <gtest/gtest.h>

namespace lcnet {
namespace {

TEST(AttributeSet, ColourAndMonochromeVariantsGiveTheirAttributeBytes) {
  const std::uint8_t colour[8] = {0x4F, 0x1F, 0x0F, 0x0E, 0x70, 0x0B, 0x8E, 0x07};
  const std::uint8_t monochrome[8] = {0x0F, 0x0F, 0x0F, 0x0F, 0x70, 0x0F, 0x8F, 0x07};
  ResetAttributeSet();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(AttributeOf(i), colour[i]) << "index " << i;
  UseMonochromeAttributes();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(AttributeOf(i), monochrome[i]) << "index " << i;
  ResetAttributeSet();
  EXPECT_EQ(AttributeOf(0), 0x4F);
}

TEST(AttributeSet, ForegroundAbove15BlinksAndBackgroundKeepsThreeBits) {
  // 30 is 16 + 14, so yellow with the blink bit; background 9 keeps only its low three bits, 1.
  EXPECT_EQ(AttributeByte({30, 0}), 0x8E);
  EXPECT_EQ(AttributeByte({15, 9}), 0x1F);
}

}  // namespace
}  // namespace lcnet
