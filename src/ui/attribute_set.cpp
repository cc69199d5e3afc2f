/*
 * Holds the colour and monochrome attribute tables and turns a colour index into an attribute
 * byte. Screens go through TheAttributeSet, so replacing that one copy changes the colours of
 * whatever is drawn afterwards.
 */
#include "ui/attribute_set.h"

namespace lcnet {

namespace {
constexpr std::uint8_t Black = 0, Blue = 1, Red = 4, LightGrey = 7, LightCyan = 11, Yellow = 14,
                       White = 15, Blinking = 16;
}

const AttributeSet ColourAttributes = {{
    {White, Red},
    {White, Blue},
    {White, Black},
    {Yellow, Black},
    {Black, LightGrey},
    {LightCyan, Black},
    {Blinking + Yellow, Black},
    {LightGrey, Black},
}};

const AttributeSet MonochromeAttributes = {{
    {White, Black},
    {White, Black},
    {White, Black},
    {White, Black},
    {Black, LightGrey},
    {White, Black},
    {Blinking + White, Black},
    {LightGrey, Black},
}};

AttributeSet TheAttributeSet = ColourAttributes;

std::uint8_t AttributeByte(ColourPair pair) {
  // White on Red is 15 | 4 << 4 = 0x4F. Blinking + Yellow is 30, whose low four bits are 14, and
  // the test below adds bit 7.
  std::uint8_t attribute = (pair.foreground & 0x0F) | ((pair.background & 0x07) << 4);
  if (pair.foreground > 15) attribute |= 0x80;
  return attribute;
}

std::uint8_t AttributeOf(int colourIndex) { return AttributeByte(TheAttributeSet[colourIndex & 7]); }

void UseMonochromeAttributes() { TheAttributeSet = MonochromeAttributes; }

void ResetAttributeSet() { TheAttributeSet = ColourAttributes; }

}  // namespace lcnet
