#include "ui/graph_text_fields.h"

#include "ui/graph_device.h"
#include "ui/graph_layout.h"

namespace lcnet {

namespace {

// Clears the area, writes the text at (x, y) of it and selects the viewport in use before.
// An area that does not lie on the screen is refused as a viewport; then nothing is drawn,
// rather than the text and the clearing landing in the viewport in use.
void WriteInArea(const ViewPortType& area, int x, int y, std::string_view text) {
  Raster& raster = GraphScreen();
  const ViewPortType kept = raster.GetViewSettings();
  SelectArea(raster, area);
  if (!(raster.GetViewSettings() == area)) return;
  raster.ClearViewPort();
  raster.OutTextXY(x, y, text);
  SelectArea(raster, kept);
}

}  // namespace

void ShowGraphPrompt(std::string_view text) {
  WriteInArea(GraphAreasOf(GraphScreen()).promptLine, 1, 1, text);
}

namespace {

// The characters of text that fit wholly into width pixels: the clipping alone would leave the
// first column of the next character.
std::string_view WholeCharacters(std::string_view text, int width) {
  const Raster& raster = GraphScreen();
  while (!text.empty() && raster.TextWidth(text) > width) text.remove_suffix(1);
  return text;
}

}  // namespace

void ShowTopField(std::uint16_t x, std::string_view text) {
  const ViewPortType field = GraphAreasOf(GraphScreen()).TopField(x);
  WriteInArea(field, 0, 0, WholeCharacters(text, field.x2 - field.x1));
}

void ShowSideLabel(std::string_view text) {
  Raster& raster = GraphScreen();
  const ViewPortType area = GraphAreasOf(raster).sideLabel;
  const TextSettingsType kept = raster.GetTextSettings();
  raster.SetTextStyle(DefaultFont, VertDir, 1);
  raster.SetTextJustify(CenterText, CenterText);
  WriteInArea(area, 4, (raster.GetMaxY() - 9) / 2, text);
  raster.SetTextJustify(kept.horiz, kept.vert);
  raster.SetTextStyle(kept.font, kept.direction, kept.charSize);
}

}  // namespace lcnet
