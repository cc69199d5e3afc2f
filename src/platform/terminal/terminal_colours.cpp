#include "platform/terminal/terminal_colours.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif

#include <curses.h>

namespace lcnet {

namespace {

// The terminal colour number of each PC colour 0..7 (the PC has blue first, ANSI red).
constexpr short AnsiColour[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                 COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

int ShadesOf(ColourDepth depth) { return depth == ColourDepth::SixteenColours ? 16 : 8; }

}  // namespace

short ColourPairOf(int foreground, int background, ColourDepth depth) {
  // Pair 0 cannot be set freely: it is made light grey on black, the PC's normal text, and
  // the combination whose number it takes (black on black) gets number 7 instead.
  const int index = background * ShadesOf(depth) + foreground;
  return static_cast<short>(index == COLOR_WHITE ? 0 : index == 0 ? COLOR_WHITE : index);
}

TerminalLook LookOfAttribute(std::uint8_t attribute, ColourDepth depth) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  TerminalLook look;
  look.blink = (attribute & 0x80) != 0;
  if (depth == ColourDepth::Monochrome) {
    // As a monochrome adapter shows them: a lit background is reverse video, a bright
    // foreground is intense, blue on black is underlined.
    look.reverse = background != 0;
    look.bold = (foreground & 0x08) != 0;
    look.underline = background == 0 && (foreground & 0x07) == 1;
    return look;
  }
  const bool sixteen = depth == ColourDepth::SixteenColours;
  look.foreground = static_cast<short>(AnsiColour[foreground & 0x07] + (sixteen && (foreground & 0x08) ? 8 : 0));
  look.background = AnsiColour[background];
  look.bold = !sixteen && (foreground & 0x08) != 0;
  look.pair = ColourPairOf(look.foreground, look.background, depth);
  return look;
}

ColourDepth PrepareTerminalColours(bool forceMonochrome) {
  const bool colour = has_colors() && start_color() == OK && COLORS >= 8 && COLOR_PAIRS >= 64;
  if (forceMonochrome || !colour) return ColourDepth::Monochrome;
  const ColourDepth depth =
      COLORS >= 16 && COLOR_PAIRS >= 128 ? ColourDepth::SixteenColours : ColourDepth::EightColours;
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < ShadesOf(depth); ++foreground) {
      const short number = ColourPairOf(foreground, background, depth);
      if (number != 0) init_pair(number, static_cast<short>(foreground), static_cast<short>(background));
    }
  }
  return depth;
}

}  // namespace lcnet
