// What showing the screen costs on a terminal: a whole new screen, one changed cell, and a
// key press taken from the terminal to its effect on the screen. The terminal is a
// pseudo-terminal whose other side is read and thrown away, as a terminal emulator would.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/graphics/raster.h"
#include "platform/terminal/terminal_console.h"

namespace lcnet {
namespace {

class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    const char* name = ::ptsname(master_);
    if (name == nullptr) return;
    slave_ = ::open(name, O_RDWR | O_NOCTTY);
    if (slave_ < 0) return;
    winsize size{};
    size.ws_row = ScreenRows;
    size.ws_col = ScreenColumns;
    ::ioctl(slave_, TIOCSWINSZ, &size);
    drain_ = std::thread([this] {
      char sink[65536];
      while (!stop_.load()) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, 20) > 0 && ::read(master_, sink, sizeof sink) <= 0) break;
      }
    });
  }
  ~PseudoTerminal() {
    stop_.store(true);
    if (drain_.joinable()) drain_.join();
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }
  int Slave() const { return slave_; }
  // Types bytes as a user at the terminal would.
  void Type(const char* bytes, std::size_t length) const {
    [[maybe_unused]] const ssize_t written = ::write(master_, bytes, length);
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::atomic<bool> stop_{false};
  std::thread drain_;
};

// The console on the pseudo-terminal as an xterm; null, and the benchmark skipped, when none
// opens.
std::unique_ptr<TerminalConsole> OpenConsole(const PseudoTerminal& terminal, benchmark::State& state) {
  auto console = OpenTerminalConsoleOn(terminal.Slave(), terminal.Slave(), "xterm-256color", false);
  if (!console) state.SkipWithError("no pseudo-terminal");
  return console;
}

void FillScreen(Console& console, std::uint8_t first) {
  ScreenImage& cells = console.Cells();
  for (std::size_t i = 0; i < cells.size(); i += 2) {
    cells[i] = static_cast<std::uint8_t>(first + (i / 2) % 64 + 0x80);  // box drawing and blocks
    cells[i + 1] = static_cast<std::uint8_t>(((i / 2) % 7 + 1) | ((i / 160) % 8) << 4);
  }
}

void PresentFullScreen(benchmark::State& state) {
  PseudoTerminal terminal;
  const auto console = OpenConsole(terminal, state);
  if (!console) return;
  std::uint8_t first = 0;
  for (auto _ : state) {
    FillScreen(*console, first);
    first = static_cast<std::uint8_t>(first ^ 0x1F);  // every cell differs from the last screen
    console->Present();
  }
}
BENCHMARK(PresentFullScreen)->Unit(benchmark::kMicrosecond);

void PresentOneCell(benchmark::State& state) {
  PseudoTerminal terminal;
  const auto console = OpenConsole(terminal, state);
  if (!console) return;
  FillScreen(*console, 0);
  console->Present();
  std::uint8_t glyph = 'A';
  for (auto _ : state) {
    console->Cells()[Console::CellOffset(40, 12)] = glyph;
    glyph = glyph == 'Z' ? 'A' : static_cast<std::uint8_t>(glyph + 1);
    console->Present();
  }
}
BENCHMARK(PresentOneCell)->Unit(benchmark::kMicrosecond);

// A key typed at the terminal, read and decoded, its effect (a line of text) written and shown.
void KeyPressToScreen(benchmark::State& state) {
  PseudoTerminal terminal;
  const auto console = OpenConsole(terminal, state);
  if (!console) return;
  FillScreen(*console, 0);
  console->Present();
  constexpr char ctrlRight[] = "\x1b[1;5C";
  for (auto _ : state) {
    terminal.Type(ctrlRight, sizeof ctrlRight - 1);
    KeyPress press;
    if (!console->ReadKey(press, 1000)) {
      state.SkipWithError("no key arrived");
      return;
    }
    for (int column = 1; column <= ScreenColumns; ++column) {
      console->Cells()[Console::CellOffset(column, 5)] ^= 0x01;
    }
    console->Present();
  }
}
BENCHMARK(KeyPressToScreen)->Unit(benchmark::kMicrosecond);

// Graph mode entered with a framed picture and left again: the whole sixel picture, then the
// pictures removed and every cell of the text screen drawn again.
void EnterAndLeaveGraphMode(benchmark::State& state) {
  PseudoTerminal terminal;
  ::setenv("LCNET_GRAPHICS", "sixel", 1);
  const auto console = OpenConsole(terminal, state);
  // The kind is chosen on the first asking and kept for the run.
  const bool sixel = console && console->ChosenGraphicsKind() == GraphicsKind::Sixel;
  ::unsetenv("LCNET_GRAPHICS");
  if (!console) return;
  if (!sixel) {
    state.SkipWithError("sixel not chosen");
    return;
  }
  FillScreen(*console, 0);
  console->Present();
  Raster raster;
  raster.Rectangle(0, 0, raster.GetMaxX(), raster.GetMaxY() - 12);
  raster.OutTextXY(8, raster.GetMaxY() - 10, "Select (F)requency or (T)ransient response -  Esc to Exit");
  for (auto _ : state) {
    if (!console->BeginGraphics(raster)) {
      state.SkipWithError("graph mode refused");
      return;
    }
    console->EndGraphics();
  }
}
BENCHMARK(EnterAndLeaveGraphMode)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lcnet
