// The graph screen's work for one key: a whole attenuation curve of 620 columns, a fine step
// response of 310 computed points, and one marker move, each drawn on the graph screen. The
// scripted console stands in for the terminal, so the presenter's part is not in these times.
#include <benchmark/benchmark.h>

#include <numbers>

#include "app/program_state.h"
#include "model/analysis_test_support.h"
#include "model/graph_settings.h"
#include "model/ladder.h"
#include "model/ladder_analysis.h"
#include "platform/scripted_console.h"
#include "screens/graph/graph_marker.h"
#include "screens/graph/graph_plot.h"
#include "screens/graph/graph_spectrum.h"
#include "screens/graph/graph_state.h"
#include "ui/frequency_unit.h"
#include "ui/graph_device.h"
#include "ui/graph_layout.h"

namespace lcnet {
namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;

class GraphScreenOnScript {
 public:
  explicit GraphScreenOnScript(GraphFunction function) {
    SetConsole(&console_);
    ResetProgramState();
    TheLadder = testing_support::Butterworth5(50, 2 * Pi * 1000);
    BuildSections(TheLadder, TheSectionTable);
    EnterGraphMode(50, 50);
    SetUpGraphScreen();
    GraphSettings& s = TheGraphSettings;
    s.function = function;
    s.markerColumn = 310;
    UseRadians = false;
    if (IsTransientFunction(function)) {
      TransientMode = true;
      FineDefinition = true;
      s.scalePerDivision = 0.2f;
      s.bandwidth = static_cast<float>(2 * Pi * 10000);
      s.rangeStop = 3e-3f;
      FillSpectrum();
    } else {
      s.rangeStart = static_cast<float>(2000 * Pi);
      s.rangeStop = static_cast<float>(20000 * Pi);
    }
    RecomputePending = true;
    RedrawGraph();
  }
  ~GraphScreenOnScript() {
    ResetProgramState();
    SetConsole(nullptr);
  }

 private:
  ScriptedConsole console_;
};

void BM_AttenuationGraph620Columns(benchmark::State& state) {
  GraphScreenOnScript screen(GraphFunction::Attenuation);
  for (auto _ : state) {
    RecomputePending = true;
    RedrawGraph();
  }
}

void BM_FineStepGraph310Points(benchmark::State& state) {
  GraphScreenOnScript screen(GraphFunction::Step);
  for (auto _ : state) {
    RecomputePending = true;
    RedrawGraph();
  }
}

void BM_MarkerMove(benchmark::State& state) {
  GraphScreenOnScript screen(GraphFunction::Attenuation);
  int step = 1;
  for (auto _ : state) {
    MoveMarker(MarkerMove::By, step);
    step = -step;
  }
}

BENCHMARK(BM_AttenuationGraph620Columns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FineStepGraph310Points)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkerMove)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lcnet
