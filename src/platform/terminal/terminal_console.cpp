#include "platform/terminal/terminal_console.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/graphics/graphics_choice.h"
#include "platform/terminal/terminal_restore.h"

namespace lcnet {

namespace {

using Clock = std::chrono::steady_clock;

// ncursesw shows Unicode only in a UTF-8 character type; the numeric locale is left alone so
// that number texts keep their decimal point. Gives the refusal of the user's character set.
std::string UseUtf8Characters() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  const std::string refusal = CharacterSetRefusal(codeset ? codeset : "");
  if (refusal.empty() && (codeset == nullptr || std::strcmp(codeset, "UTF-8") != 0)) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  return refusal;
}

}  // namespace

TerminalConsole::TerminalConsole(int inputFd, int outputFd, std::FILE* inputFile, std::FILE* outputFile,
                                 screen* curses, const termios& modes, const char* terminalType,
                                 bool forceMonochrome)
    : inputFd_(inputFd),
      outputFd_(outputFd),
      inputFile_(inputFile),
      outputFile_(outputFile),
      curses_(curses),
      depth_(PrepareTerminalColours(forceMonochrome)),
      output_(outputFd, terminalType, depth_),
      input_(inputFd),
      terminalType_(terminalType ? terminalType : "") {
  for (std::size_t i = 0; i < Cells().size(); i += 2) {
    Cells()[i] = ' ';
    Cells()[i + 1] = 0x07;
  }
  raw();  // Ctrl+C, Ctrl+Z, Ctrl+S and Ctrl+Y reach the program as keys
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);  // keys are decoded here, from the bytes as they come
  PrepareEmergencyRestore(outputFd_, modes, output_.RestoreBytes(), TerminalCapability("smcup"));
  InstallRestoringHandlers();
  CheckSize();
}

TerminalConsole::~TerminalConsole() { Restore(); }

void TerminalConsole::Restore() {
  if (restored_) return;
  restored_ = true;
  const RestoringSignalsHeld held;
  if (DisarmEmergencyRestore()) {
    // Graph mode is left first: the images go before the terminal is given back.
    if (InGraphics()) WriteQuietly(outputFd_, presenter_->Clear(shownSize_));
    endwin();
    WriteQuietly(outputFd_, output_.ShapeReset());
  }
  delscreen(curses_);
  std::fclose(outputFile_);
  std::fclose(inputFile_);
  RemoveRestoringHandlers();
  presenter_.reset();
  SetGraphicsRaster(nullptr);
}

void TerminalConsole::CheckSize() {
  winsize size{};
  if (::ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    if (size.ws_row != window_.rows || size.ws_col != window_.columns) resize_term(size.ws_row, size.ws_col);
    window_.rows = size.ws_row;
    window_.columns = size.ws_col;
    // The text area: whole cells (xterm counts its inner border in).
    const bool pixels = size.ws_xpixel >= size.ws_col && size.ws_ypixel >= size.ws_row;
    window_.pixelWidth = pixels ? size.ws_xpixel / size.ws_col * size.ws_col : 0;
    window_.pixelHeight = pixels ? size.ws_ypixel / size.ws_row * size.ws_row : 0;
  } else {
    window_.rows = LINES;
    window_.columns = COLS;
    window_.pixelWidth = window_.pixelHeight = 0;
  }
  tooSmall_ = window_.rows < ScreenRows || window_.columns < ScreenColumns;
  // Keys typed at the notice would act on an unseen screen; a picture is shown at any size.
  input_.DropKeys(tooSmall_ && !InGraphics());
  noticeShown_ = false;
  output_.ForgetScreen();
}

void TerminalConsole::HandleResizeSignal() {
  if (!TakeResizeSignals()) return;
  CheckSize();
  if (InGraphics()) {
    ShowGraphics(true);
  } else {
    Present();
  }
}

void TerminalConsole::Redraw() {
  if (restored_) return;
  if (InGraphics()) {
    ShowGraphics(true);
    return;
  }
  output_.ForgetScreen();
  noticeShown_ = false;
  Present();
}

void TerminalConsole::Present() {
  if (restored_) return;
  if (InGraphics()) {
    PresentGraphics();
    return;
  }
  HandleResizeSignal();
  if (tooSmall_) {
    if (!noticeShown_) output_.DrawNotice(window_.columns, window_.rows);
    noticeShown_ = true;
    return;
  }
  output_.DrawCells(Cells());
  output_.ShowCursor(Shape(), CursorColumn(), CursorRow());
}

std::vector<std::string> TerminalConsole::Query(std::string_view question,
                                                const std::function<bool(std::string_view)>& isLast,
                                                int timeoutMs) {
  if (restored_) return {};
  output_.WriteRaw(question);
  return input_.AwaitReplies(isLast, timeoutMs);
}

bool TerminalConsole::KeyWaiting() {
  if (InGraphics()) {
    PresentGraphicsWhenDue();
  } else {
    Present();
  }
  return input_.Gather(0, [this] { HandleResizeSignal(); });
}

bool TerminalConsole::ReadKey(KeyPress& key, int timeoutMs) {
  Present();
  if (!input_.Gather(timeoutMs, [this] { HandleResizeSignal(); })) return false;
  key = input_.TakePress();
  return true;
}

void TerminalConsole::Beep() { beep(); }

LocalTime TerminalConsole::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

std::int64_t TerminalConsole::ElapsedMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

void TerminalConsole::Sleep(int milliseconds) {
  Present();
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
  while (Clock::now() < deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd watched{ResizeSignalFd(), POLLIN, 0};
    const int ready = ::poll(&watched, watched.fd >= 0 ? 1 : 0, static_cast<int>(std::max<long long>(left, 0) + 1));
    if (ready > 0) HandleResizeSignal();
  }
}

void TerminalConsole::AskAboutGraphics() {
  if (restored_) return;
  answers_ = ReadTerminalAnswers(Query(GraphicsQuestions(), IsLastGraphicsReply, QueryTimeoutMs));
  answeredColumns_ = window_.columns;
  answeredRows_ = window_.rows;
  asked_ = true;
  // A terminal that understood less than it was asked may have shown some of it.
  output_.ForgetScreen();
}

GraphicsKind TerminalConsole::ChosenGraphicsKind() {
  if (!kind_) {
    GraphicsEnvironment environment = ReadGraphicsEnvironment();
    environment.term = terminalType_;
    if (!asked_ && !GraphicsChosenWithoutQuery(environment)) AskAboutGraphics();
    kind_ = ChooseGraphicsKind(environment, SplitGraphicsReplies(answers_.received));
  }
  return *kind_;
}

TerminalSize TerminalConsole::WindowSize() const {
  TerminalSize size = window_;
  if ((size.pixelWidth <= 0 || size.pixelHeight <= 0) && answers_.pixelWidth > 0 && answeredColumns_ > 0 &&
      answeredRows_ > 0) {
    // The character cells keep their size when the window changes.
    size.pixelWidth = static_cast<int>(static_cast<long long>(answers_.pixelWidth) * size.columns / answeredColumns_);
    size.pixelHeight = static_cast<int>(static_cast<long long>(answers_.pixelHeight) * size.rows / answeredRows_);
  }
  return size;
}

TerminalSize TerminalConsole::PictureSize(GraphicsKind kind, const TerminalSize& window,
                                          const TerminalAnswers& answers) {
  TerminalSize size = window;
  if (kind != GraphicsKind::Sixel || size.rows < 2 || size.pixelHeight < size.rows) return size;
  constexpr int Band = 6;
  const int lastRowTop = size.pixelHeight / size.rows * (size.rows - 1);
  size.pixelHeight = std::min(size.pixelHeight, lastRowTop / Band * Band + Band);
  if (answers.sixelMaxWidth > 0 && answers.sixelMaxHeight > 0) {
    size.pixelWidth = std::min(size.pixelWidth, answers.sixelMaxWidth);
    // Whole bands: xterm paints next to nothing of a band whose six rows pass the largest height.
    size.pixelHeight = std::min(size.pixelHeight, answers.sixelMaxHeight / Band * Band);
  }
  return size;
}

bool TerminalConsole::BeginGraphics(Raster& raster) {
  if (restored_) return false;
  if (InGraphics()) EndGraphics();
  const GraphicsKind kind = ChosenGraphicsKind();
  if (kind == GraphicsKind::None) return false;
  presenter_ = MakeGraphicsPresenter(kind);
  if (!presenter_) return false;
  SetGraphicsRaster(&raster);
  input_.DropKeys(false);  // the picture is shown whatever the window's size
  ShowGraphics(true);
  return true;
}

void TerminalConsole::ShowGraphics(bool all, bool paced) {
  Raster& raster = *GraphicsRaster();
  const RasterRect changed = raster.TakeChanged();
  const TerminalSize size = PictureSize(presenter_->Kind(), WindowSize(), answers_);
  std::string bytes;
  if (all) {
    output_.ClearForPicture();
    // Set before the picture goes out: a signal in the middle of it still removes it. Asked
    // of a presenter of its own, as clearing makes a presenter forget what it has shown.
    SetEmergencyGraphicsClear(MakeGraphicsPresenter(presenter_->Kind())->Clear(size));
    bytes = presenter_->PresentAll(raster, size);
    shownSize_ = size;
  } else if (!changed.Empty()) {
    bytes = presenter_->PresentChange(raster, changed, size);
  }
  if (!bytes.empty()) output_.WriteRaw(bytes);
  if (paced) {
    pacing_.SentPaced(ElapsedMs(), bytes.size());
  } else {
    pacing_.SentForced(ElapsedMs(), bytes.size());
  }
}

void TerminalConsole::PresentGraphics() {
  if (restored_ || !InGraphics()) return;
  HandleResizeSignal();
  ShowGraphics(false);
}

void TerminalConsole::PresentGraphicsWhenDue() {
  if (restored_ || !InGraphics()) return;
  if (presenter_->Kind() == GraphicsKind::Text) {
    // Its changes are a few cells.
    PresentGraphics();
    return;
  }
  HandleResizeSignal();
  if (!InGraphics() || !GraphicsRaster()->HasChanged()) return;
  const auto wholeBytes = [this] {
    const TerminalSize size = PictureSize(presenter_->Kind(), WindowSize(), answers_);
    return MakeGraphicsPresenter(presenter_->Kind())->PresentAll(*GraphicsRaster(), size).size();
  };
  if (pacing_.Due(ElapsedMs(), wholeBytes)) ShowGraphics(false, true);
}

void TerminalConsole::EndGraphics() {
  if (!InGraphics()) return;
  // The presenter's attributes go too: curses sends only the attributes it thinks changed.
  if (!restored_) output_.WriteRaw(presenter_->Clear(shownSize_) + TerminalCapability("sgr0"));
  SetEmergencyGraphicsClear({});
  presenter_.reset();
  SetGraphicsRaster(nullptr);
  input_.DropKeys(tooSmall_);
  Redraw();
}

std::unique_ptr<TerminalConsole> TerminalConsole::Open(int inputFd, int outputFd, const char* terminalType,
                                                       bool forceMonochrome, std::string* refusal) {
  auto refuse = [refusal](const std::string& reason) -> std::unique_ptr<TerminalConsole> {
    if (refusal) *refusal = reason;
    return nullptr;
  };
  const std::string type = terminalType ? terminalType : "";
  if (EmergencyRestoreArmed()) return refuse("the terminal is taken already");
  termios modes{};
  if (!::isatty(inputFd) || !::isatty(outputFd) || ::tcgetattr(outputFd, &modes) != 0) {
    return refuse("the interactive program needs a terminal on standard input and output");
  }
  // Without a type curses would take one of its own guessing.
  if (type.empty()) return refuse("the interactive program needs the terminal type in TERM");
  if (const std::string characters = UseUtf8Characters(); !characters.empty()) return refuse(characters);
  const std::string named = "the terminal type \"" + type + "\" (TERM) ";
  if (!TerminalTypeKnown(type.c_str(), outputFd)) return refuse(named + "is not known on this system");
  SaveSignalActions();
  const int inputCopy = ::fcntl(inputFd, F_DUPFD_CLOEXEC, 3);
  const int outputCopy = ::fcntl(outputFd, F_DUPFD_CLOEXEC, 3);
  std::FILE* inputFile = inputCopy >= 0 ? ::fdopen(inputCopy, "r") : nullptr;
  std::FILE* outputFile = outputCopy >= 0 ? ::fdopen(outputCopy, "w") : nullptr;
  SCREEN* curses = inputFile && outputFile ? newterm(terminalType, outputFile, inputFile) : nullptr;
  // A terminal that cannot place the cursor would show the screen as one long line.
  if (curses) set_term(curses);
  const bool fullScreen = curses != nullptr && !TerminalCapability("cup").empty();
  if (!fullScreen) {
    if (curses) delscreen(curses);
    PutBackSignalActions();
    ::tcsetattr(outputFd, TCSANOW, &modes);  // curses takes the terminal's modes as it starts
    if (inputFile) std::fclose(inputFile); else if (inputCopy >= 0) ::close(inputCopy);
    if (outputFile) std::fclose(outputFile); else if (outputCopy >= 0) ::close(outputCopy);
    if (curses) return refuse(named + "cannot place the cursor, and the interactive program needs a full-screen terminal");
    return refuse(named + "could not be started");
  }
  return std::unique_ptr<TerminalConsole>(
      new TerminalConsole(inputFd, outputFd, inputFile, outputFile, curses, modes, terminalType, forceMonochrome));
}

std::string CharacterSetRefusal(std::string_view codeset) {
  // Without a locale (C, POSIX: plain ASCII) nothing says what the terminal shows, and today's
  // terminals show UTF-8.
  if (codeset == "UTF-8" || codeset == "ANSI_X3.4-1968" || codeset.empty()) return {};
  return "the locale's character set is " + std::string(codeset) +
         ", and the interactive program shows its screens in UTF-8: run it in a UTF-8 locale "
         "(LC_ALL=C.UTF-8) on a terminal that shows UTF-8";
}

std::unique_ptr<TerminalConsole> OpenTerminalConsoleOn(int inputFd, int outputFd, const char* terminalType,
                                                       bool forceMonochrome, std::string* refusal) {
  return TerminalConsole::Open(inputFd, outputFd, terminalType, forceMonochrome, refusal);
}

std::unique_ptr<TerminalConsole> OpenTerminalConsole(bool forceMonochrome, std::string* refusal) {
  auto console = OpenTerminalConsoleOn(STDIN_FILENO, STDOUT_FILENO, std::getenv("TERM"), forceMonochrome, refusal);
  // Asked now, before the first screen waits for keys, so no answer arrives among them.
  if (console && !GraphicsChosenWithoutQuery(ReadGraphicsEnvironment())) console->AskAboutGraphics();
  return console;
}

}  // namespace lcnet
