// How the PC's attribute bytes look on a terminal: the 16 PC colours as terminal colours
// (bright foregrounds as colours 8..15 where the terminal has 16, else bold), blink as blink,
// and on a monochrome screen the monochrome adapter's reverse, intense and underline.
#pragma once

#include <cstdint>

namespace lcnet {

enum class ColourDepth { Monochrome, EightColours, SixteenColours };

// One attribute byte as the terminal shows it. `pair` is the colour pair that holds the
// terminal colours (0 on a monochrome screen).
struct TerminalLook {
  short pair = 0;
  short foreground = 7, background = 0;  // terminal colour numbers
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
};

TerminalLook LookOfAttribute(std::uint8_t attribute, ColourDepth depth);

// The colour pair of a terminal foreground and background colour at the given depth (pair 0
// is the PC's normal text, light grey on black).
short ColourPairOf(int foreground, int background, ColourDepth depth);

// Starts colour on the current curses screen and defines every pair LookOfAttribute uses;
// gives the depth in use: monochrome when asked or when the terminal has too few colours.
ColourDepth PrepareTerminalColours(bool forceMonochrome);

}  // namespace lcnet
