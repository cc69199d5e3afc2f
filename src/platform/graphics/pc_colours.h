// The 16 colours of the PC graphics modes as a terminal shows them, and their order of
// brightness, by which a picture scaled down keeps the brightest of the pixels it merges.
#pragma once

#include <array>
#include <cstdint>

namespace lcnet {

struct RgbColour {
  std::uint8_t red = 0, green = 0, blue = 0;
};

// Colour index 0..15: black, blue, green, cyan, red, magenta, brown, light grey, dark grey,
// light blue, light green, light cyan, light red, light magenta, yellow, white.
inline constexpr std::array<RgbColour, 16> PcPalette{{
    {0, 0, 0}, {0, 0, 170}, {0, 170, 0}, {0, 170, 170},
    {170, 0, 0}, {170, 0, 170}, {170, 85, 0}, {170, 170, 170},
    {85, 85, 85}, {85, 85, 255}, {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
}};

// The place of each colour index in the order of perceived brightness (0 darkest, 15 the
// brightest), from the luminance of its RGB value. Black, the background, is the darkest.
inline constexpr std::array<std::uint8_t, 16> PcBrightnessRank{
    0, 1, 5, 8, 2, 3, 6, 11, 4, 7, 12, 13, 9, 10, 14, 15};

// The brighter of two colour indexes 0..15.
constexpr std::uint8_t Brighter(std::uint8_t a, std::uint8_t b) {
  return PcBrightnessRank[a & 15u] >= PcBrightnessRank[b & 15u] ? a : b;
}

}  // namespace lcnet
