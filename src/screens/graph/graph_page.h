// The printed page of a graph: the printers a graph can be printed on, and the page composed
// through the printer-graphics kit at the printer's resolution from the graph as the screen
// holds it (settings, points, plot size), without any screen. The F6 printout shows its
// progress and offers Esc through the hooks; the batch commands compose it without them.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "model/curve_envelope.h"
#include "model/curve_points.h"
#include "model/graph_settings.h"
#include "platform/key_code.h"
#include "platform/printer/printer_graphics.h"

namespace lcnet {

// A printer of the selection box: its key (Enter for the generic printer), the line of the
// menu, the line shown once it is chosen, and the kit's printer and mode codes.
struct GraphPrinter {
  KeyCode key;
  std::string_view menuLine;
  std::string_view chosenLine;
  int code;
  int mode;
};

inline constexpr std::array<GraphPrinter, 12> GraphPrinters{{
    {Key::Enter, "  Press Enter for Generic Epson NLQ Type ", "  Epson Generic NLQ type", 0, 11},
    {'M', "  Press M for Epson MX", "  Epson MX type", 1, 11},
    {'R', "  Press R for Epson RX", "  Epson RX type", 2, 11},
    {'F', "  Press F for Epson FX", "  Epson FX type", 3, 11},
    {'E', "  Press E for Epson EX", "  Epson EX type", 4, 11},
    {'L', "  Press L for Epson LX", "  Epson LX type", 5, 11},
    {'Q', "  Press Q for Epson LQ", "  Epson LQ type", 6, 14},
    {'P', "  Press P for IBM ProPrinter", "  IBM ProPrinter", 7, 11},
    {'W', "  Press W for IBM QuietWriter", "  IBM QuietWriter", 8, 13},
    {'N', "  Press N for NEC 24 pin printers", "  NEC 24 pin Printer", 9, 14},
    {'T', "  Press T for Toshiba 24 pin printers", "  Toshiba 24 pin Printer", 10, 16},
    {'J', "  Press J for HP LaserJet or DeskJet", "  HP LaserJet or DeskJet", 100, 15},
}};

// The printer of a key (letters in upper case), or nullptr.
const GraphPrinter* FindGraphPrinter(KeyCode key);

// The page is 8 by 6 inches.
constexpr double GraphPageWidthInches = 8.0, GraphPageHeightInches = 6.0;

// The name of the graph in the page title, and the unit of the page's values (empty for the
// VSWR).
std::string_view GraphTitleName(GraphFunction function);
std::string_view GraphPageUnit(GraphFunction function, bool useRadians);

// The graph as the screen holds it.
struct GraphPageInput {
  const PointTable* points = nullptr;  // columns 1..width
  GraphSettings settings;
  int width = 620;      // of the plot area, in screen pixels
  int height = 468;
  int baseline = 414;   // the X axis before any axis shift
  bool useRadians = false;
  std::string fileName;  // of the ladder
  std::string dateText;  // as the clock showed it
  int characterHeight = 8;  // of the screen font: the radius of the marker's large circle
  // The tolerance envelope, drawn when it belongs to the graph; none without it.
  const CurveEnvelope* envelope = nullptr;
};

// The page shows the envelope in one colour with the curve: as a hatching of lines from its
// least to its greatest value at every this many screen columns, behind the curve.
constexpr int EnvelopeHatchStep = 3;

// What the printout sees of the composition: each stage's text as it begins, and the abort
// check asked between steps and after every point of the curve (true stops the page).
struct PageProgress {
  std::function<void(std::string_view)> stage;
  std::function<bool()> abort;
};

// Opens the kit's page for the printer (portrait, 8 x 6 inches, the font from fontDirectory
// or the kit's other places) and returns the kit's result: 0, or the error code.
int OpenGraphPage(PrinterGraphics& kit, const GraphPrinter& printer, const std::string& fontDirectory);

// Draws the graph on the open page: title, bottom line, scale label, frame, axis, curve,
// grid, the offset and pulse labels and the marker. False when the abort check stopped it.
// The input's settings are not changed.
bool DrawGraphPage(PrinterGraphics& kit, const GraphPageInput& input, const PageProgress& progress = {});

}  // namespace lcnet
