// The eight colour indexes every screen names instead of colours, in a colour and a
// monochrome variant; the monochrome one replaces the colour one at start on a monochrome screen.
#pragma once

#include <array>
#include <cstdint>

namespace lcnet {

struct ColourPair {
  std::uint8_t foreground = 7;  // 0..15; above 15 the low four bits and blinking
  std::uint8_t background = 0;  // low three bits used
};

using AttributeSet = std::array<ColourPair, 8>;

extern const AttributeSet ColourAttributes;
extern const AttributeSet MonochromeAttributes;

// The set in use (the colour variant until UseMonochromeAttributes).
extern AttributeSet TheAttributeSet;

// The attribute byte of a pair: foreground in the low nibble, background in bits 4..6,
// blink in bit 7 for a foreground above 15.
std::uint8_t AttributeByte(ColourPair pair);
// The attribute byte of a colour index of TheAttributeSet (index taken modulo 8).
std::uint8_t AttributeOf(int colourIndex);

void UseMonochromeAttributes();
void ResetAttributeSet();

}  // namespace lcnet
