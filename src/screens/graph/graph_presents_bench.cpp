// What drawing one attenuation graph of 620 columns sends to a sixel or kitty terminal, drawn
// as the program draws it (column by column, with its tests of the keyboard and progress
// presents, then the key wait): the bytes sent while drawing, the bytes of the finished graph
// sent whole, their ratio and the images sent, on a clock of a fast computation (3 us a
// column, a terminal taking 10 MB/s) and on the worst clock (17 ms a column, more than 1/60 s).
// The time is that of computing, drawing and presenting one graph.
#include <benchmark/benchmark.h>

#include <memory>

#include "screens/graph/graph_presents_test_support.h"

namespace lcnet {
namespace {

const TerminalSize WindowOfTheMode{80, 24, 640, 480};
const TerminalSize LargeWindow{80, 25, 1280, 800};

void DrawOneGraph(benchmark::State& state, GraphicsKind kind, TerminalSize size, double columnUs, double byteUs) {
  std::size_t drawing = 0, finished = 0;
  int images = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto graph = std::make_unique<test::DrawnAttenuationGraph>(kind, size, columnUs, byteUs);
    const int before = graph->Console().PicturesSent();
    state.ResumeTiming();
    drawing = graph->Draw().size();
    state.PauseTiming();
    images = graph->Console().PicturesSent() - before;
    finished = graph->FinishedFrame().size();
    graph.reset();
    state.ResumeTiming();
  }
  state.counters["drawing_bytes"] = static_cast<double>(drawing);
  state.counters["finished_bytes"] = static_cast<double>(finished);
  state.counters["ratio"] = static_cast<double>(drawing) / static_cast<double>(finished);
  state.counters["images"] = images;
}

BENCHMARK_CAPTURE(DrawOneGraph, sixel_640x480_fast, GraphicsKind::Sixel, WindowOfTheMode, 3, 0.1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawOneGraph, sixel_640x480_17ms_a_column, GraphicsKind::Sixel, WindowOfTheMode, 17000, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawOneGraph, sixel_1280x800_fast, GraphicsKind::Sixel, LargeWindow, 3, 0.1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawOneGraph, sixel_1280x800_17ms_a_column, GraphicsKind::Sixel, LargeWindow, 17000, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawOneGraph, kitty_640x480_fast, GraphicsKind::Kitty, WindowOfTheMode, 3, 0.1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawOneGraph, kitty_640x480_17ms_a_column, GraphicsKind::Kitty, WindowOfTheMode, 17000, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawOneGraph, kitty_1280x800_fast, GraphicsKind::Kitty, LargeWindow, 3, 0.1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawOneGraph, kitty_1280x800_17ms_a_column, GraphicsKind::Kitty, LargeWindow, 17000, 0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lcnet
