// Pictures of a raster for tests: one line a pixel row, '.' for colour 0 and the hexadecimal
// digit of every other colour, compared with small text files under src/platform/graphics/testdata/.
#pragma once

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/graphics/raster.h"

namespace lcnet {

inline std::string RasterPicture(const Raster& raster) {
  static constexpr char Digits[] = ".123456789ABCDEF";
  std::string picture;
  for (int y = 0; y < raster.Height(); ++y) {
    for (int x = 0; x < raster.Width(); ++x) picture += Digits[raster.PixelAt(x, y) & 0x0F];
    picture += '\n';
  }
  return picture;
}

// The smallest rectangle holding every pixel that is not colour 0; empty when there is none.
inline RasterRect LitArea(const Raster& raster) {
  RasterRect area{raster.Width(), raster.Height(), -1, -1};
  for (int y = 0; y < raster.Height(); ++y) {
    for (int x = 0; x < raster.Width(); ++x) {
      if (raster.PixelAt(x, y) == 0) continue;
      area = {std::min(area.left, x), std::min(area.top, y), std::max(area.right, x),
              std::max(area.bottom, y)};
    }
  }
  return area;
}

// The picture file of src/platform/graphics/testdata/, empty when it cannot be read.
inline std::string RasterPictureFile(const std::string& name) {
  std::ifstream file(std::string(LCNET_SOURCE_DIR) + "/src/platform/graphics/testdata/" + name);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace lcnet
