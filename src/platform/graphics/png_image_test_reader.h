// Reads PNG bytes back for tests through libpng's own reader: the size, the bit depth and
// colour type of the header, and the pixels as RGB.
#pragma once

#include <png.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graphics/pc_colours.h"

namespace lcnet {

struct ReadPng {
  bool ok = false;
  int width = 0, height = 0;
  int bitDepth = 0, colourType = -1;
  std::vector<RgbColour> pixels;  // row by row
  RgbColour At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

inline ReadPng ReadPngBytes(const std::string& bytes) {
  ReadPng result;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return result;
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> buffer(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) return result;
  result.width = static_cast<int>(image.width);
  result.height = static_cast<int>(image.height);
  for (std::size_t i = 0; i + 2 < buffer.size(); i += 3) {
    result.pixels.push_back({buffer[i], buffer[i + 1], buffer[i + 2]});
  }
  // The header chunk follows the 8-byte signature: length, "IHDR", width, height, depth, type.
  result.bitDepth = static_cast<std::uint8_t>(bytes[24]);
  result.colourType = static_cast<std::uint8_t>(bytes[25]);
  result.ok = true;
  return result;
}

inline ReadPng ReadPngFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return ReadPngBytes(bytes.str());
}

inline bool SameColour(const RgbColour& a, const RgbColour& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

}  // namespace lcnet
