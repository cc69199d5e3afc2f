// The console on a real terminal, through ncursesw. The cell buffer is the truth: each
// present sends only the cells that changed since the last one (terminal_output.h), code page
// 437 shown as Unicode, the PC's 16 colours and blink as terminal colours and attributes
// (terminal_colours.h), the cursor shapes as DECSCUSR. Keys are read as raw bytes and decoded
// (terminal_input.h); the terminal's replies to questions are told apart from keys and handed
// to the question that waits for them. The terminal is restored on every way out: destruction,
// unwinding, every signal from outside whose default ends the program (SIGTERM, SIGHUP,
// SIGINT, SIGUSR1, SIGALRM, ...), an uncaught exception and std::exit; a stop
// gives it back until the program goes on (terminal_restore.h).
#pragma once

#include <termios.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/graphics/graphics_presenter.h"
#include "platform/graphics/picture_pacing.h"
#include "platform/terminal/terminal_colours.h"
#include "platform/terminal/terminal_input.h"
#include "platform/terminal/terminal_output.h"
#include "platform/terminal/terminal_query.h"

struct screen;  // the curses screen

namespace lcnet {

class TerminalConsole final : public Console {
 public:
  // Takes the terminal on inputFd and outputFd (a terminal of the given type); destroying the
  // console gives it back as it was. nullptr when they are not a terminal that can be driven
  // (not a terminal, no type or an unknown one, a type that cannot place the cursor, a locale
  // of a character set other than UTF-8), and
  // then the reason, in words for the user, in `refusal` when it is given. Only one terminal
  // console may exist at a time.
  static std::unique_ptr<TerminalConsole> Open(int inputFd, int outputFd, const char* terminalType,
                                               bool forceMonochrome, std::string* refusal = nullptr);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void Present() override;
  bool KeyWaiting() override;
  bool ReadKey(KeyPress& key, int timeoutMs) override;
  void Beep() override;
  LocalTime Now() override;
  std::int64_t ElapsedMs() const override;
  void Sleep(int milliseconds) override;
  bool IsMonochrome() const override { return depth_ == ColourDepth::Monochrome; }
  // Graph mode hands the terminal to the presenter of the chosen kind (none: BeginGraphics is
  // false); a present while graphs are shown (and every key wait) sends what changed in the
  // raster, a resize the whole picture at the new size. Leaving removes every image and draws
  // every cell again; every way out of the program leaves graph mode first. A test of the
  // keyboard (KeyWaiting) and a progress present (PresentGraphicsWhenDue) send a sixel or
  // kitty picture's changes at the pace of picture_pacing.h, at most every PictureInterval:
  // a graph drawn column by column, with a test after each, would otherwise go out as
  // hundreds of images; the changes gather in the raster until the next send.
  static constexpr std::chrono::milliseconds PictureInterval{PicturePacing::PictureIntervalMs};
  bool BeginGraphics(Raster& raster) override;
  void PresentGraphics() override;
  void PresentGraphicsWhenDue() override;
  void EndGraphics() override;

  // Draws the whole screen again, every cell (while graphs are shown, the whole picture), as
  // if the terminal had shown nothing yet (after something else wrote on it).
  void Redraw();

  // Sends `question` to the terminal and collects its replies until one for which `isLast`
  // holds has come or timeoutMs has passed; gives them in the order they came. Keys typed
  // meanwhile stay for the key readers.
  std::vector<std::string> Query(std::string_view question, const std::function<bool(std::string_view)>& isLast,
                                 int timeoutMs);

  // Asks the terminal what graphics it can show and how large its window is in pixels
  // (before the key loop starts); the answers are kept for the run.
  void AskAboutGraphics();
  const TerminalAnswers& Answers() const { return answers_; }

  // The kind of graphics this console shows, chosen at the first call (see graphics_choice.h)
  // and kept for the run; asks the terminal first when that is needed and was not done yet.
  GraphicsKind ChosenGraphicsKind();

  // The terminal window in cells and, where known, in pixels: those the terminal device
  // tells, else the size the terminal reported, kept in step with the cells.
  TerminalSize WindowSize() const;
  // The window as the presenter of a kind is told it. A sixel picture gets only the pixel rows
  // that a terminal shows without scrolling: xterm drops every band of six rows that begins
  // below the top of the last text row. Nor is it larger than the largest sixel image the
  // terminal said it shows, in whole bands: xterm shows nothing at all of a larger image.
  static TerminalSize PictureSize(GraphicsKind kind, const TerminalSize& window,
                                  const TerminalAnswers& answers = {});

 private:
  TerminalConsole(int inputFd, int outputFd, std::FILE* inputFile, std::FILE* outputFile, screen* curses,
                  const termios& modes, const char* terminalType, bool forceMonochrome);

  void Restore();
  void CheckSize();
  void HandleResizeSignal();
  // Sends the whole raster (all) or what changed in it since the last present, the change
  // at the picture's pace when `paced`.
  void ShowGraphics(bool all, bool paced = false);

  int inputFd_;
  int outputFd_;
  std::FILE* inputFile_;
  std::FILE* outputFile_;
  screen* curses_;
  ColourDepth depth_;
  TerminalOutput output_;
  TerminalInput input_;
  std::string terminalType_;

  bool tooSmall_ = false;
  bool noticeShown_ = false;
  TerminalSize window_;  // pixels as the terminal device tells them (0 when it does not)
  bool restored_ = false;

  bool asked_ = false;
  TerminalAnswers answers_;
  int answeredColumns_ = 0, answeredRows_ = 0;  // the window in cells when it was answered
  std::optional<GraphicsKind> kind_;
  std::unique_ptr<GraphicsPresenter> presenter_;
  TerminalSize shownSize_;  // the window size of the picture shown
  PicturePacing pacing_;  // of the picture's changes
};

// Why a terminal in a locale of this character set (nl_langinfo's CODESET) cannot show the
// screens, whose characters go out as UTF-8: a terminal of another character set would show
// them garbled, and take some of their bytes for control codes. Empty when it can.
std::string CharacterSetRefusal(std::string_view codeset);

// The program's console on standard input and output and the terminal type of TERM.
std::unique_ptr<TerminalConsole> OpenTerminalConsole(bool forceMonochrome, std::string* refusal = nullptr);

// The same on a given terminal device and terminal type (tests and benchmarks drive a
// pseudo-terminal).
std::unique_ptr<TerminalConsole> OpenTerminalConsoleOn(int inputFd, int outputFd, const char* terminalType,
                                                       bool forceMonochrome, std::string* refusal = nullptr);

}  // namespace lcnet
