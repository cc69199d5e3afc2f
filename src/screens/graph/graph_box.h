// A box drawn over the graph screen for a moment (a menu, a progress notice, a message on the
// prompt line): the screen under it is saved first and put back whole when the box goes, its
// pixels and its texts, a text that the box edge cuts included, with the viewport, colour,
// line style and text settings as they were.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/raster.h"

namespace lcnet {

class SavedGraphArea {
 public:
  // `area` in screen coordinates.
  SavedGraphArea(Raster& screen, const RasterRect& area);
  SavedGraphArea(const SavedGraphArea&) = delete;
  SavedGraphArea& operator=(const SavedGraphArea&) = delete;
  // Once; the area stays as drawn until then (a box left by an exception shows where it
  // stopped).
  void PutBack();

 private:
  // A text that the area covers only in part: the raster forgets a text as soon as anything
  // is drawn over one of its cells, and the image of the area holds only the texts wholly
  // inside it, so such a text is saved with its own cells to come back as a text.
  struct CutText {
    RasterRect cells;
    std::vector<std::uint8_t> image;
  };

  Raster& screen_;
  RasterRect area_;
  std::vector<std::uint8_t> image_;
  std::vector<CutText> cutTexts_;
  ViewPortType viewPort_;
  int colour_;
  LineSettingsType line_;
  TextSettingsType text_;
  bool pending_ = true;
};

}  // namespace lcnet
