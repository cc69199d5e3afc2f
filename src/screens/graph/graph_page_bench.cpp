// What F6 costs once the printer is chosen: a 620-column attenuation graph composed on the
// page through the kit and sent to a port that keeps the bytes, for the generic printer
// (960 x 432 dots) and the 180 x 180 printer (1440 x 1080 dots).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "platform/printer/test_printer_ports.h"
#include "screens/graph/graph_page.h"

namespace lcnet {
namespace {

GraphPageInput AttenuationGraph(PointTable& points) {
  constexpr long double Pi = std::numbers::pi_v<long double>;
  for (int j = 1; j <= 620; ++j) {
    const double value = -60 / (1 + std::pow((j - 310) / 60.0, 6));
    points[j] = {static_cast<std::int16_t>(414 - std::lround(value / 10 * 46)),
                 static_cast<float>(2000 * Pi + (j - 1) * (18000 * Pi / 619)), static_cast<float>(value)};
  }
  GraphPageInput input;
  input.points = &points;
  input.settings.function = GraphFunction::Attenuation;
  input.settings.rangeStart = static_cast<float>(2000 * Pi);
  input.settings.rangeStop = static_cast<float>(20000 * Pi);
  input.settings.markerColumn = 310;
  input.settings.traceOffset = -23;
  input.fileName = "LOWPASS.lad";
  input.dateText = "DEC 24, 2026";
  return input;
}

void ComposeAndSend(benchmark::State& state, KeyCode key) {
  const std::string fontDirectory = std::filesystem::path(LCNET_BINARY).parent_path().string();
  PointTable points{};
  const GraphPageInput input = AttenuationGraph(points);
  std::size_t bytes = 0;
  for (auto _ : state) {
    MemoryPrinterPort port;
    PrinterGraphics kit(&port);
    OpenGraphPage(kit, *FindGraphPrinter(key), fontDirectory);
    DrawGraphPage(kit, input);
    kit.PrnPrintPage(1);
    bytes = port.Bytes().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_GraphPageGenericPrinter(benchmark::State& state) { ComposeAndSend(state, Key::Enter); }
void BM_GraphPage180x180Printer(benchmark::State& state) { ComposeAndSend(state, 'T'); }

BENCHMARK(BM_GraphPageGenericPrinter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphPage180x180Printer)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lcnet
