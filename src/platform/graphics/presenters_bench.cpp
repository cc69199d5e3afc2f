// What showing the graph screen costs with each presenter: the whole screen (time and bytes)
// and a marker move, the change the size of the marker bar that the arrow keys make.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/graphics/graphics_presenter.h"
#include "platform/graphics/presenter_test_pictures.h"

namespace lcnet {
namespace {

const TerminalSize WindowOfTheMode{80, 24, 640, 480};  // a window of exactly 640 x 480 pixels
const TerminalSize LargeWindow{160, 50, 1440, 900};    // the picture scaled up
const TerminalSize SmallWindow{80, 25, 560, 400};      // the picture merged

// The graph screen with a help box over it: 24 lines of text, the densest picture the graphs
// show.
void DrawHelpBox(Raster& raster) {
  raster.SetViewPort(60, 40, 580, 440, true);
  raster.ClearViewPort();
  raster.Rectangle(0, 0, 520, 400);
  for (int line = 0; line < 24; ++line) {
    raster.OutTextXY(12, 12 + 16 * line, "F7 Frequency  F9 High definition  Up/Dn Trace  PgUp/PgDn");
  }
  raster.SetViewPort(0, 0, 639, 479, true);
}

void WholeScreen(benchmark::State& state, GraphicsKind kind, TerminalSize size, bool help) {
  Raster raster;
  test::DrawGraphScreen(raster);
  if (help) DrawHelpBox(raster);
  const auto presenter = MakeGraphicsPresenter(kind);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string sent = presenter->PresentAll(raster, size);
    bytes = sent.size();
    benchmark::DoNotOptimize(sent.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The marker goes one column right and back, as the arrow keys move it: the screen under the
// bar is put back, saved at the new place and the bar drawn there. (On the text presenter a
// move of one pixel rarely changes a braille dot, so it often sends nothing.)
void MarkerMove(benchmark::State& state, GraphicsKind kind, TerminalSize size) {
  Raster raster;
  test::DrawGraphScreen(raster, -10);  // the curve without a marker on it
  const auto presenter = MakeGraphicsPresenter(kind);
  presenter->PresentAll(raster, size);
  raster.TakeChanged();
  std::vector<std::uint8_t> under;
  int column = 310;
  const int row = test::GraphCurveRow(column);
  raster.GetImage(column - 2, row - 5, column + 2, row + 5, under);
  raster.Bar(column - 2, row - 5, column + 2, row + 5);
  presenter->PresentChange(raster, raster.TakeChanged(), size);
  std::size_t bytes = 0, changes = 0;
  for (auto _ : state) {
    raster.PutImage(column - 2, row - 5, under, CopyPut);
    column = column == 310 ? 311 : 310;
    raster.GetImage(column - 2, row - 5, column + 2, row + 5, under);
    raster.Bar(column - 2, row - 5, column + 2, row + 5);
    const std::string sent = presenter->PresentChange(raster, raster.TakeChanged(), size);
    bytes += sent.size();
    ++changes;
    benchmark::DoNotOptimize(sent.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(changes);
}

BENCHMARK_CAPTURE(WholeScreen, sixel_640x480, GraphicsKind::Sixel, WindowOfTheMode, false);
BENCHMARK_CAPTURE(WholeScreen, sixel_640x480_help, GraphicsKind::Sixel, WindowOfTheMode, true);
BENCHMARK_CAPTURE(WholeScreen, sixel_1440x900, GraphicsKind::Sixel, LargeWindow, false);
BENCHMARK_CAPTURE(WholeScreen, sixel_560x400, GraphicsKind::Sixel, SmallWindow, false);
BENCHMARK_CAPTURE(WholeScreen, kitty_640x480, GraphicsKind::Kitty, WindowOfTheMode, false);
BENCHMARK_CAPTURE(WholeScreen, kitty_640x480_help, GraphicsKind::Kitty, WindowOfTheMode, true);
BENCHMARK_CAPTURE(WholeScreen, kitty_1440x900, GraphicsKind::Kitty, LargeWindow, false);
BENCHMARK_CAPTURE(WholeScreen, text_80x25, GraphicsKind::Text, TerminalSize{80, 25}, false);
BENCHMARK_CAPTURE(MarkerMove, sixel_640x480, GraphicsKind::Sixel, WindowOfTheMode);
BENCHMARK_CAPTURE(MarkerMove, sixel_1440x900, GraphicsKind::Sixel, LargeWindow);
BENCHMARK_CAPTURE(MarkerMove, kitty_640x480, GraphicsKind::Kitty, WindowOfTheMode);
BENCHMARK_CAPTURE(MarkerMove, text_80x25, GraphicsKind::Text, TerminalSize{80, 25});

}  // namespace
}  // namespace lcnet
