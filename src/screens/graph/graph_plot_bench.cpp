// The graph screen's work for one key: a whole attenuation curve of 620 columns, a fine step
// response of 310 computed points, and one marker move, each drawn on the graph screen and
// presented as the change it made, by the text presenter (argument 1) or the sixel presenter
// (argument 2) for a 80 x 25 window of 1280 x 800 pixels.
#include <benchmark/benchmark.h>

#include <numbers>

#include "app/program_state.h"
#include "model/analysis_test_support.h"
#include "model/graph_settings.h"
#include "model/ladder.h"
#include "model/ladder_analysis.h"
#include "platform/graphics/graphics_presenter.h"
#include "platform/terminal/scripted_console.h"
#include "screens/graph/graph_marker.h"
#include "screens/graph/graph_plot.h"
#include "screens/graph/graph_spectrum.h"
#include "screens/graph/graph_session.h"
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
    EnterGraphMode(session_.device, 50, 50);
    SetUpGraphScreen(session_.device, session_.plot);
    GraphSettings& s = TheGraphSettings;
    s.function = function;
    s.markerColumn = 310;
    UseRadians = false;
    if (IsTransientFunction(function)) {
      session_.transientMode = true;
      session_.fineDefinition = true;
      s.scalePerDivision = 0.2f;
      s.bandwidth = static_cast<float>(2 * Pi * 10000);
      s.rangeStop = 3e-3f;
      FillSpectrum(session_);
    } else {
      s.rangeStart = static_cast<float>(2000 * Pi);
      s.rangeStop = static_cast<float>(20000 * Pi);
    }
    session_.recomputePending = true;
    RedrawGraph(session_);
  }
  // The bytes that show what the last step changed.
  std::size_t Present(GraphicsPresenter& presenter) {
    Raster& raster = GraphScreen();
    return presenter.PresentChange(raster, raster.TakeChanged(), {80, 25, 1280, 800}).size();
  }
  GraphSession& Session() { return session_; }
  ~GraphScreenOnScript() {
    ResetProgramState();
    SetConsole(nullptr);
  }

 private:
  ScriptedConsole console_;
  GraphSession session_{TheGraphSettings, UseRadians, &console_};
};

std::unique_ptr<GraphicsPresenter> Presenter(const benchmark::State& state) {
  return MakeGraphicsPresenter(state.range(0) == 1 ? GraphicsKind::Text : GraphicsKind::Sixel);
}

// The graph of `function` computed, drawn and presented again and again, as after each change
// of its settings.
void RecomputeAndPresent(benchmark::State& state, GraphFunction function) {
  GraphScreenOnScript screen(function);
  const auto presenter = Presenter(state);
  screen.Present(*presenter);
  for (auto _ : state) {
    screen.Session().recomputePending = true;
    RedrawGraph(screen.Session());
    benchmark::DoNotOptimize(screen.Present(*presenter));
  }
}

void BM_AttenuationGraph620Columns(benchmark::State& state) { RecomputeAndPresent(state, GraphFunction::Attenuation); }

void BM_FineStepGraph310Points(benchmark::State& state) { RecomputeAndPresent(state, GraphFunction::Step); }

void BM_MarkerMove(benchmark::State& state) {
  GraphScreenOnScript screen(GraphFunction::Attenuation);
  const auto presenter = Presenter(state);
  screen.Present(*presenter);
  int step = 1;
  for (auto _ : state) {
    MoveMarker(screen.Session(), MarkerMove::By, step);
    step = -step;
    benchmark::DoNotOptimize(screen.Present(*presenter));
  }
}

BENCHMARK(BM_AttenuationGraph620Columns)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FineStepGraph310Points)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkerMove)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lcnet
