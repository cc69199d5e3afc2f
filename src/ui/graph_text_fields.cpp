#include "ui/graph_text_fields.h"

#include "ui/graph_layout.h"

namespace lcnet {

namespace {

// Clears the area, writes the text at (x, y) of it and selects the viewport in use before.
// An area that does not lie on the screen is refused as a viewport; then nothing is drawn,
// rather than the text and the clearing landing in the viewport in use.
void WriteInArea(Raster& raster, const ViewPortType& area, int x, int y, std::string_view text) {
  const ViewPortType kept = raster.GetViewSettings();
  SelectArea(raster, area);
  if (!(raster.GetViewSettings() == area)) return;
  raster.ClearViewPort();
  raster.OutTextXY(x, y, text);
  SelectArea(raster, kept);
}

}  // namespace

void ShowGraphPrompt(Raster& screen, std::string_view text) {
  WriteInArea(screen, GraphAreasOf(screen).promptLine, 1, 1, text);
}

void ShowTopField(Raster& screen, std::uint16_t x, std::string_view text) {
  WriteInArea(screen, GraphAreasOf(screen).TopField(x), 0, 0, text);
}

void ShowSideLabel(Raster& raster, std::string_view text) {
  const ViewPortType area = GraphAreasOf(raster).sideLabel;
  const TextSettingsType kept = raster.GetTextSettings();
  raster.SetTextStyle(DefaultFont, VertDir, 1);
  raster.SetTextJustify(CenterText, CenterText);
  WriteInArea(raster, area, 4, (raster.GetMaxY() - 9) / 2, text);
  raster.SetTextJustify(kept.horiz, kept.vert);
  raster.SetTextStyle(kept.font, kept.direction, kept.charSize);
}

}  // namespace lcnet
