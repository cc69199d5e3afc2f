// The graph screen's device: the raster the graphs draw on while graph mode is active, and
// the constants every graph screen uses (the drawing colour, the marker size, the two
// attenuation constants). Graph mode is the console's: the raster is shown instead of the
// cells, which are kept and drawn again when it ends.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/graphics/raster.h"

namespace lcnet {

// The screen of one graph session and its constants; valid from a successful EnterGraphMode
// (or OpenGraphDevice) to LeaveGraphMode.
struct GraphDevice {
  Raster* screen = nullptr;           // the raster the graphs draw on
  bool open = false;                  // from EnterGraphMode or OpenGraphDevice to LeaveGraphMode
  bool shownByConsole = false;        // the console shows the screen (EnterGraphMode)
  std::int16_t maxX = 0, maxY = 0;
  std::int16_t drawColour = 0;        // every line, pixel, bar and text of the graphs
  std::uint8_t markerHalfHeight = 0;  // maxY div 82
  std::uint16_t markerImageSize = 0;  // a rectangle 0..4 wide, 0..2 x markerHalfHeight high
  std::vector<std::uint8_t> markerImage;  // the screen under the marker bar
  float decibelFactor = 0;                // 20 / ln 10
  float attenReference = 0;               // Rin / Rout + 1
};

// The graph screen mode: 640 x 480 pixels in 16 colours.
constexpr int GraphScreenWidth = 640, GraphScreenHeight = 480;

inline constexpr std::string_view NoGraphicsMessage = " Needs Graphics card for graph ";

// The raster that graph mode shows on the console, the screen of the last EnterGraphMode.
// After LeaveGraphMode it still holds the last picture until graph mode is entered again.
Raster& GraphScreen();

// Hands the console a new graph screen and computes the device for it from the ladder's
// source and load resistances. When the console cannot show graphics, shows
// NoGraphicsMessage (waiting for Esc) on the text screen, changes nothing and returns false.
bool EnterGraphMode(GraphDevice& device, long double rin, long double rout);
// The device for a raster that no console shows (a picture drawn without a terminal, or a
// graphics mode of another size): the same constants, the same drawing.
void OpenGraphDevice(GraphDevice& device, Raster& raster, long double rin, long double rout);
// Frees the marker image and ends the console's graph mode; the console then draws the whole
// text screen again. Does nothing when graph mode is not active, so it may run twice.
void LeaveGraphMode(GraphDevice& device);

// Leaves graph mode when it goes out of scope: the graphs' program-end handler. A program
// end inside the graphs is an exception unwinding through the graph screens, and it passes
// here before the console is given back.
class LeaveGraphModeOnExit {
 public:
  explicit LeaveGraphModeOnExit(GraphDevice& device) : device_(device) {}
  LeaveGraphModeOnExit(const LeaveGraphModeOnExit&) = delete;
  LeaveGraphModeOnExit& operator=(const LeaveGraphModeOnExit&) = delete;
  ~LeaveGraphModeOnExit() { LeaveGraphMode(device_); }

 private:
  GraphDevice& device_;
};

// No graph screen, and the console out of graph mode, as at program start.
void ResetGraphDevice();

}  // namespace lcnet
