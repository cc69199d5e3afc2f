/*
 * Shows a raster as PNG images sent through kitty's terminal graphics escapes. A full present
 * clears the terminal, places one image over the whole window and records the scaling, cell size
 * and window that later changes are measured against. A change is rounded out to whole cells,
 * scaled, encoded and laid as a patch above what is already shown, and patches it covers
 * completely are deleted. When nothing is shown yet, or the window or picture size differs, a
 * change becomes a full present.
 */
#include "platform/kitty_presenter.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <string_view>

#include "platform/pc_colours.h"

namespace lcnet {
namespace {

// Patches count up from the next id, so none of them replaces the whole picture.
constexpr std::uint32_t PictureId = 1;
// A multiple of 4, so that no base64 group is split between two chunks, as the protocol requires.
constexpr std::size_t ChunkSize = 4096;

void AppendBase64(std::string_view data, std::string& out) {
  static constexpr char Digits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::size_t i = 0;
  for (; i + 3 <= data.size(); i += 3) {
    // Without the casts to unsigned char, a byte from 0x80 up could be sign-extended and overwrite
    // the bits of its neighbours.
    const unsigned v = static_cast<unsigned char>(data[i]) << 16 |
                       static_cast<unsigned char>(data[i + 1]) << 8 |
                       static_cast<unsigned char>(data[i + 2]);
    out += Digits[v >> 18 & 63];
    out += Digits[v >> 12 & 63];
    out += Digits[v >> 6 & 63];
    out += Digits[v & 63];
  }
  // One or two bytes are left over: "M" becomes "TQ==" and "Ma" becomes "TWE=".
  if (i < data.size()) {
    const bool two = i + 1 < data.size();
    const unsigned v = static_cast<unsigned char>(data[i]) << 16 |
                       (two ? static_cast<unsigned char>(data[i + 1]) << 8 : 0u);
    out += Digits[v >> 18 & 63];
    out += Digits[v >> 12 & 63];
    out += two ? Digits[v >> 6 & 63] : '=';
    out += '=';
  }
}

void WriteToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Given a null flush function, libpng would use its own, which takes the io pointer for a FILE*,
// but here it is a string.
void FlushNothing(png_structp) {}

// Cursor to the cell (columns and rows from 0).
void AppendCursor(int column, int row, std::string& out) {
  out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
}

// Responses are switched off (q=2): the terminal must not answer into the key input.
std::string DeleteImage(std::uint32_t id) {
  return "\x1b_Ga=d,d=I,i=" + std::to_string(id) + ",q=2\x1b\\";
}

constexpr char DeleteAll[] = "\x1b_Ga=d,d=A,q=2\x1b\\";

// Edges are inclusive, so a rectangle contains an equal one and a patch on the same cells replaces
// the older.
bool Contains(const RasterRect& outer, const RasterRect& inner) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

RasterRect Union(const RasterRect& a, const RasterRect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// The pixel size counts too, because the cell size behind the scaling is worked out from the whole
// TerminalSize.
bool SameWindow(const TerminalSize& a, const TerminalSize& b) {
  return a.columns == b.columns && a.rows == b.rows && a.pixelWidth == b.pixelWidth &&
         a.pixelHeight == b.pixelHeight;
}

}  // namespace

// Gives an empty string for a size that is not positive, for too few pixels, or when libpng fails.
std::string EncodePalettePng(const std::vector<std::uint8_t>& pixels, int width, int height) {
  std::string file;
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height) {
    return file;
  }
  // Two pixels share a byte and an odd width rounds up: 5 pixels take 3 bytes.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) + 1) / 2;
  std::vector<png_byte> packed(rowBytes * static_cast<std::size_t>(height));
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    png_bytep row = packed.data() + rowBytes * static_cast<std::size_t>(y);
    rows[static_cast<std::size_t>(y)] = row;
    const std::uint8_t* source = pixels.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      // The left pixel of a pair goes in the high half, so colours 9 and 4 give 0x94. The OR
      // relies on the vector starting out zeroed.
      row[x / 2] |= static_cast<png_byte>((source[x] & 15u) << (x % 2 == 0 ? 4 : 0));
    }
  }
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    palette[i] = {PcPalette[static_cast<std::size_t>(i)].red, PcPalette[static_cast<std::size_t>(i)].green,
                  PcPalette[static_cast<std::size_t>(i)].blue};
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return file;
  png_infop info = png_create_info_struct(png);
  // A libpng error jumps back here and the partial file is dropped. The vectors are built before
  // this point, so the jump skips none of their destructors.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    file.clear();
    return file;
  }
  png_set_write_fn(png, &file, WriteToString, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, 16);
  // Palette pictures of lines compress best unfiltered; speed matters more than the last byte.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return file;
}

std::string KittyPresenter::PresentAll(const RasterPicture& picture, const TerminalSize& size) {
  const int columns = std::max(size.columns, 1);
  const int rows = std::max(size.rows, 1);
  cell_ = CellPixels(size);
  // The target is a whole number of cells each way, so every cell's edge falls on a pixel edge.
  scaling_ = RasterScaling(picture.width, picture.height, columns * cell_.width, rows * cell_.height);
  patches_.clear();
  nextId_ = PictureId + 1;
  std::string out = DeleteAll;
  out += "\x1b[H\x1b[2J";
  AppendImage(picture, RasterRect{0, 0, columns - 1, rows - 1}, PictureId, 1, out);
  shown_ = true;
  shownSize_ = size;
  shownWidth_ = picture.width;
  shownHeight_ = picture.height;
  return out;
}

std::string KittyPresenter::PresentChange(const RasterPicture& picture, const RasterRect& changed,
                                          const TerminalSize& size) {
  if (!shown_ || !SameWindow(size, shownSize_) || picture.width != shownWidth_ ||
      picture.height != shownHeight_) {
    return PresentAll(picture, size);
  }
  const RasterRect target = scaling_.TargetOf(changed);
  if (target.Empty()) return std::string();
  // Rounds outwards to whole cells: with cells 8 pixels wide, pixels 10 to 20 give columns 1 to 2.
  RasterRect cells{target.left / cell_.width, target.top / cell_.height,
                   target.right / cell_.width, target.bottom / cell_.height};
  std::string out;
  // The union contains every older patch, so the erase below removes them all and one patch
  // remains.
  if (static_cast<int>(patches_.size()) >= MaxPatches) {
    // One image over all the changed places instead of many.
    for (const Patch& patch : patches_) cells = Union(cells, patch.cells);
  }
  // The rising id is also the z-index, which puts the newest patch on top.
  const std::uint32_t id = nextId_++;
  AppendImage(picture, cells, id, id, out);
  // Deletions follow the new image in the bytes, so the old patch goes only once its cells are
  // covered. Patches overlapped in part stay underneath.
  std::erase_if(patches_, [&](const Patch& patch) {
    if (!Contains(cells, patch.cells)) return false;
    out += DeleteImage(patch.id);
    return true;
  });
  // Added after the erase, since the new patch would otherwise match its own cells and be deleted.
  patches_.push_back(Patch{id, cells});
  return out;
}

std::string KittyPresenter::Clear(const TerminalSize&) {
  // Makes the next change a full present, as its patches would have no picture beneath them.
  shown_ = false;
  patches_.clear();
  std::string out = DeleteAll;
  out += "\x1b[H\x1b[2J";
  return out;
}

void KittyPresenter::AppendImage(const RasterPicture& picture, const RasterRect& cells,
                                 std::uint32_t id, std::uint32_t z, std::string& out) {
  // Both ends are inclusive: columns 1 to 2 of 8 pixels are pixels 8 to 23.
  const RasterRect pixels{cells.left * cell_.width, cells.top * cell_.height,
                          (cells.right + 1) * cell_.width - 1, (cells.bottom + 1) * cell_.height - 1};
  scaling_.Scale(picture, pixels, scaled_);
  std::string encoded;
  AppendBase64(EncodePalettePng(scaled_, pixels.right - pixels.left + 1, pixels.bottom - pixels.top + 1),
               encoded);
  AppendCursor(cells.left, cells.top, out);
  // Placed over exactly its cells, the cursor left where it is (C=1) so that nothing scrolls.
  const std::string keys = "a=T,f=100,i=" + std::to_string(id) + ",c=" +
                           std::to_string(cells.right - cells.left + 1) + ",r=" +
                           std::to_string(cells.bottom - cells.top + 1) + ",C=1,z=" +
                           std::to_string(z) + ",q=2";
  // Only the first chunk carries the placement keys, and m=1 announces that another follows. 10000
  // characters go out as 4096, 4096 and 1808.
  std::size_t at = 0;
  do {
    const std::size_t length = std::min(ChunkSize, encoded.size() - at);
    const bool more = at + length < encoded.size();
    out += "\x1b_G";
    out += at == 0 ? keys + "," : std::string("q=2,");
    out += more ? "m=1;" : "m=0;";
    out.append(encoded, at, length);
    out += "\x1b\\";
    at += length;
  } while (at < encoded.size());
}

}  // namespace lcnet
