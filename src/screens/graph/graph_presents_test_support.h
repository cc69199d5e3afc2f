// One attenuation graph drawn as the program draws it, on a console that shows it through a
// real presenter on a clock of the caller's making (scripted_picture_console.h): a fifth-order
// Butterworth low-pass of 1 kHz between 50-ohm terminations, graphed from 100 Hz to 10 kHz at
// 10 dB a division, computed column by column with its tests of the keyboard and its progress
// presents, then shown by the key wait that follows. For the tests and the benchmarks of what
// drawing a graph sends.
#pragma once

#include <numbers>
#include <string>

#include "app/program_state.h"
#include "model/analysis_test_support.h"
#include "model/graph_settings.h"
#include "model/ladder.h"
#include "model/ladder_analysis.h"
#include "platform/graphics/graphics_presenter.h"
#include "platform/terminal/scripted_picture_console.h"
#include "screens/graph/graph_plot.h"
#include "screens/graph/graph_session.h"
#include "ui/frequency_unit.h"
#include "ui/graph_device.h"
#include "ui/graph_layout.h"

namespace lcnet::test {

class DrawnAttenuationGraph {
 public:
  // `columnUs` passes at every test of the keyboard (one a column), `byteUs` for every byte sent.
  DrawnAttenuationGraph(GraphicsKind kind, const TerminalSize& size, double columnUs, double byteUs = 0)
      : console_(kind, size, columnUs, byteUs) {
    constexpr long double Pi = std::numbers::pi_v<long double>;
    SetConsole(&console_);
    ResetProgramState();
    TheLadder = testing_support::Butterworth5(50, 2 * Pi * 1000);
    BuildSections(TheLadder, TheSectionTable);
    ready_ = EnterGraphMode(session_.device, TheLadder.rin.value, TheLadder.rout.value);
    if (!ready_) return;
    SetUpGraphScreen(session_.device, session_.plot);
    GraphSettings& s = TheGraphSettings;
    s = DefaultGraphSettings;
    s.function = GraphFunction::Attenuation;
    s.scalePerDivision = 10;
    s.rangeStart = static_cast<float>(2 * Pi * 100);
    s.rangeStop = static_cast<float>(2 * Pi * 10000);
    s.markerColumn = 310;
    UseRadians = false;
    // The screen laid out is shown by the key waits of the questions before the graph.
    console_.PresentGraphics();
  }
  ~DrawnAttenuationGraph() {
    ResetProgramState();
    SetConsole(nullptr);
  }
  DrawnAttenuationGraph(const DrawnAttenuationGraph&) = delete;
  DrawnAttenuationGraph& operator=(const DrawnAttenuationGraph&) = delete;

  bool Ready() const { return ready_; }
  // Computes and draws the graph and presents it as the key wait after it does; the bytes
  // sent meanwhile.
  std::string Draw() {
    const std::size_t before = console_.Sent().size();
    session_.recomputePending = true;
    RedrawGraph(session_);
    console_.PresentGraphics();
    return console_.Sent().substr(before);
  }
  // The graph screen as it is now, sent whole by a fresh presenter.
  std::string FinishedFrame() const {
    return MakeGraphicsPresenter(console_.Kind())->PresentAll(GraphScreen(), console_.Size());
  }
  const ScriptedPictureConsole& Console() const { return console_; }

 private:
  ScriptedPictureConsole console_;
  GraphSession session_{TheGraphSettings, UseRadians, &console_};
  bool ready_ = false;
};

}  // namespace lcnet::test
