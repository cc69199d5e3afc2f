// Shows the raster through the kitty graphics protocol: the picture, scaled to the window's
// pixels (stretched to fill it) without losing a line, is sent as a PNG with the 16 PC colours
// as palette, base64 in chunks of 4096, and placed over every cell from the top-left one. A
// change sends a small image of the cells it touched, placed above the others; images that a
// later one covers are deleted, and many small ones are merged into one, so that the
// terminal never keeps more than a few dozen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics_presenter.h"
#include "platform/raster_scaling.h"

namespace lcnet {

// The picture as a PNG file: 4-bit colour indexes with the PC palette.
std::string EncodePalettePng(const std::vector<std::uint8_t>& pixels, int width, int height);

class KittyPresenter : public GraphicsPresenter {
 public:
  // The most change images kept on the terminal before they are merged into one.
  static constexpr int MaxPatches = 48;

  GraphicsKind Kind() const override { return GraphicsKind::Kitty; }
  std::string PresentAll(const Raster& raster, const TerminalSize& size) override {
    return PresentAll(RasterPicture::Of(raster), size);
  }
  std::string PresentChange(const Raster& raster, const RasterRect& changed,
                            const TerminalSize& size) override {
    return PresentChange(RasterPicture::Of(raster), changed, size);
  }
  std::string Clear(const TerminalSize& size) override;

  std::string PresentAll(const RasterPicture& picture, const TerminalSize& size);
  std::string PresentChange(const RasterPicture& picture, const RasterRect& changed,
                            const TerminalSize& size);

 private:
  // A change image: its id and the cells it covers (columns and rows from 0).
  struct Patch {
    std::uint32_t id;
    RasterRect cells;
  };
  // Sends the scaled picture over the cells, as image `id` at depth `z`.
  void AppendImage(const RasterPicture& picture, const RasterRect& cells, std::uint32_t id,
                   std::uint32_t z, std::string& out);

  bool shown_ = false;
  TerminalSize shownSize_;
  int shownWidth_ = 0, shownHeight_ = 0;
  PixelSize cell_;
  RasterScaling scaling_{1, 1, 1, 1};
  std::vector<std::uint8_t> scaled_;
  std::vector<Patch> patches_;
  std::uint32_t nextId_ = 2;
};

}  // namespace lcnet
