#include "platform/terminal_console.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <iterator>
#include <string>

#include "core/program_exit.h"
#include "platform/cp437.h"
#include "platform/terminal_keys.h"

namespace lcnet {

namespace {

// ---------------------------------------------------------------------------------------
// Giving the terminal back. The normal way (endwin) and the emergency way (a signal, an
// uncaught exception) share one flag, so the terminal is restored exactly once. The
// emergency way only writes prepared bytes and sets the saved terminal modes: both are
// async-signal-safe.

struct EmergencyRestore {
  std::atomic<bool> armed{false};
  int fd = -1;
  termios modes{};
  char bytes[512] = {};
  std::size_t length = 0;
};

EmergencyRestore emergency;
int resizePipe[2] = {-1, -1};
std::terminate_handler previousTerminate = nullptr;
constexpr int RestoringSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
// Every signal whose handling the console changes (ncurses installs handlers of its own for
// some of them): their actions as they were before, put back when the terminal is given back.
constexpr int HandledSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGWINCH, SIGTSTP};
struct sigaction previousActions[std::size(HandledSignals)];

void SavePreviousActions() {
  for (std::size_t i = 0; i < std::size(HandledSignals); ++i) sigaction(HandledSignals[i], nullptr, &previousActions[i]);
}

void PutBackPreviousActions() {
  for (std::size_t i = 0; i < std::size(HandledSignals); ++i) sigaction(HandledSignals[i], &previousActions[i], nullptr);
}

void WriteQuietly(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(fd, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

void RestoreInEmergency() {
  if (!emergency.armed.exchange(false)) return;
  const int savedErrno = errno;
  WriteQuietly(emergency.fd, emergency.bytes, emergency.length);
  ::tcsetattr(emergency.fd, TCSANOW, &emergency.modes);
  errno = savedErrno;
}

void OnRestoringSignal(int signal) {
  RestoreInEmergency();
  ::signal(signal, SIG_DFL);
  ::raise(signal);  // delivered on return: the program ends as the signal meant
}

void OnResize(int) {
  const int savedErrno = errno;
  if (resizePipe[1] >= 0) {
    const char mark = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(resizePipe[1], &mark, 1);
  }
  errno = savedErrno;
}

void OnTerminate() {
  RestoreInEmergency();
  if (previousTerminate) previousTerminate();
  std::abort();
}

void OnExit() { RestoreInEmergency(); }

// ---------------------------------------------------------------------------------------

using Clock = std::chrono::steady_clock;

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left + 1);
}

// The ANSI colour number of each PC colour 0..7 (the PC has blue first, ANSI red).
constexpr short AnsiColour[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                 COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

constexpr CursorShape HiddenBit = 0x2000;

// A capability string without its padding marks ("$<5>"), which only tputs understands.
std::string WithoutPadding(const char* capability) {
  std::string text;
  if (capability == nullptr || capability == reinterpret_cast<const char*>(-1)) return text;
  for (const char* p = capability; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end) {
        p = end;
        continue;
      }
    }
    text += *p;
  }
  return text;
}

std::string Capability(const char* name) { return WithoutPadding(tigetstr(const_cast<char*>(name))); }

bool StartsWith(const char* text, const char* prefix) {
  return text && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// ncursesw shows Unicode only in a UTF-8 character type; the numeric locale is left alone so
// that number texts keep their decimal point.
void UseUtf8Characters() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  if (codeset == nullptr || std::strcmp(codeset, "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

class TerminalConsole final : public Console {
 public:
  TerminalConsole(int inputFd, int outputFd, FILE* input, FILE* output, SCREEN* screen,
                  const char* terminalType, bool forceMonochrome);
  ~TerminalConsole() override;

  void Present() override;
  bool KeyWaiting() override;
  bool ReadKey(KeyPress& key, int timeoutMs) override;
  void Beep() override;
  LocalTime Now() override;
  void Sleep(int milliseconds) override;
  bool IsMonochrome() const override { return monochrome_; }
  bool BeginGraphics(Raster&) override { return false; }
  void PresentGraphics() override {}
  void EndGraphics() override {}

 private:
  struct CellLook {
    attr_t attributes = A_NORMAL;
    short pair = 0;
  };

  void PrepareColours(bool forceMonochrome);
  void PrepareCursorShapes(const char* terminalType);
  void PrepareEmergencyRestore();
  void InstallHandlers();
  void Restore();

  void CheckSize();
  void HandleResizeSignal();
  void DrawCells();
  void DrawNotice();
  void ShowCursor();
  void SendShape(int decscusrStyle);

  // Reads what the terminal has sent, waiting at most timeoutMs; true when a press is ready.
  bool Gather(int timeoutMs);
  void TakeBytes();

  int inputFd_;
  int outputFd_;
  FILE* input_;
  FILE* output_;
  SCREEN* screen_;
  bool monochrome_ = false;
  CellLook looks_[256];

  ScreenImage presented_{};
  bool redrawAll_ = true;
  bool tooSmall_ = false;
  bool noticeShown_ = false;
  int rows_ = 0;
  int columns_ = 0;

  std::string shapeFormat_;  // DECSCUSR with one parameter; empty when the terminal has none
  std::string shapeReset_;
  int shapeSent_ = -1;       // the DECSCUSR style last sent, -1 none yet
  int visibilitySet_ = -1;   // the curs_set value last set, -1 none yet

  TerminalKeyDecoder decoder_;
  Clock::time_point partialSince_{};
  bool restored_ = false;
};

TerminalConsole::TerminalConsole(int inputFd, int outputFd, FILE* input, FILE* output, SCREEN* screen,
                                 const char* terminalType, bool forceMonochrome)
    : inputFd_(inputFd), outputFd_(outputFd), input_(input), output_(output), screen_(screen) {
  for (std::size_t i = 0; i < Cells().size(); i += 2) {
    Cells()[i] = ' ';
    Cells()[i + 1] = 0x07;
  }
  raw();  // Ctrl+C, Ctrl+Z, Ctrl+S and Ctrl+Y reach the program as keys
  noecho();
  nonl();
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);  // keys are decoded here, from the bytes as they come
  PrepareColours(forceMonochrome);
  PrepareCursorShapes(terminalType);
  PrepareEmergencyRestore();
  InstallHandlers();
  CheckSize();
}

TerminalConsole::~TerminalConsole() { Restore(); }

void TerminalConsole::PrepareColours(bool forceMonochrome) {
  const bool colour = has_colors() && start_color() == OK && COLORS >= 8 && COLOR_PAIRS >= 64;
  monochrome_ = forceMonochrome || !colour;
  const bool sixteen = colour && COLORS >= 16 && COLOR_PAIRS >= 128;
  const int shades = sixteen ? 16 : 8;
  // Pair 0 cannot be set freely: it is made light grey on black, the PC's normal text, and
  // the combination whose number it takes (black on black) gets number 7 instead.
  auto pairNumber = [shades](int foreground, int background) {
    const int index = background * shades + foreground;
    return static_cast<short>(index == COLOR_WHITE ? 0 : index == 0 ? COLOR_WHITE : index);
  };
  if (colour && !monochrome_) {
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    for (int background = 0; background < 8; ++background) {
      for (int foreground = 0; foreground < shades; ++foreground) {
        const short number = pairNumber(foreground, background);
        if (number != 0) init_pair(number, static_cast<short>(foreground), static_cast<short>(background));
      }
    }
  }
  for (int attribute = 0; attribute < 256; ++attribute) {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    CellLook& look = looks_[attribute];
    look.attributes = (attribute & 0x80) ? A_BLINK : A_NORMAL;
    if (monochrome_) {
      // As a monochrome adapter shows them: a lit background is reverse video, a bright
      // foreground is intense, blue on black is underlined.
      if (background != 0) look.attributes |= A_REVERSE;
      if (foreground & 0x08) look.attributes |= A_BOLD;
      if (background == 0 && (foreground & 0x07) == 1) look.attributes |= A_UNDERLINE;
      look.pair = 0;
    } else {
      const int ansiForeground = AnsiColour[foreground & 0x07] + (sixteen && (foreground & 0x08) ? 8 : 0);
      if (!sixteen && (foreground & 0x08)) look.attributes |= A_BOLD;
      look.pair = pairNumber(ansiForeground, AnsiColour[background]);
    }
  }
}

void TerminalConsole::PrepareCursorShapes(const char* terminalType) {
  const std::string set = Capability("Ss");
  if (!set.empty()) {
    shapeFormat_ = set;
    // Se is often a steady block; DECSCUSR 0 is the shape the user set up for the terminal.
    if (set.find(" q") == std::string::npos) shapeReset_ = Capability("Se");
  } else if (StartsWith(terminalType, "xterm") || StartsWith(terminalType, "tmux") ||
             StartsWith(terminalType, "screen") || StartsWith(terminalType, "rxvt") ||
             StartsWith(terminalType, "vte") || StartsWith(terminalType, "foot") ||
             StartsWith(terminalType, "alacritty") || StartsWith(terminalType, "kitty")) {
    shapeFormat_ = "\x1b[%p1%d q";
  }
  if (!shapeFormat_.empty() && shapeReset_.empty()) shapeReset_ = "\x1b[0 q";  // the user's default shape
}

void TerminalConsole::PrepareEmergencyRestore() {
  // CAN first: it ends any escape sequence that a signal cut in half.
  std::string bytes = "\x18";
  bytes += Capability("sgr0");
  bytes += Capability("cnorm");
  bytes += Capability("rmcup");
  bytes += shapeReset_;
  if (bytes.size() > sizeof emergency.bytes) bytes.resize(sizeof emergency.bytes);
  std::memcpy(emergency.bytes, bytes.data(), bytes.size());
  emergency.length = bytes.size();
  emergency.fd = outputFd_;
}

void TerminalConsole::InstallHandlers() {
  if (::pipe2(resizePipe, O_CLOEXEC | O_NONBLOCK) != 0) resizePipe[0] = resizePipe[1] = -1;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnResize;
  action.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &action, nullptr);
  action.sa_handler = OnRestoringSignal;
  action.sa_flags = 0;
  for (const int signal : RestoringSignals) sigaction(signal, &action, nullptr);
  previousTerminate = std::set_terminate(OnTerminate);
  static bool exitHookAdded = false;
  if (!exitHookAdded) exitHookAdded = std::atexit(OnExit) == 0;
  emergency.armed.store(true);
}

void TerminalConsole::Restore() {
  if (restored_) return;
  restored_ = true;
  sigset_t restoring, old;
  sigemptyset(&restoring);
  for (const int signal : RestoringSignals) sigaddset(&restoring, signal);
  sigprocmask(SIG_BLOCK, &restoring, &old);
  if (emergency.armed.exchange(false)) {
    endwin();
    if (!shapeReset_.empty()) WriteQuietly(outputFd_, shapeReset_.data(), shapeReset_.size());
  }
  delscreen(screen_);
  std::fclose(output_);
  std::fclose(input_);
  std::set_terminate(previousTerminate);
  PutBackPreviousActions();
  for (int& end : resizePipe) {
    if (end >= 0) ::close(end);
    end = -1;
  }
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

void TerminalConsole::CheckSize() {
  winsize size{};
  if (::ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    if (size.ws_row != rows_ || size.ws_col != columns_) resize_term(size.ws_row, size.ws_col);
    rows_ = size.ws_row;
    columns_ = size.ws_col;
  } else {
    rows_ = LINES;
    columns_ = COLS;
  }
  tooSmall_ = rows_ < ScreenRows || columns_ < ScreenColumns;
  noticeShown_ = false;
  redrawAll_ = true;
  shapeSent_ = -1;
  visibilitySet_ = -1;
}

void TerminalConsole::HandleResizeSignal() {
  char drained[64];
  bool signalled = false;
  while (resizePipe[0] >= 0 && ::read(resizePipe[0], drained, sizeof drained) > 0) signalled = true;
  if (!signalled) return;
  CheckSize();
  clearok(curscr, TRUE);
  Present();
}

void TerminalConsole::Present() {
  if (restored_) return;
  HandleResizeSignal();
  if (tooSmall_) {
    if (!noticeShown_) DrawNotice();
    return;
  }
  DrawCells();
  ShowCursor();
}

void TerminalConsole::DrawCells() {
  const ScreenImage& cells = Cells();
  if (redrawAll_) erase();
  const bool changed = redrawAll_ || cells != presented_;
  if (changed) {
    cchar_t run[ScreenColumns];
    for (int row = 0; row < ScreenRows; ++row) {
      int column = 0;
      while (column < ScreenColumns) {
        const int offset = CellOffset(column + 1, row + 1);
        if (!redrawAll_ && cells[offset] == presented_[offset] && cells[offset + 1] == presented_[offset + 1]) {
          ++column;
          continue;
        }
        const int start = column;
        int length = 0;
        // A run of changed cells goes out in one call, without moving the cursor, so that
        // the last cell of the screen can be written without scrolling.
        while (column < ScreenColumns) {
          const int at = CellOffset(column + 1, row + 1);
          if (!redrawAll_ && cells[at] == presented_[at] && cells[at + 1] == presented_[at + 1]) break;
          const wchar_t glyph[2] = {static_cast<wchar_t>(Cp437ToUnicode(cells[at])), L'\0'};
          const CellLook& look = looks_[cells[at + 1]];
          setcchar(&run[length], glyph, look.attributes, look.pair, nullptr);
          ++length;
          ++column;
        }
        mvadd_wchnstr(row, start, run, length);
      }
    }
    presented_ = cells;
  }
  redrawAll_ = false;
}

void TerminalConsole::DrawNotice() {
  erase();
  const std::string notice[] = {
      "The screen needs 80 x 25 characters.",
      "This terminal has " + std::to_string(columns_) + " x " + std::to_string(rows_) + ".",
      "Please make it larger.",
  };
  for (int i = 0; i < 3 && i < rows_; ++i) mvaddnstr(i, 0, notice[i].c_str(), columns_);
  if (visibilitySet_ != 0) curs_set(0);
  visibilitySet_ = 0;
  refresh();
  noticeShown_ = true;
  redrawAll_ = true;
}

void TerminalConsole::SendShape(int decscusrStyle) {
  if (shapeFormat_.empty() || shapeSent_ == decscusrStyle) return;
  const char* sequence = tiparm(shapeFormat_.c_str(), decscusrStyle);
  if (sequence) WriteQuietly(outputFd_, sequence, std::strlen(sequence));
  shapeSent_ = decscusrStyle;
}

void TerminalConsole::ShowCursor() {
  const CursorShape shape = Shape();
  const bool hidden = (shape & HiddenBit) != 0;
  if (!hidden) {
    const int row = std::clamp(CursorRow(), 1, ScreenRows) - 1;
    const int column = std::clamp(CursorColumn(), 1, ScreenColumns) - 1;
    move(row, column);
  }
  refresh();
  const int visibility = hidden ? 0 : 1;
  if (visibilitySet_ != visibility) curs_set(visibility);
  visibilitySet_ = visibility;
  if (hidden) return;
  // Start scan line in the lower half of the cell: the thin insert cursor (0607h, 0B0Ch);
  // otherwise the full-height replace cursor (0107h, 010Ch). Both blink, as the PC's does.
  const int start = (shape >> 8) & 0x1F;
  const int end = shape & 0x1F;
  const bool underline = start > 1 && start <= end && start * 2 >= end;
  SendShape(underline ? 3 : 1);
}

void TerminalConsole::TakeBytes() {
  char bytes[256];
  for (;;) {
    const ssize_t count = ::read(inputFd_, bytes, sizeof bytes);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      if (count < 0 && errno == EAGAIN) return;
      throw ProgramExit{0};  // the terminal is gone: nobody is left to answer
    }
    const bool hadPartial = decoder_.HasPartial();
    decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(count)));
    if (decoder_.HasPartial() && !hadPartial) partialSince_ = Clock::now();
    if (tooSmall_) decoder_.Clear();  // keys typed at the notice would act on an unseen screen
    return;
  }
}

bool TerminalConsole::Gather(int timeoutMs) {
  const bool limited = timeoutMs >= 0;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limited ? timeoutMs : 0);
  for (;;) {
    if (decoder_.HasPress()) return true;
    const Clock::time_point now = Clock::now();
    const Clock::time_point escapeEnd = partialSince_ + std::chrono::milliseconds(EscapeDelayMs);
    if (decoder_.HasPartial() && now >= escapeEnd) {
      decoder_.FlushPartial();
      continue;
    }
    // A sequence begun is waited for to its end even past the time-out: at most the delay.
    int wait = !limited ? -1 : now >= deadline ? 0 : MillisecondsUntil(deadline);
    if (decoder_.HasPartial()) wait = MillisecondsUntil(escapeEnd);
    pollfd watched[2] = {{inputFd_, POLLIN, 0}, {resizePipe[0], POLLIN, 0}};
    const int ready = ::poll(watched, resizePipe[0] >= 0 ? 2 : 1, wait);
    if (ready < 0 && errno != EINTR) throw ProgramExit{0};
    if (ready > 0 && (watched[1].revents & POLLIN)) HandleResizeSignal();
    if (ready > 0 && (watched[0].revents & (POLLIN | POLLHUP | POLLERR))) TakeBytes();
    if (decoder_.HasPress()) return true;
    if (limited && Clock::now() >= deadline && !decoder_.HasPartial()) return false;
  }
}

bool TerminalConsole::KeyWaiting() {
  Present();
  return Gather(0);
}

bool TerminalConsole::ReadKey(KeyPress& key, int timeoutMs) {
  Present();
  if (!Gather(timeoutMs)) return false;
  key = decoder_.TakePress();
  return true;
}

void TerminalConsole::Beep() { beep(); }

LocalTime TerminalConsole::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

void TerminalConsole::Sleep(int milliseconds) {
  Present();
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
  while (Clock::now() < deadline) {
    pollfd watched{resizePipe[0], POLLIN, 0};
    const int ready = ::poll(&watched, resizePipe[0] >= 0 ? 1 : 0, MillisecondsUntil(deadline));
    if (ready > 0) HandleResizeSignal();
  }
}

}  // namespace

std::unique_ptr<Console> OpenTerminalConsoleOn(int inputFd, int outputFd, const char* terminalType,
                                               bool forceMonochrome) {
  if (emergency.armed.load() || !::isatty(inputFd) || !::isatty(outputFd)) return nullptr;
  termios modes{};
  if (::tcgetattr(outputFd, &modes) != 0) return nullptr;
  UseUtf8Characters();
  SavePreviousActions();
  const int inputCopy = ::fcntl(inputFd, F_DUPFD_CLOEXEC, 3);
  const int outputCopy = ::fcntl(outputFd, F_DUPFD_CLOEXEC, 3);
  FILE* input = inputCopy >= 0 ? ::fdopen(inputCopy, "r") : nullptr;
  FILE* output = outputCopy >= 0 ? ::fdopen(outputCopy, "w") : nullptr;
  SCREEN* screen = input && output ? newterm(terminalType, output, input) : nullptr;
  if (screen == nullptr) {
    if (input) std::fclose(input); else if (inputCopy >= 0) ::close(inputCopy);
    if (output) std::fclose(output); else if (outputCopy >= 0) ::close(outputCopy);
    return nullptr;
  }
  set_term(screen);
  emergency.modes = modes;
  return std::make_unique<TerminalConsole>(inputFd, outputFd, input, output, screen, terminalType,
                                           forceMonochrome);
}

std::unique_ptr<Console> OpenTerminalConsole(bool forceMonochrome) {
  return OpenTerminalConsoleOn(STDIN_FILENO, STDOUT_FILENO, std::getenv("TERM"), forceMonochrome);
}

}  // namespace lcnet
