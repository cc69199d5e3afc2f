// Everything of a graph screen that a box drawn over it could disturb, taken so that a test
// can see the box leave the screen as it found it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

#include "platform/graphics/raster.h"

namespace lcnet {

struct ScreenPicture {
  std::vector<std::uint8_t> pixels;
  std::vector<DrawnText> texts;
  ViewPortType viewPort;
  int colour = 0;
  LineSettingsType line;
  TextSettingsType text;
  friend bool operator==(const ScreenPicture&, const ScreenPicture&) = default;
};

// The texts in the order of their places: the screen shows the same whatever order they were
// drawn in.
inline ScreenPicture PictureOf(const Raster& screen) {
  std::vector<DrawnText> texts = screen.Texts();
  std::sort(texts.begin(), texts.end(), [](const DrawnText& a, const DrawnText& b) {
    return std::tie(a.y, a.x, a.text, a.direction) < std::tie(b.y, b.x, b.text, b.direction);
  });
  return {screen.Pixels(), texts, screen.GetViewSettings(), screen.GetColor(), screen.GetLineSettings(),
          screen.GetTextSettings()};
}

}  // namespace lcnet
