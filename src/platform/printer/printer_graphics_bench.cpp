// What a printed graph costs in the kit: a page of the size a graph fills (frame, axis, grid,
// a curve of one point a screen column, texts in the stroked font, marker circles) composed
// and sent to a printer port that keeps the bytes, for the generic printer (960 x 432 dots)
// and the 180 x 180 printer (1440 x 1080 dots). The font is the one the build made.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "platform/printer/printer_graphics.h"
#include "platform/printer/test_printer_ports.h"

namespace lcnet {
namespace {

void PrintAGraphPage(benchmark::State& state, int printer, int mode) {
  const std::string fontDirectory = std::filesystem::path(LCNET_BINARY).parent_path().string();
  std::size_t bytes = 0;
  for (auto _ : state) {
    MemoryPrinterPort port;
    PrinterGraphics kit(&port);
    kit.PrnOpen(printer, mode, PrnPortrait, PrnConventionalMemory, 8.0, 6.0, fontDirectory);
    const int maxX = kit.PrnMaxX(), maxY = kit.PrnMaxY();
    kit.PrnSetTextStyle(0, HorizDir, maxY / 30);
    kit.PrnOutTextXY(10, 0, "FILTER.lad        24-12-2026         Attenuation");
    kit.PrnSetTextStyle(0, HorizDir, maxY / 40);
    kit.PrnSetTextJustify(LeftText, BottomText);
    kit.PrnOutTextXY(1, maxY, " Start Freq : 100.00 kHz    Stop Freq : 10.000 MHz     Marker : 1.0000 MHz   -3.0103 dB");
    kit.PrnSetTextStyle(0, VertDir, maxY / 40);
    kit.PrnOutTextXY(1, maxY / 2, " Scale=  10.00 dB/ div");
    kit.PrnSetLineStyle(SolidLn, 0, ThickWidth);
    kit.PrnRectangle(0, maxY / 25, maxX, maxY - maxY / 25);
    kit.PrnSetViewPort(4, maxY / 25 + 4, maxX - 4, maxY - maxY / 25 - 4, true);
    const ViewPortType view = kit.PrnGetViewSettings();
    const int pw = view.x2 - view.x1, ph = view.y2 - view.y1;
    const double sx = pw / 620.0, sy = ph / 468.0;
    const int zy = static_cast<int>(std::lround(414 * sy));
    kit.PrnLine(0, zy, pw, zy);
    kit.PrnSetLineStyle(SolidLn, 0, NormWidth);
    kit.PrnMoveTo(1, zy);
    for (int i = 2; i <= 620; ++i) {
      const double row = 414 - 300 / (1 + std::pow((i - 310) / 60.0, 6));
      kit.PrnLineTo(static_cast<int>(std::lround(i * sx)), static_cast<int>(std::lround(row * sy)));
    }
    const int gx = static_cast<int>(std::lround(62 * sx)), gy = static_cast<int>(std::lround(46 * sy));
    for (int i = 1; i <= 9; ++i) kit.PrnLine(gx * i, 0, gx * i, ph);
    for (int i = 1; i <= 10; ++i) {
      kit.PrnLine(0, zy + gy * i, pw, zy + gy * i);
      kit.PrnLine(0, zy - gy * i, pw, zy - gy * i);
    }
    kit.PrnSetWriteMode(XorPut);
    kit.PrnCircle(pw / 2, ph / 3, 4);
    kit.PrnCircle(pw / 2, ph / 3, 8);
    kit.PrnSetAbortCheck([] { return false; });
    kit.PrnPrintPage(1);
    bytes = port.Bytes().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_PrintGraphPageGenericPrinter(benchmark::State& state) { PrintAGraphPage(state, 0, 11); }
void BM_PrintGraphPage180x180Printer(benchmark::State& state) { PrintAGraphPage(state, 10, 16); }

BENCHMARK(BM_PrintGraphPageGenericPrinter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintGraphPage180x180Printer)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lcnet
