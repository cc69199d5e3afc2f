#include "platform/graphics/kitty_presenter.h"

#include <algorithm>
#include <string_view>

#include "platform/graphics/pc_colours.h"
#include "platform/graphics/png_image.h"

namespace lcnet {
namespace {

constexpr std::uint32_t PictureId = 1;
constexpr std::size_t ChunkSize = 4096;

void AppendBase64(std::string_view data, std::string& out) {
  static constexpr char Digits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::size_t i = 0;
  for (; i + 3 <= data.size(); i += 3) {
    const unsigned v = static_cast<unsigned char>(data[i]) << 16 |
                       static_cast<unsigned char>(data[i + 1]) << 8 |
                       static_cast<unsigned char>(data[i + 2]);
    out += Digits[v >> 18 & 63];
    out += Digits[v >> 12 & 63];
    out += Digits[v >> 6 & 63];
    out += Digits[v & 63];
  }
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

// Cursor to the cell (columns and rows from 0).
void AppendCursor(int column, int row, std::string& out) {
  out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
}

// Responses are switched off (q=2): the terminal must not answer into the key input.
std::string DeleteImage(std::uint32_t id) {
  return "\x1b_Ga=d,d=I,i=" + std::to_string(id) + ",q=2\x1b\\";
}

constexpr char DeleteAll[] = "\x1b_Ga=d,d=A,q=2\x1b\\";

}  // namespace

std::string KittyPresenter::ShowAll(const RasterView& view, const TerminalSize& size) {
  cell_ = CellPixels(size);
  shown_.ShowAll(view, size, CellGridPixels(size));
  patches_.clear();
  nextId_ = PictureId + 1;
  std::string out = DeleteAll;
  out += "\x1b[H\x1b[2J";
  AppendImage(RasterRect{0, 0, shown_.Width() / cell_.width - 1, shown_.Height() / cell_.height - 1},
              PictureId, 1, out);
  return out;
}

std::string KittyPresenter::ShowChange(const RasterView& view, const RasterRect& changed,
                                       const TerminalSize& size) {
  if (!shown_.Shows(view, size)) return ShowAll(view, size);
  // Each run of neighbouring cell rows in which pixels differ becomes one image of the cells
  // that differ: a read-out on the top line and a marker far below it are two small images,
  // not one tall one.
  std::string out;
  RasterRect run;
  for (const ShownPicture::RowChange& row : shown_.Update(view, changed)) {
    const RasterRect cells{row.left / cell_.width, row.y / cell_.height, row.right / cell_.width,
                           row.y / cell_.height};
    if (!run.Empty() && cells.top > run.bottom + 1) {
      AppendPatch(run, out);
      run = RasterRect{};
    }
    run = Union(run, cells);
  }
  if (!run.Empty()) AppendPatch(run, out);
  return out;
}

std::string KittyPresenter::Clear(const TerminalSize&) {
  shown_.Forget();
  patches_.clear();
  std::string out = DeleteAll;
  out += "\x1b[H\x1b[2J";
  return out;
}

void KittyPresenter::AppendPatch(RasterRect cells, std::string& out) {
  if (static_cast<int>(patches_.size()) >= MaxPatches) {
    // One image over all the changed places instead of many.
    for (const Patch& patch : patches_) cells = Union(cells, patch.cells);
  }
  const std::uint32_t id = nextId_++;
  AppendImage(cells, id, id, out);
  std::erase_if(patches_, [&](const Patch& patch) {
    if (!Inside(patch.cells, cells)) return false;
    out += DeleteImage(patch.id);
    return true;
  });
  patches_.push_back(Patch{id, cells});
}

void KittyPresenter::AppendImage(const RasterRect& cells, std::uint32_t id, std::uint32_t z,
                                 std::string& out) {
  const int left = cells.left * cell_.width, top = cells.top * cell_.height;
  const int width = (cells.right - cells.left + 1) * cell_.width;
  const int height = (cells.bottom - cells.top + 1) * cell_.height;
  crop_.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = shown_.Row(top + y) + left;
    std::copy(row, row + width, crop_.begin() + static_cast<std::ptrdiff_t>(y) * width);
  }
  // Speed matters more than the last byte: zlib's fastest level.
  std::string encoded;
  AppendBase64(EncodeIndexedPng(width, height, crop_, PcPalette, 1), encoded);
  AppendCursor(cells.left, cells.top, out);
  // Placed over exactly its cells, the cursor left where it is (C=1) so that nothing scrolls.
  const std::string keys = "a=T,f=100,i=" + std::to_string(id) + ",c=" +
                           std::to_string(cells.right - cells.left + 1) + ",r=" +
                           std::to_string(cells.bottom - cells.top + 1) + ",C=1,z=" +
                           std::to_string(z) + ",q=2";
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
