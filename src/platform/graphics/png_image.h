// Pictures as PNG bytes: any image of colour indexes with its palette, the graph screen's
// raster in the PC colours, and the printed page one pixel a dot, black on white. The kitty
// presenter sends such bytes; the batch graph command writes them to its output files.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/graphics/pc_colours.h"
#include "platform/graphics/raster.h"

namespace lcnet {

// An indexed PNG of width x height pixels, row by row, of the smallest bit depth that holds
// the palette (1 to 256 colours). `compressionLevel` is zlib's, 1 (fast) to 9 (small). Empty
// when the sizes do not match, an index lies outside the palette, or the encoder fails.
std::string EncodeIndexedPng(int width, int height, std::span<const std::uint8_t> indexes,
                             std::span<const RgbColour> palette, int compressionLevel = 6);

// The raster's pixels in the 16 PC colours.
std::string EncodeRasterPng(const Raster& raster, int compressionLevel = 6);

// A printed page: every pixel that is not colour 0 is a dot, black on white; a 1-bit picture.
std::string EncodePagePng(const Raster& page);

}  // namespace lcnet
