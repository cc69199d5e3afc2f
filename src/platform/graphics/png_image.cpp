/*
 * Turns colour indexes into a palette PNG held in a string. The raster and page encoders both end
 * in EncodeIndexedPng, which checks its input, chooses the bit depth, packs the rows and hands
 * pointers to them to WritePng. The packed bytes, row pointers and palette stay with
 * EncodeIndexedPng, so they outlive libpng's use of them. Refused input and libpng errors both
 * give an empty string.
 */
#include "platform/graphics/png_image.h"

#include <png.h>

#include <algorithm>
#include <new>
#include <vector>

namespace lcnet {

namespace {

// Called by libpng while it writes; an allocation failure is turned into libpng's own error
// so that no C++ exception travels through the C library.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  try {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    png_error(png, "out of memory");
  }
}

// Must exist although there is nothing to flush: given a null flush function, libpng falls back to
// its stdio one, which would take the std::string behind the io pointer for a FILE.
void FlushNothing(png_structp) {}

// PNG allows palette depths of 1, 2, 4 and 8 bits only, so 3 colours take 2 bits and 17 already
// take 8. The caller has limited the count to 256.
int BitDepthFor(std::size_t colours) {
  if (colours <= 2) return 1;
  if (colours <= 4) return 2;
  if (colours <= 16) return 4;
  return 8;
}

// The pixels packed at `depth` bits, the leftmost pixel in the most significant bits.
std::vector<png_byte> PackRows(int width, int height, std::span<const std::uint8_t> indexes,
                               int depth, std::size_t& rowBytes) {
  const int perByte = 8 / depth;
  // Rounded up because every PNG row starts on a new byte: 13 pixels at 2 bits, four to a byte,
  // take (13 + 3) / 4 = 4 bytes.
  rowBytes = (static_cast<std::size_t>(width) + perByte - 1) / perByte;
  std::vector<png_byte> packed(rowBytes * static_cast<std::size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    png_byte* row = packed.data() + rowBytes * static_cast<std::size_t>(y);
    const std::uint8_t* source = indexes.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      // At 2 bits, pixel 5 is the second in its byte: 8 - 2 * (1 + 1) = 4, so it fills bits 5 and
      // 4.
      const int shift = 8 - depth * (x % perByte + 1);
      // The OR relies on the buffer starting at zero and on each index fitting in `depth` bits,
      // which EncodeIndexedPng checks beforehand.
      row[x / perByte] |= static_cast<png_byte>(source[x] << shift);
    }
  }
  return packed;
}

// Runs libpng over the packed rows; kept apart so that nothing with a destructor lives in the
// frame that libpng's error handling jumps back into, besides what was made before setjmp.
bool WritePng(std::string& out, png_uint_32 width, png_uint_32 height, int depth,
              const std::vector<png_color>& palette, std::vector<png_bytep>& rows, int level) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // setjmp gives 0 at first; a later libpng error returns here with another value, so both kinds
  // of failure release the structs in one place.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, AppendBytes, FlushNothing);
  png_set_IHDR(png, info, width, height, depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  // Palette pictures compress best unfiltered.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, level);
  // libpng keeps only the pointers, so the rows must stay in place until png_write_png is done.
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string EncodeIndexedPng(int width, int height, std::span<const std::uint8_t> indexes,
                             std::span<const RgbColour> palette, int compressionLevel) {
  if (width <= 0 || height <= 0 || palette.empty() || palette.size() > 256) return {};
  if (indexes.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return {};
  // An index too large would spill into the pixel to its left: at 1 bit, index 2 sets the
  // neighbour's bit.
  if (std::any_of(indexes.begin(), indexes.end(),
                  [&](std::uint8_t index) { return index >= palette.size(); })) {
    return {};
  }
  const int depth = BitDepthFor(palette.size());
  std::size_t rowBytes = 0;
  std::vector<png_byte> packed = PackRows(width, height, indexes, depth, rowBytes);
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) rows[y] = packed.data() + rowBytes * static_cast<std::size_t>(y);
  std::vector<png_color> colours;
  for (const RgbColour& colour : palette) colours.push_back({colour.red, colour.green, colour.blue});
  std::string out;
  // `out` may hold part of a file after a failure, so it is not returned then.
  if (!WritePng(out, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), depth,
                colours, rows, std::clamp(compressionLevel, 1, 9))) {
    return {};
  }
  return out;
}

std::string EncodeRasterPng(const Raster& raster, int compressionLevel) {
  return EncodeIndexedPng(raster.Width(), raster.Height(), raster.Pixels(), PcPalette,
                          compressionLevel);
}

std::string EncodePagePng(const Raster& page) {
  static constexpr RgbColour Paper{255, 255, 255}, Ink{0, 0, 0};
  // The order matters: the dots below are indexes into it, 0 for paper and 1 for ink.
  static constexpr RgbColour Colours[] = {Paper, Ink};
  // Pixels are reduced to 0 or 1 first, as a colour such as 9 lies outside the two-colour palette
  // and would be refused.
  std::vector<std::uint8_t> dots(page.Pixels().size());
  std::transform(page.Pixels().begin(), page.Pixels().end(), dots.begin(),
                 [](std::uint8_t pixel) { return pixel != 0 ? 1 : 0; });
  return EncodeIndexedPng(page.Width(), page.Height(), dots, Colours);
}

}  // namespace lcnet
