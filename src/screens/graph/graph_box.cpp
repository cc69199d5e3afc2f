/*
 * Copies a rectangle of the screen with the drawing settings, and later restores both. The
 * constructor does all the saving, so it has to run before the box is drawn; the first PutBack
 * restores, and later calls do nothing.
 */
#include "screens/graph/graph_box.h"

namespace lcnet {

namespace {

bool Overlap(const RasterRect& a, const RasterRect& b) {
  // The edges belong to the rectangles, so two that share just one column, right 10 and left 10,
  // do overlap.
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool Within(const RasterRect& inner, const RasterRect& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

void SelectWholeScreen(Raster& screen) {
  screen.SetViewPort(0, 0, screen.GetMaxX(), screen.GetMaxY(), true);
}

}  // namespace

SavedGraphArea::SavedGraphArea(Raster& screen, const RasterRect& area)
    : screen_(screen),
      area_(area),
      viewPort_(screen.GetViewSettings()),
      colour_(screen.GetColor()),
      line_(screen.GetLineSettings()),
      text_(screen.GetTextSettings()) {
  SelectWholeScreen(screen_);
  for (const DrawnText& text : screen_.Texts()) {
    const RasterRect cells = TextCells(text);
    // Texts clear of the area are not disturbed, and those wholly inside come back with its image.
    if (!Overlap(cells, area_) || Within(cells, area_)) continue;
    CutText saved{cells, {}};
    screen_.GetImage(cells.left, cells.top, cells.right, cells.bottom, saved.image);
    cutTexts_.push_back(std::move(saved));
  }
  screen_.GetImage(area_.left, area_.top, area_.right, area_.bottom, image_);
  screen_.SetViewPort(viewPort_.x1, viewPort_.y1, viewPort_.x2, viewPort_.y2, viewPort_.clip);
}

void SavedGraphArea::PutBack() {
  if (!pending_) return;
  pending_ = false;
  SelectWholeScreen(screen_);
  screen_.SetViewPort(area_.left, area_.top, area_.right, area_.bottom, true);
  // Cleared first, so that no text drawn on the box outlives it.
  screen_.ClearViewPort();
  // Coordinates count from the viewport, so 0, 0 is the corner of the area.
  screen_.PutImage(0, 0, image_, CopyPut);
  SelectWholeScreen(screen_);
  // Comes after the area, whose image would otherwise overwrite cells of these texts.
  for (const CutText& text : cutTexts_) screen_.PutImage(text.cells.left, text.cells.top, text.image, CopyPut);
  screen_.SetViewPort(viewPort_.x1, viewPort_.y1, viewPort_.x2, viewPort_.y2, viewPort_.clip);
  screen_.SetColor(colour_);
  screen_.SetLineStyle(line_.lineStyle, line_.pattern, line_.thickness);
  screen_.SetTextStyle(text_.font, text_.direction, text_.charSize);
  screen_.SetTextJustify(text_.horiz, text_.vert);
}

}  // namespace lcnet
