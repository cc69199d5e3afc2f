// The stroked font of the printed page, read from "DefFont.GLF" (made at build time from the
// Hershey simplex roman font by scripts/make_deffont.cpp), and the drawing of its texts as
// lines on a raster at any size, in both directions, with the dots' aspect taken into account.
//
// The file is text: the line "GLF 1", comment lines beginning with "#", the line
// "metrics TOP BASELINE BOTTOM" (font units, y growing downwards), one line a glyph
// "CODE LEFT RIGHT X,Y X,Y ; X,Y ..." (the advance is RIGHT - LEFT; ";" lifts the pen), and
// the last line "end COUNT" with the number of glyph lines.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/graphics/raster.h"

namespace lcnet {

constexpr const char* StrokeFontFileName = "DefFont.GLF";

struct StrokeGlyph {
  bool present = false;
  int left = 0, right = 0;
  std::vector<std::vector<std::pair<int, int>>> strokes;  // each a polyline of font units
};

struct StrokeFont {
  int top = 0, baseline = 0, bottom = 0;
  std::array<StrokeGlyph, 256> glyphs;
};

// The font of the file's text; nothing when it is not a whole, well-formed font file.
std::optional<StrokeFont> ParseStrokeFont(std::string_view text);

enum class FontLoad { Loaded, NotFound, Invalid };

// Looks for "DefFont.GLF" in each directory in turn and reads the first one found.
FontLoad LoadStrokeFont(const std::vector<std::string>& directories, StrokeFont& font);

// Where the font is looked for after the start directory: the directory of the running
// program, share/lcnet beside the program's bin directory, then the install location that
// the build was configured for.
std::vector<std::string> StrokeFontFallbackDirectories();

// How a text is laid out: `size` 1 makes the font unit a fortieth of a dot down the page;
// `aspect` is the dots per inch across over the dots per inch down, by which every distance
// across is stretched so that the letters keep their shape on paper.
struct StrokeTextStyle {
  int direction = HorizDir;  // HorizDir, or VertDir (upwards)
  int size = 1;
  int horiz = LeftText, vert = TopText;
  double aspect = 1.0;
};

// The length of the text along its direction and its height across it, in dots.
std::pair<double, double> StrokeTextExtent(const StrokeFont& font, const StrokeTextStyle& style,
                                           std::string_view text);

// Draws the text at (x, y) of the raster's viewport as one figure of lines in the raster's
// colour and write mode. Characters the font lacks are skipped by the width of a blank.
void DrawStrokeText(Raster& raster, const StrokeFont& font, const StrokeTextStyle& style, int x,
                    int y, std::string_view text);

}  // namespace lcnet
