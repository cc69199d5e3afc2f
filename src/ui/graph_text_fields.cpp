#include "ui/graph_text_fields.h"

#include <cstdint>
#include <string>
#include <vector>

#include "ui/graph_device.h"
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

namespace {

// The graph under the prompt line, kept while a prompt covers it, and the prompt as drawn.
struct PromptCover {
  bool shown = false;
  std::string text;
  std::vector<std::uint8_t> underneath;
  std::vector<std::uint8_t> drawn;
};

PromptCover& Cover() {
  static PromptCover cover;
  return cover;
}

// The text that begins where the prompt does, as the raster keeps it (cut at the line's end).
const DrawnText* TextOnPromptLine(const Raster& raster, const ViewPortType& area) {
  for (const DrawnText& t : raster.Texts()) {
    if (t.x == area.x1 + 1 && t.y == area.y1 + 1 && t.direction == HorizDir) return &t;
  }
  return nullptr;
}

}  // namespace

// The prompt line lies over the plot's bottom rows: when a prompt is taken away, the graph it
// covered comes back. Where the graph was drawn anew under a prompt, the line is cleared, as
// what lies under the prompt's letters is not known.
void ShowGraphPrompt(Raster& raster, std::string_view text) {
  const ViewPortType area = GraphAreasOf(raster).promptLine;
  const ViewPortType kept = raster.GetViewSettings();
  SelectArea(raster, area);
  if (!(raster.GetViewSettings() == area)) return;
  const int right = area.x2 - area.x1, bottom = area.y2 - area.y1;
  PromptCover& cover = Cover();
  std::vector<std::uint8_t> now;
  raster.GetImage(0, 0, right, bottom, now);
  const bool untouched = cover.shown && now == cover.drawn;
  if (!untouched) {
    const DrawnText* shown = TextOnPromptLine(raster, area);
    if (cover.shown && shown != nullptr && shown->text == cover.text) raster.ClearViewPort();
    raster.GetImage(0, 0, right, bottom, cover.underneath);
  }
  if (text.empty()) {
    raster.PutImage(0, 0, cover.underneath, CopyPut);
    cover.shown = false;
  } else {
    raster.ClearViewPort();
    raster.OutTextXY(1, 1, text);
    raster.GetImage(0, 0, right, bottom, cover.drawn);
    const DrawnText* shown = TextOnPromptLine(raster, area);
    cover.text = shown != nullptr ? shown->text : std::string(text);
    cover.shown = true;
  }
  SelectArea(raster, kept);
}

namespace {

// The characters of text that fit wholly into width pixels: the clipping alone would leave the
// first column of the next character.
std::string_view WholeCharacters(const Raster& raster, std::string_view text, int width) {
  while (!text.empty() && raster.TextWidth(text) > width) text.remove_suffix(1);
  return text;
}

}  // namespace

int GraphPromptLength(const Raster& screen) {
  const GraphAreas areas = GraphAreasOf(screen);
  return (areas.promptLine.x2 - areas.promptLine.x1) / areas.textWidth;  // written from x 1
}

void ShowTopField(Raster& screen, std::uint16_t x, std::string_view text) {
  const ViewPortType field = GraphAreasOf(screen).TopField(x);
  WriteInArea(screen, field, 0, 0, WholeCharacters(screen, text, field.x2 - field.x1));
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
