// Shows the raster through the kitty graphics protocol: the picture, scaled to the window's
// pixels (stretched to fill it) without losing a line, is sent as a PNG with the 16 PC colours
// as palette, base64 in chunks of 4096, and placed over every cell from the top-left one.
// The presenter keeps the scaled picture the terminal shows; a change sends, for each run of
// cell rows in which pixels differ, an image of just the differing cells, placed above the
// others. Images that a later one covers are deleted, and many small ones are merged into
// one, so that the terminal never keeps more than a few dozen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/graphics_presenter.h"
#include "platform/graphics/raster_scaling.h"
#include "platform/graphics/shown_picture.h"

namespace lcnet {

class KittyPresenter : public RasterViewPresenter {
 public:
  // The most change images kept on the terminal before they are merged into one.
  static constexpr int MaxPatches = 48;

  GraphicsKind Kind() const override { return GraphicsKind::Kitty; }
  std::string ShowAll(const RasterView& view, const TerminalSize& size) override;
  std::string ShowChange(const RasterView& view, const RasterRect& changed,
                         const TerminalSize& size) override;
  std::string Clear(const TerminalSize& size) override;

 private:
  // A change image: its id and the cells it covers (columns and rows from 0).
  struct Patch {
    std::uint32_t id;
    RasterRect cells;
  };
  // Sends the cells of the shown picture as a change image above the others.
  void AppendPatch(RasterRect cells, std::string& out);
  // Sends the shown picture's pixels of the cells as image `id` at depth `z`, placed on them.
  void AppendImage(const RasterRect& cells, std::uint32_t id, std::uint32_t z, std::string& out);

  ShownPicture shown_;
  PixelSize cell_;
  std::vector<std::uint8_t> crop_;  // the pixels of one image
  std::vector<Patch> patches_;
  std::uint32_t nextId_ = 2;
};

}  // namespace lcnet
