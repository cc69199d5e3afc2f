#include "ui/graph_device.h"

#include <cmath>
#include <memory>

#include "platform/console.h"
#include "ui/prompt_line.h"

namespace lcnet {

namespace {

// The screen raster of graph mode, cleared anew at every entry.
std::unique_ptr<Raster> ownScreen;
// The console that shows it, from EnterGraphMode to LeaveGraphMode.
Console* showing = nullptr;

}  // namespace

Raster& GraphScreen() {
  if (!ownScreen) ownScreen = std::make_unique<Raster>(GraphScreenWidth, GraphScreenHeight);
  return *ownScreen;
}

// The text screen needs no switching: the console keeps the cells in graph mode and draws
// them again when it ends. Nor are there display drivers to announce: the presenters that
// show the raster are part of the program, so announcing one cannot fail.
bool EnterGraphMode(GraphDevice& device, long double rin, long double rout) {
  // A fresh screen in the same place, so that a reference to the graph screen stays good.
  if (ownScreen) {
    *ownScreen = Raster(GraphScreenWidth, GraphScreenHeight);
  } else {
    ownScreen = std::make_unique<Raster>(GraphScreenWidth, GraphScreenHeight);
  }
  Console& console = TheConsole();
  if (!console.BeginGraphics(*ownScreen)) {
    ShowMessage(NoGraphicsMessage);
    return false;
  }
  device.shownByConsole = true;
  showing = &console;
  // A marker image that cannot be had ends the program like any lack of memory, but never
  // with graph mode left active.
  try {
    OpenGraphDevice(device, *ownScreen, rin, rout);
  } catch (...) {
    LeaveGraphMode(device);
    throw;
  }
  return true;
}

void OpenGraphDevice(GraphDevice& device, Raster& raster, long double rin, long double rout) {
  device.screen = &raster;
  device.drawColour = static_cast<std::int16_t>(raster.GetMaxColor());
  device.maxX = static_cast<std::int16_t>(raster.GetMaxX());
  device.maxY = static_cast<std::int16_t>(raster.GetMaxY());
  device.markerHalfHeight = static_cast<std::uint8_t>(device.maxY / 82);
  device.markerImageSize =
      static_cast<std::uint16_t>(raster.ImageSize(0, 0, 4, 2 * device.markerHalfHeight));
  device.markerImage.assign(device.markerImageSize, 0);
  // The logarithm of the single 10.0 and the quotient in extended precision, kept as a single.
  device.decibelFactor = static_cast<float>(20.0L / std::log(static_cast<long double>(10.0f)));
  device.attenReference = static_cast<float>(rin / rout + 1.0L);
  device.open = true;
}

void LeaveGraphMode(GraphDevice& device) {
  device.markerImage.clear();
  device.markerImage.shrink_to_fit();
  device.open = false;
  if (device.shownByConsole) {
    device.shownByConsole = false;
    if (showing != nullptr) showing->EndGraphics();
    showing = nullptr;
  }
}

void ResetGraphDevice() {
  // The console must not keep showing a screen that is about to go.
  if (showing != nullptr) showing->EndGraphics();
  showing = nullptr;
  ownScreen.reset();
}

}  // namespace lcnet
