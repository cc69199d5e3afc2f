// F6 on a graph screen: the printer selection box over the graph, then the page composed at
// the printer's resolution and sent through the printer channel while a small progress box
// shows the stage and offers Esc. Both boxes put the graph screen back whole.
#pragma once

#include <string>
#include <string_view>

#include "model/curve_points.h"
#include "model/graph_settings.h"
#include "platform/key_code.h"
#include "platform/printer/printer_graphics.h"
#include "screens/graph/graph_page.h"
#include "screens/graph/graph_session.h"

namespace lcnet {

inline constexpr std::string_view SelectPrinterTitle = "  Select Printer           - Esc to Exit ";
inline constexpr std::string_view SelectPrinterRule = "  -------------------------------------- ";
inline constexpr std::string_view SelectedPrinterTitle = "  Selected Printer  ";
inline constexpr std::string_view SelectedPrinterRule = "  ------------------------------ ";
inline constexpr std::string_view PressEnterWhenReady = "  Press Enter when Printer Ready ";
inline constexpr std::string_view EscToExit = "                   - Esc to Exit";
inline constexpr std::string_view PrinterNotReady = "  Printer not ready!  - Press Esc ";
inline constexpr std::string_view PressEscToAbort = " Press Esc to abort";
inline constexpr std::string_view PrinterGraphicsError = "PrinterGraphics Error";

// The printer chosen for a plot area of width x height pixels: Enter (the generic printer) or
// a letter of the printer table, or Esc when the user left or the printer is not ready.
KeyCode SelectPrinter(GraphSession& session, int width, int height);

// Prints the graph on the printer of the key. The settings are not changed; drawColour is
// taken for the screen's drawing colour. On a kit error "PrinterGraphics Error" and the kit's
// text wait for Esc on the prompt line.
void PrintGraph(GraphSession& session, const PointTable& points, const GraphSettings& settings, int width,
                int height, int baseline, int drawColour, KeyCode printer);

// F6 of the graph key loop: SelectPrinter and, unless it gives Esc, PrintGraph for the graph
// on the screen (the session's points, settings, plot geometry and the device's colour).
void PrintGraphKey(GraphSession& session);

// The graph that the session holds (points, settings, plot geometry, frequency unit, the
// ladder's file name) as the page takes it, headed with the date text; the marker's large
// circle has the radius characterHeight.
GraphPageInput ShownGraphPageInput(const GraphSession& session, std::string dateText, int characterHeight);

// The kit the graphs print through; its page stays open until the next print.
PrinterGraphics& ThePrinterGraphics();

// The kit's page closed, as at program start.
void ResetGraphPrintout();

}  // namespace lcnet
