#include "ui/graph_device.h"

#include <cmath>
#include <memory>

#include "platform/console.h"
#include "ui/prompt_line.h"

namespace lcnet {

GraphDevice TheGraphDevice;

namespace {

// The screen raster of graph mode, cleared anew at every entry.
std::unique_ptr<Raster> ownScreen;
Raster* screen = nullptr;
bool open = false;
bool shownByConsole = false;

}  // namespace

Raster& GraphScreen() {
  if (screen == nullptr) {
    if (!ownScreen) ownScreen = std::make_unique<Raster>(GraphScreenWidth, GraphScreenHeight);
    screen = ownScreen.get();
  }
  return *screen;
}

bool GraphDeviceOpen() { return open; }

// The text screen needs no switching: the console keeps the cells in graph mode and draws
// them again when it ends. Nor are there display drivers to announce: the presenters that
// show the raster are part of the program, so announcing one cannot fail.
bool EnterGraphMode(long double rin, long double rout) {
  // A fresh screen in the same place, so that a reference to the graph screen stays good.
  if (ownScreen) {
    *ownScreen = Raster(GraphScreenWidth, GraphScreenHeight);
  } else {
    ownScreen = std::make_unique<Raster>(GraphScreenWidth, GraphScreenHeight);
  }
  if (!TheConsole().BeginGraphics(*ownScreen)) {
    ShowMessage(NoGraphicsMessage);
    return false;
  }
  shownByConsole = true;
  // A marker image that cannot be had ends the program like any lack of memory, but never
  // with graph mode left active.
  try {
    OpenGraphDevice(*ownScreen, rin, rout);
  } catch (...) {
    LeaveGraphMode();
    throw;
  }
  return true;
}

void OpenGraphDevice(Raster& raster, long double rin, long double rout) {
  screen = &raster;
  GraphDevice& device = TheGraphDevice;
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
  open = true;
}

void LeaveGraphMode() {
  TheGraphDevice.markerImage.clear();
  TheGraphDevice.markerImage.shrink_to_fit();
  open = false;
  // A raster of the caller's may be gone soon; only the own screen is kept for its picture.
  if (screen != ownScreen.get()) screen = nullptr;
  if (shownByConsole) {
    shownByConsole = false;
    TheConsole().EndGraphics();
  }
}

void ResetGraphDevice() {
  LeaveGraphMode();  // the console must not keep showing a screen that is about to go
  TheGraphDevice = GraphDevice{};
  open = false;
  shownByConsole = false;
  screen = nullptr;
  ownScreen.reset();
}

}  // namespace lcnet
