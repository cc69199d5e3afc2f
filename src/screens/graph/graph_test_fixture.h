// The fixture of the graph screen tests: a scripted console, a fifth-order Butterworth low-pass
// of 1 kHz between 50-ohm terminations as the ladder, its sections built, a temporary current
// directory for the settings file, a graph session on the console, and helpers that read the
// graph screen by effect.
#pragma once

#include <numbers>
#include <string>
#include <string_view>

#include "model/analysis_test_support.h"
#include "model/graph_settings.h"
#include "model/ladder.h"
#include "model/ladder_analysis.h"
#include "platform/graphics/raster.h"
#include "screens/file_test_fixture.h"
#include "screens/graph/graph_session.h"
#include "ui/frequency_unit.h"
#include "ui/graph_device.h"
#include "ui/graph_layout.h"

namespace lcnet {

class GraphTest : public FileTest {
 protected:
  GraphTest() { UseButterworth(); }

  static void UseButterworth() {
    const std::string name = "LOWPASS.lad";
    TheLadder = testing_support::Butterworth5(50, 2 * 3.14159265358979323846L * 1000);
    TheLadder.fileName = name;
    BuildSections(TheLadder, TheSectionTable);
  }
  // Graph mode entered and the screen laid out, as RunGraphs does before asking.
  void OpenGraphScreen() {
    ASSERT_TRUE(EnterGraphMode(session.device, TheLadder.rin.value, TheLadder.rout.value));
    SetUpGraphScreen(session.device, session.plot);
  }
  // The settings of a frequency graph in hertz: `function`, `scale` a division, `startHz` to
  // `stopHz`, the marker at `markerColumn`, the rest the defaults, for the next redraw to
  // compute afresh. Returned for a test to change more.
  GraphSettings& UseFrequencyGraph(GraphFunction function, float scale, long double startHz,
                                   long double stopHz, int markerColumn) {
    constexpr long double Pi = std::numbers::pi_v<long double>;
    UseRadians = false;
    session.transientMode = false;
    GraphSettings& s = TheGraphSettings;
    s = DefaultGraphSettings;
    s.function = function;
    s.scalePerDivision = scale;
    s.rangeStart = static_cast<float>(2 * Pi * startHz);
    s.rangeStop = static_cast<float>(2 * Pi * stopHz);
    s.markerColumn = markerColumn;
    session.recomputePending = true;
    return s;
  }
  static const Raster& Screen() { return GraphScreen(); }
  // The colour of plot pixel (x, y).
  static int PlotPixel(int x, int y) {
    const GraphAreas areas = GraphAreasOf(GraphScreen());
    return GraphScreen().PixelAt(areas.plot.x1 + x, areas.plot.y1 + y);
  }
  // The text on the prompt line, empty when there is none.
  static std::string PromptText() {
    const GraphAreas areas = GraphAreasOf(GraphScreen());
    for (const DrawnText& text : GraphScreen().Texts()) {
      if (text.y == areas.promptLine.y1 + 1) return text.text;
    }
    return "";
  }
  // The text of the top-line field at x, empty when there is none.
  static std::string TopFieldText(int x) {
    const GraphAreas areas = GraphAreasOf(GraphScreen());
    for (const DrawnText& text : GraphScreen().Texts()) {
      if (text.y == 0 && text.x == areas.TopField(x).x1) return text.text;
    }
    return "";
  }
  static bool ShowsText(std::string_view wanted) {
    for (const DrawnText& text : GraphScreen().Texts()) {
      if (text.text == wanted) return true;
    }
    return false;
  }

  // On the settings record kept across graph visits and the frequency unit, as RunGraphs has it.
  GraphSession session{TheGraphSettings, UseRadians, &console};
};

}  // namespace lcnet
