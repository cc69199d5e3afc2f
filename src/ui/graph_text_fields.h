// The three text areas of the graph screen around the plot: the prompt line over the plot
// area's bottom rows, the fields of the top line and the vertical label in the left margin.
// Each clears its area, writes its text clipped to it and leaves the graph screen's viewport
// (and the text settings) as it found them.
#pragma once

#include <cstdint>
#include <string_view>

namespace lcnet {

class Raster;

// An empty text clears the prompt line.
void ShowGraphPrompt(Raster& screen, std::string_view text);
// The characters the prompt line shows whole.
int GraphPromptLength(const Raster& screen);
// The top-line field that begins at x; a text of more than 15 character widths is cut at the
// field's end.
void ShowTopField(Raster& screen, std::uint16_t x, std::string_view text);
// Written upwards, centred in the left margin.
void ShowSideLabel(Raster& screen, std::string_view text);

}  // namespace lcnet
