// Shows the raster as text on a terminal without pixel graphics: every cell of the window is a
// braille character whose 2 x 4 dots stand for the pixels under it (a dot is lit when any of
// its pixels is lit, so no line is lost), in the brightest colour among them, on black. Every
// text drawn on the raster is written as real characters from the cell where it begins (a
// vertical text one character a row, upwards, centred where it is drawn, clear of the first
// and last rows and shortened by its first words where they are too few), so that it can be
// read and copied. The pixels of the texts' character cells in the text's colour give no dots,
// so a label is its characters and not a smudge of dots beside them; the cells of the blanks
// before and after a text's letters keep the dots of what lies under them. A text that the scaling puts
// on cells an earlier text has taken moves to the nearest free row (a vertical one to the
// nearest free column); where there is none, it fills only the cells left free. A text that
// would run out of the window is moved back into it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/graphics_presenter.h"
#include "platform/graphics/raster_scaling.h"

namespace lcnet {

class TextPresenter : public RasterViewPresenter {
 public:
  GraphicsKind Kind() const override { return GraphicsKind::Text; }
  std::string ShowAll(const RasterView& view, const TerminalSize& size) override;
  std::string ShowChange(const RasterView& view, const RasterRect& changed,
                         const TerminalSize& size) override;
  std::string Clear(const TerminalSize& size) override;

  // The picture as the window's cells, without sending anything: for a console that draws
  // the cells itself, and for the tests.
  const TextCellGrid& Compose(const Raster& raster, const TerminalSize& size) {
    return Compose(RasterView::Of(raster), size);
  }
  const TextCellGrid& Compose(const RasterView& picture, const TerminalSize& size);

 private:
  void ComputeDots(const RasterView& picture);
  void WriteTexts(const RasterView& picture);
  // The cells of wanted_ that differ from shown_ (every cell when `all`), as terminal bytes.
  std::string SendCells(bool all);

  bool shown_ = false;
  RasterScaling scaling_{1, 1, 1, 1};  // the raster onto the dots, 2 x 4 a cell
  std::vector<std::uint8_t> unlettered_;  // the raster without the texts' pixels
  std::vector<std::uint8_t> dots_;
  std::vector<bool> taken_;  // the cells a text has been written to
  TextCellGrid wanted_, shownCells_;
};

// The cells as one line of UTF-8 text a row (a space where nothing is lit), for comparing
// with a text file.
std::string TextCellLines(const TextCellGrid& grid);

}  // namespace lcnet
