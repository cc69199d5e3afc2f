// One graph session: everything that belongs to the graph being shown, owned by the graph
// key loop (or by a batch command that draws a graph without a terminal) and handed down by
// reference to every graph screen. What persists across graphs, the settings record kept
// across graph visits and the frequency unit shared with the response table, the session only
// borrows. A new piece of the graph is a new member with its start value here.
#pragma once

#include <cstdint>
#include <optional>

#include "model/curve_envelope.h"
#include "model/curve_points.h"
#include "model/graph_settings.h"
#include "model/spectrum_fill.h"
#include "ui/graph_device.h"
#include "ui/graph_layout.h"

namespace lcnet {

class Console;

struct GraphSession {
  // `console` shows the graph and gives its keys; without one (nullptr) nothing is presented
  // and no key stops a computation.
  GraphSession(GraphSettings& settingsInUse, bool& radians, Console* shownOn)
      : settings(settingsInUse), useRadians(radians), console(shownOn) {}
  GraphSession(const GraphSession&) = delete;
  GraphSession& operator=(const GraphSession&) = delete;

  Raster& Screen() const { return *device.screen; }

  // Borrowed: they outlive the session.
  GraphSettings& settings;  // the record the graph shows
  bool& useRadians;         // frequencies in rad/s, else hertz
  Console* console;

  // What one graph computes and draws.
  GraphDevice device;                // the screen and its constants
  PlotGeometry plot;                 // filled by SetUpGraphScreen
  PointTable points{};               // the curve of the graph, one point a plot column
  TransientSpectra spectra;          // of a transient graph
  bool transientMode = false;        // the graphs show a transient response
  bool fineDefinition = false;       // a transient curve computes every second column
  bool highDefinitionPass = false;   // the next computation completes a coarse curve to the fine one
  bool recomputePending = false;     // the stored points do not belong to the settings
  CurveEnvelope envelope;            // the tolerance envelope of a frequency curve (F4)
  std::optional<std::int64_t> lastPresentMs;  // by PresentGraphProgress; none before the first
  double printBoxLineStep = 0;       // of the printer boxes, set by SelectPrinter
};

// Shows the graph screen as drawn so far when 50 ms or more have passed on the console's clock
// since it was last shown (always when `now`), so that a long computation can be watched as it
// grows; such a progress present goes at the console's pace, which may hold it. Nothing
// without a console.
void PresentGraphProgress(GraphSession& session, bool now = false);

// A key waiting on the session's console was Esc (the key is read); never without a console.
bool GraphEscPressed(const GraphSession& session);

}  // namespace lcnet
