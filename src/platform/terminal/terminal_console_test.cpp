#include "platform/terminal/terminal_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <regex>
#include <utility>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/graphics/graphics_presenter.h"
#include "platform/graphics/presenter_test_decoders.h"
#include "platform/graphics/raster.h"
#include "platform/terminal/terminal_query.h"

namespace lcnet {
namespace {

// A pseudo-terminal of 80 x 25: the console drives one side, the test plays the terminal
// emulator on the other, reading what is shown and typing keys.
class PseudoTerminal {
 public:
  explicit PseudoTerminal(int columns = ScreenColumns, int rows = ScreenRows) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    Resize(columns, rows);
  }
  // The window as the terminal device tells it (pixels 0: it does not tell them).
  void Resize(int columns, int rows, int pixelWidth = 0, int pixelHeight = 0) const {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_xpixel = static_cast<unsigned short>(pixelWidth);
    size.ws_ypixel = static_cast<unsigned short>(pixelHeight);
    ::ioctl(slave_, TIOCSWINSZ, &size);
  }
  ~PseudoTerminal() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }
  bool Usable() const { return master_ >= 0 && slave_ >= 0; }
  int Slave() const { return slave_; }
  termios Modes() const {
    termios modes{};
    ::tcgetattr(slave_, &modes);
    return modes;
  }
  void Type(const std::string& bytes) const {
    [[maybe_unused]] const ssize_t written = ::write(master_, bytes.data(), bytes.size());
  }
  // Everything shown since the last call.
  std::string Shown() const {
    std::string shown;
    char buffer[4096];
    pollfd p{master_, POLLIN, 0};
    while (::poll(&p, 1, 50) > 0) {
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      shown.append(buffer, static_cast<std::size_t>(n));
    }
    return shown;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag && a.c_cflag == b.c_cflag;
}

std::unique_ptr<TerminalConsole> OpenOn(const PseudoTerminal& terminal, const char* type = "xterm-256color") {
  return OpenTerminalConsoleOn(terminal.Slave(), terminal.Slave(), type, false);
}

void Put(Console& console, int column, int row, const std::string& text, std::uint8_t attribute) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int offset = Console::CellOffset(column + static_cast<int>(i), row);
    console.Cells()[offset] = static_cast<std::uint8_t>(text[i]);
    console.Cells()[offset + 1] = attribute;
  }
}

class TerminalConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!terminal_.Usable()) GTEST_SKIP() << "no pseudo-terminal";
    before_ = terminal_.Modes();
  }
  PseudoTerminal terminal_;
  termios before_{};
};

TEST_F(TerminalConsoleTest, TakesTheTerminalRawAndGivesItBack) {
  auto console = OpenOn(terminal_);
  ASSERT_NE(console, nullptr);
  const termios raw = terminal_.Modes();
  EXPECT_FALSE(raw.c_lflag & (ICANON | ECHO | ISIG | IEXTEN));
  EXPECT_FALSE(raw.c_iflag & (IXON | ICRNL));
  EXPECT_EQ(OpenOn(terminal_), nullptr) << "a second console on top of the first";
  console.reset();
  EXPECT_TRUE(SameModes(terminal_.Modes(), before_));
  console = OpenOn(terminal_);  // and it can be taken again
  EXPECT_NE(console, nullptr);
}

// The terminal's meta key mode (what Alt sends) is left as the user set it: the program
// reads the bytes as they come, and nothing would set the mode back as it was.
TEST_F(TerminalConsoleTest, LeavesTheMetaKeyModeAlone) {
  auto console = OpenOn(terminal_);
  ASSERT_NE(console, nullptr);
  console->Present();
  console.reset();
  const std::string shown = terminal_.Shown();
  EXPECT_NE(shown.find("\x1b[?1049l"), std::string::npos) << "the terminal was not given back";
  EXPECT_EQ(shown.find("\x1b[?1034"), std::string::npos) << "the meta key mode was changed";
}

TEST_F(TerminalConsoleTest, SendsOnlyTheCellsThatChanged) {
  auto console = OpenOn(terminal_);
  ASSERT_NE(console, nullptr);
  Put(*console, 1, 2, "\xC9\xCD\xBB \xDB\xEA", 0x0E);
  console->Present();
  const std::string first = terminal_.Shown();
  EXPECT_NE(first.find("\u2554\u2550\u2557 \u2588\u03A9"), std::string::npos);

  console->Present();
  EXPECT_EQ(terminal_.Shown(), "");

  Put(*console, 40, 12, "Q", 0x07);
  console->Present();
  const std::string change = terminal_.Shown();
  EXPECT_NE(change.find('Q'), std::string::npos);
  EXPECT_LT(change.size(), 40u) << "more than the one cell was sent";
}

TEST_F(TerminalConsoleTest, CursorShapesBecomeTerminalCursorStyles) {
  auto console = OpenOn(terminal_);
  ASSERT_NE(console, nullptr);
  struct ShapeCase {
    CursorShape shape;
    const char* sent;
  };
  const ShapeCase cases[] = {
      {0x0107, "\x1b[1 q"},  // replace (colour): blinking block
      {0x0607, "\x1b[3 q"},  // insert (colour): blinking underline
      {0x010C, "\x1b[1 q"},  // replace (monochrome)
      {0x0B0C, "\x1b[3 q"},  // insert (monochrome)
      {0x2000, "\x1b[?25l"}, // hidden
  };
  for (const auto& c : cases) {
    console->SetShape(c.shape);
    console->Present();
    EXPECT_NE(terminal_.Shown().find(c.sent), std::string::npos) << std::hex << c.shape;
  }
  console->SetShape(0x0607);
  console->SetCursorPosition(5, 7);
  console->Present();
  EXPECT_NE(terminal_.Shown().find("\x1b[7;5H"), std::string::npos);
  console.reset();
  EXPECT_NE(terminal_.Shown().find("\x1b[0 q"), std::string::npos) << "the terminal's own shape is not back";
}

TEST_F(TerminalConsoleTest, DecodesKeysAndWaitsWithATimeOut) {
  auto console = OpenOn(terminal_);
  ASSERT_NE(console, nullptr);
  KeyPress press;
  EXPECT_FALSE(console->KeyWaiting());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(console->ReadKey(press, 60));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));

  terminal_.Type("\x1b[1;5A" "x\x7f");
  ASSERT_TRUE(console->ReadKey(press, 1000));
  EXPECT_EQ(press.code, 0);
  EXPECT_EQ(press.hooked, Key::CtrlUp);
  ASSERT_TRUE(console->ReadKey(press, 1000));
  EXPECT_EQ(press.code, 'x');
  ASSERT_TRUE(console->ReadKey(press, 1000));
  EXPECT_EQ(press.code, Key::Backspace);

  terminal_.Type("\x1b");  // Esc alone: the key once the escape delay has passed
  ASSERT_TRUE(console->ReadKey(press, 1000));
  EXPECT_EQ(press.code, Key::Esc);

  terminal_.Type("\x03\x13\x1a");  // Ctrl+C, Ctrl+S, Ctrl+Z are keys, not signals
  for (const KeyCode expected : {KeyCode{3}, KeyCode{19}, KeyCode{26}}) {
    ASSERT_TRUE(console->ReadKey(press, 1000));
    EXPECT_EQ(press.code, expected);
  }
}

TEST_F(TerminalConsoleTest, EightColourTerminalShowsBrightColoursAsBold) {
  auto console = OpenOn(terminal_, "screen");
  ASSERT_NE(console, nullptr);
  EXPECT_FALSE(console->IsMonochrome());
  terminal_.Shown();
  Put(*console, 15, 10, "Title", 0x0B);  // light cyan
  console->Present();
  const std::string shown = terminal_.Shown();
  EXPECT_NE(shown.find("\x1b[36m"), std::string::npos) << shown;  // cyan
  EXPECT_TRUE(shown.find("\x1b[1m") != std::string::npos || shown.find(";1m") != std::string::npos) << shown;
  EXPECT_NE(shown.find("Title"), std::string::npos);
}

TEST_F(TerminalConsoleTest, MonochromeWhenAskedOrWithoutColours) {
  EXPECT_TRUE(OpenTerminalConsoleOn(terminal_.Slave(), terminal_.Slave(), "xterm-256color", true)->IsMonochrome());
  EXPECT_TRUE(OpenOn(terminal_, "vt100")->IsMonochrome());
  EXPECT_FALSE(OpenOn(terminal_, "xterm-256color")->IsMonochrome());
}

TEST_F(TerminalConsoleTest, NotATerminalGivesNoConsole) {
  const int null = ::open("/dev/null", O_RDWR);
  std::string refusal;
  EXPECT_EQ(OpenTerminalConsoleOn(null, null, "xterm-256color", false, &refusal), nullptr);
  EXPECT_EQ(refusal, "the interactive program needs a terminal on standard input and output");
  ::close(null);
}

TEST(TerminalCharacterSet, OnlyAUtf8OrPlainLocaleShowsTheScreens) {
  for (const char* shown : {"UTF-8", "ANSI_X3.4-1968", ""}) EXPECT_EQ(CharacterSetRefusal(shown), "") << shown;
  for (const char* garbled : {"ISO-8859-1", "ISO-8859-15", "KOI8-R", "EUC-JP"}) {
    EXPECT_EQ(CharacterSetRefusal(garbled),
              std::string("the locale's character set is ") + garbled +
                  ", and the interactive program shows its screens in UTF-8: run it in a UTF-8 locale "
                  "(LC_ALL=C.UTF-8) on a terminal that shows UTF-8");
  }
}

// A terminal type the program cannot drive is refused with its reason, the terminal left as
// it was; a type that cannot place the cursor (dumb) would show the screen as one long line.
// Curses installs signal handlers of its own as it starts; a terminal refused after that leaves
// none of them behind. A program started with broken pipes ignored keeps ignoring them.
TEST_F(TerminalConsoleTest, SignalHandlingIsLeftAsItWasByARefusalAndIgnoredPipesStayIgnored) {
  struct sigaction before {};
  sigaction(SIGINT, nullptr, &before);
  std::string refusal;
  EXPECT_EQ(OpenTerminalConsoleOn(terminal_.Slave(), terminal_.Slave(), "dumb", false, &refusal), nullptr);
  struct sigaction after {};
  sigaction(SIGINT, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler) << "curses' handler is left behind";

  struct sigaction pipeBefore {};
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &pipeBefore);
  {
    auto console = OpenOn(terminal_);
    ASSERT_NE(console, nullptr);
    struct sigaction pipeNow {};
    sigaction(SIGPIPE, nullptr, &pipeNow);
    EXPECT_EQ(pipeNow.sa_handler, SIG_IGN) << "ignored broken pipes would end the program";
  }
  sigaction(SIGPIPE, &pipeBefore, nullptr);
}

TEST_F(TerminalConsoleTest, ATerminalTypeThatCannotBeDrivenGivesNoConsoleAndSaysWhy) {
  const std::pair<const char*, std::string> cases[] = {
      {nullptr, "the interactive program needs the terminal type in TERM"},
      {"", "the interactive program needs the terminal type in TERM"},
      {"nosuch", "the terminal type \"nosuch\" (TERM) is not known on this system"},
      {"dumb", "the terminal type \"dumb\" (TERM) cannot place the cursor, and the interactive program needs a "
               "full-screen terminal"},
  };
  for (const auto& [type, reason] : cases) {
    std::string refusal;
    EXPECT_EQ(OpenTerminalConsoleOn(terminal_.Slave(), terminal_.Slave(), type, false, &refusal), nullptr)
        << (type ? type : "no type");
    EXPECT_EQ(refusal, reason);
    EXPECT_TRUE(SameModes(terminal_.Modes(), before_)) << (type ? type : "no type");
  }
  EXPECT_NE(OpenOn(terminal_, "vt100"), nullptr) << "a terminal that can be driven is refused after them";
}

TEST(TerminalConsoleSize, SmallTerminalShowsTheNoticeInsteadOfTheCells) {
  PseudoTerminal terminal(60, 20);
  if (!terminal.Usable()) GTEST_SKIP() << "no pseudo-terminal";
  auto console = OpenOn(terminal);
  ASSERT_NE(console, nullptr);
  Put(*console, 1, 1, "CELLS", 0x07);
  console->Present();
  const std::string shown = terminal.Shown();
  EXPECT_NE(shown.find("80 x 25"), std::string::npos);
  EXPECT_NE(shown.find("60 x 20"), std::string::npos);
  EXPECT_EQ(shown.find("CELLS"), std::string::npos);
  terminal.Type("y");  // typed at the notice: dropped, it would act on an unseen screen
  KeyPress press;
  EXPECT_FALSE(console->ReadKey(press, 50));
}

TEST_F(TerminalConsoleTest, QueryTakesTheRepliesAndLeavesTheKeys) {
  auto console = OpenOn(terminal_);
  ASSERT_NE(console, nullptr);
  terminal_.Shown();
  // The terminal's answers, with keys typed before and between them.
  terminal_.Type("x\x1b[4;480;640t" "\x1b_Gi=31;OK\x1b\\" "y" "\x1b[?62;4c" "z");
  const auto replies = console->Query(GraphicsQuestions(), IsLastGraphicsReply, 2000);
  EXPECT_NE(terminal_.Shown().find(GraphicsQuestions()), std::string::npos) << "the questions were not sent";
  const std::vector<std::string> expected = {"\x1b[4;480;640t", "\x1b_Gi=31;OK\x1b\\", "\x1b[?62;4c"};
  EXPECT_EQ(replies, expected);
  EXPECT_EQ(ReadTerminalAnswers(replies).pixelWidth, 640);
  KeyPress press;
  for (const char key : std::string("xyz")) {
    ASSERT_TRUE(console->ReadKey(press, 1000));
    EXPECT_EQ(press.code, key);
  }
  EXPECT_FALSE(console->ReadKey(press, 50));
}

TEST_F(TerminalConsoleTest, QueryGivesUpAfterItsTimeOutAndLateRepliesAreNoKeys) {
  auto console = OpenOn(terminal_);
  ASSERT_NE(console, nullptr);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(console->Query("\x1b[c", IsLastGraphicsReply, 80).empty());
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(80));
  terminal_.Type("\x1b[?62;4c" "\x1b_Gi=31;OK\x1b\\" "q");
  KeyPress press;
  ASSERT_TRUE(console->ReadKey(press, 1000));
  EXPECT_EQ(press.code, 'q');
  EXPECT_FALSE(console->ReadKey(press, 50));
}

TEST_F(TerminalConsoleTest, RedrawSendsEveryCellAgain) {
  auto console = OpenOn(terminal_);
  ASSERT_NE(console, nullptr);
  Put(*console, 1, 1, "FIRST", 0x07);
  Put(*console, 70, 25, "LAST", 0x1E);
  console->Present();
  terminal_.Shown();
  console->Present();
  EXPECT_EQ(terminal_.Shown(), "");
  console->Redraw();
  const std::string shown = terminal_.Shown();
  EXPECT_NE(shown.find("\x1b[H\x1b[2J"), std::string::npos) << "the terminal was not cleared first";
  EXPECT_NE(shown.find("FIRST"), std::string::npos);
  EXPECT_NE(shown.find("LAST"), std::string::npos);
}

// The presenter's choice as the environment makes it, for one test: LCNET_GRAPHICS as given
// (nullptr: unset) and outside any terminal multiplexer.
class GraphicsEnvironmentFor {
 public:
  explicit GraphicsEnvironmentFor(const char* setting) {
    for (const char* name : {"LCNET_GRAPHICS", "TMUX", "STY"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(name);
    }
    if (setting) ::setenv("LCNET_GRAPHICS", setting, 1);
  }
  ~GraphicsEnvironmentFor() {
    for (const auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1); else ::unsetenv(name.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(TerminalConsoleTest, ThePresenterIsChosenOnceFromTheTerminalsAnswers) {
  const GraphicsEnvironmentFor environment(nullptr);
  auto console = OpenOn(terminal_);
  ASSERT_NE(console, nullptr);
  terminal_.Shown();
  terminal_.Type("\x1b[4;400;640t" "\x1b[?63;1;4c");
  EXPECT_EQ(console->ChosenGraphicsKind(), GraphicsKind::Sixel);
  EXPECT_NE(terminal_.Shown().find(GraphicsQuestions()), std::string::npos);
  // Kept for the run: not asked again, whatever the terminal would say now.
  terminal_.Type("\x1b_Gi=31;OK\x1b\\" "\x1b[?62c");
  EXPECT_EQ(console->ChosenGraphicsKind(), GraphicsKind::Sixel);
  EXPECT_EQ(terminal_.Shown().find("\x1b[c"), std::string::npos);
}

TEST_F(TerminalConsoleTest, TheSettingChoosesThePresenterWithoutAsking) {
  const std::pair<const char*, GraphicsKind> settings[] = {
      {"sixel", GraphicsKind::Sixel}, {"kitty", GraphicsKind::Kitty},
      {"text", GraphicsKind::Text},   {"none", GraphicsKind::None}};
  for (const auto& [setting, kind] : settings) {
    const GraphicsEnvironmentFor environment(setting);
    auto console = OpenOn(terminal_);
    ASSERT_NE(console, nullptr);
    terminal_.Shown();
    EXPECT_EQ(console->ChosenGraphicsKind(), kind) << setting;
    EXPECT_EQ(terminal_.Shown().find("\x1b[c"), std::string::npos) << setting << ": the terminal was asked";
  }
}

TEST_F(TerminalConsoleTest, WithoutGraphicsGraphModeIsRefusedAndTheCellsStay) {
  const GraphicsEnvironmentFor environment("none");
  auto console = OpenOn(terminal_);
  ASSERT_NE(console, nullptr);
  Put(*console, 1, 1, "CELLS", 0x07);
  console->Present();
  terminal_.Shown();
  Raster raster;
  EXPECT_FALSE(console->BeginGraphics(raster));
  EXPECT_FALSE(console->InGraphics());
  console->Present();
  EXPECT_EQ(terminal_.Shown(), "");
}

// What the console's presenter must have sent, from a presenter of the same kind given the
// same calls.
class MirrorPresenter {
 public:
  explicit MirrorPresenter(GraphicsKind kind) : presenter_(MakeGraphicsPresenter(kind)) {}
  GraphicsPresenter& operator*() { return *presenter_; }
  GraphicsPresenter* operator->() { return presenter_.get(); }

 private:
  std::unique_ptr<GraphicsPresenter> presenter_;
};

TerminalSize SizeOf(int columns, int rows, int pixelWidth = 0, int pixelHeight = 0) {
  TerminalSize size;
  size.columns = columns;
  size.rows = rows;
  size.pixelWidth = pixelWidth;
  size.pixelHeight = pixelHeight;
  return size;
}

void Contains(const std::string& shown, const std::string& part, const char* what) {
  ASSERT_FALSE(part.empty()) << what;
  EXPECT_NE(shown.find(part), std::string::npos) << what << " was not sent";
}

class TerminalGraphModeTest : public TerminalConsoleTest, public ::testing::WithParamInterface<GraphicsKind> {};

const char* SettingOf(GraphicsKind kind) {
  return kind == GraphicsKind::Sixel ? "sixel" : kind == GraphicsKind::Kitty ? "kitty" : "text";
}

TEST_P(TerminalGraphModeTest, ShowsThePictureThenTheChangesAndGivesTheCellsBack) {
  const GraphicsEnvironmentFor environment(SettingOf(GetParam()));
  terminal_.Resize(ScreenColumns, ScreenRows, 800, 500);
  auto console = OpenOn(terminal_);
  ASSERT_NE(console, nullptr);
  for (int row = 1; row <= ScreenRows; ++row) Put(*console, 1, row, "row " + std::to_string(row) + " text", 0x1E);
  console->Present();
  terminal_.Shown();

  Raster raster;
  raster.Rectangle(0, 0, 639, 479);
  MirrorPresenter mirror(GetParam());
  const TerminalSize size = TerminalConsole::PictureSize(GetParam(), SizeOf(ScreenColumns, ScreenRows, 800, 500));
  ASSERT_TRUE(console->BeginGraphics(raster));
  EXPECT_TRUE(console->InGraphics());
  std::string shown = terminal_.Shown();
  Contains(shown, mirror->PresentAll(raster, size), "the whole picture");
  EXPECT_EQ(shown.find("row 1 text"), std::string::npos) << "cells shown in graph mode";

  // The change as the raster reports it, from a copy given the same drawing.
  Raster expected = raster;
  expected.Bar(300, 200, 340, 220);
  const RasterRect change = expected.TakeChanged();
  raster.Bar(300, 200, 340, 220);
  KeyPress press;
  EXPECT_FALSE(console->ReadKey(press, 10));  // a key wait presents the change
  EXPECT_TRUE(raster.TakeChanged().Empty()) << "the console did not take the change";
  shown = terminal_.Shown();
  Contains(shown, mirror->PresentChange(expected, change, size), "the change");
  EXPECT_LT(shown.size(), MirrorPresenter(GetParam())->PresentAll(expected, size).size())
      << "more than the change was sent";
  console->PresentGraphics();
  EXPECT_EQ(terminal_.Shown(), "") << "sent again without a change";

  console->EndGraphics();
  EXPECT_FALSE(console->InGraphics());
  shown = terminal_.Shown();
  const std::size_t cleared = shown.find(mirror->Clear(size));
  ASSERT_NE(cleared, std::string::npos) << "the images were not removed";
  const std::size_t screenCleared = shown.find("\x1b[H\x1b[2J", cleared);
  ASSERT_NE(screenCleared, std::string::npos);
  std::size_t at = screenCleared;
  for (int row = 1; row <= ScreenRows; ++row) {
    at = shown.find("row " + std::to_string(row) + " text", at);
    ASSERT_NE(at, std::string::npos) << "row " << row << " was not drawn again";
  }
}

TEST_P(TerminalGraphModeTest, AResizeShowsThePictureAgainAtTheNewSize) {
  const GraphicsEnvironmentFor environment(SettingOf(GetParam()));
  auto console = OpenOn(terminal_);
  ASSERT_NE(console, nullptr);
  Raster raster;
  raster.Line(0, 0, 639, 479);
  MirrorPresenter mirror(GetParam());
  ASSERT_TRUE(console->BeginGraphics(raster));
  terminal_.Shown();
  terminal_.Resize(120, 40, 1200, 800);
  ::raise(SIGWINCH);
  console->PresentGraphics();
  Contains(terminal_.Shown(), mirror->PresentAll(raster, TerminalConsole::PictureSize(GetParam(), SizeOf(120, 40, 1200, 800))),
           "the picture at the new size");
  // Smaller than the screen: the picture is still shown and keys still count.
  terminal_.Resize(60, 20, 600, 400);
  ::raise(SIGWINCH);
  console->PresentGraphics();
  Contains(terminal_.Shown(), mirror->PresentAll(raster, TerminalConsole::PictureSize(GetParam(), SizeOf(60, 20, 600, 400))),
           "the picture in a small window");
  terminal_.Type("q");
  KeyPress press;
  ASSERT_TRUE(console->ReadKey(press, 1000));
  EXPECT_EQ(press.code, 'q');
}

bool GathersChanges(GraphicsKind kind) { return kind != GraphicsKind::Text; }

// The kitty graphics commands of a stream and the cursor placements before them, without the
// console's other control sequences, which the kitty screen of the tests does not know.
std::string KittyCommands(const std::string& stream) {
  std::string commands;
  for (std::size_t at = stream.find('\x1b'); at != std::string::npos; at = stream.find('\x1b', at + 1)) {
    if (stream.compare(at, 3, "\x1b_G") == 0) {
      const std::size_t end = stream.find("\x1b\\", at);
      if (end == std::string::npos) break;
      commands += stream.substr(at, end + 2 - at);
      at = end + 1;
    } else if (stream.compare(at, 2, "\x1b[") == 0) {
      const std::size_t end = stream.find_first_of("@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~", at + 2);
      if (end == std::string::npos) break;
      if (stream[end] == 'H') commands += stream.substr(at, end + 1 - at);
      at = end;
    }
  }
  return commands;
}

bool SameCanvas(const test::Canvas& a, const test::Canvas& b) {
  return a.width == b.width && a.height == b.height &&
         std::equal(a.rgb.begin(), a.rgb.end(), b.rgb.begin(), [](const RgbColour& p, const RgbColour& q) {
           return p.red == q.red && p.green == q.green && p.blue == q.blue;
         });
}

// A long computation tests the keyboard after every point, and presents its progress: each
// shows the picture as it has grown (a pixel picture once PictureInterval has passed since the
// last), so the user watches a curve grow.
TEST_P(TerminalGraphModeTest, EveryTestOfTheKeyboardPresentsTheGrowingPicture) {
  const GraphicsEnvironmentFor environment(SettingOf(GetParam()));
  terminal_.Resize(ScreenColumns, ScreenRows, 800, 500);
  auto console = OpenOn(terminal_);
  ASSERT_NE(console, nullptr);
  Raster raster;
  raster.Rectangle(0, 0, 639, 479);
  ASSERT_TRUE(console->BeginGraphics(raster));
  terminal_.Shown();
  const TerminalSize size = TerminalConsole::PictureSize(GetParam(), SizeOf(ScreenColumns, ScreenRows, 800, 500));
  // The same drawing on a copy, shown by a presenter of the same kind.
  Raster copy = raster;
  copy.TakeChanged();
  MirrorPresenter mirror(GetParam());
  mirror->PresentAll(copy, size);
  for (int column = 100; column < 500; column += 80) {
    copy.Bar(column, 200, column + 7, 207);
    const std::string expected = mirror->PresentChange(copy, copy.TakeChanged(), size);
    raster.Bar(column, 200, column + 7, 207);
    if (GathersChanges(GetParam())) {
      std::this_thread::sleep_for(TerminalConsole::PictureInterval + std::chrono::milliseconds(2));
    }
    if (column % 160 == 100) {
      EXPECT_FALSE(console->KeyWaiting());
    } else {
      console->PresentGraphicsWhenDue();
    }
    EXPECT_TRUE(raster.TakeChanged().Empty()) << "column " << column << " was not presented";
    Contains(terminal_.Shown(), expected, "the grown picture");
  }
  terminal_.Type("\x1b");
  EXPECT_TRUE(console->KeyWaiting()) << "Esc between the points";
  console->EndGraphics();
}

// A graph drawn column by column with a test of the keyboard after each: a pixel picture
// gathers the columns between its sends, so the drawing costs at most three times the bytes of
// the finished picture sent whole, and what the terminal shows at the end is that picture.
TEST_P(TerminalGraphModeTest, AGraphDrawnColumnByColumnSendsLittleMoreThanTheFinishedPicture) {
  const GraphicsEnvironmentFor environment(SettingOf(GetParam()));
  terminal_.Resize(ScreenColumns, ScreenRows, 800, 500);
  auto console = OpenOn(terminal_);
  ASSERT_NE(console, nullptr);
  Raster raster;
  raster.Rectangle(0, 0, 639, 479);
  ASSERT_TRUE(console->BeginGraphics(raster));
  const std::string first = terminal_.Shown();
  const TerminalSize size = TerminalConsole::PictureSize(GetParam(), SizeOf(ScreenColumns, ScreenRows, 800, 500));
  int y = 240;
  for (int column = 10; column < 630; ++column) {
    const int next = 240 + static_cast<int>(200 * std::sin(column / 40.0));
    raster.Line(column - 1, y, column, next);
    y = next;
    EXPECT_FALSE(console->KeyWaiting());
  }
  KeyPress press;
  EXPECT_FALSE(console->ReadKey(press, 0));  // the wait for a key after the drawing sends the rest
  const std::string drawing = terminal_.Shown();
  const std::string finished = MirrorPresenter(GetParam())->PresentAll(raster, size);
  if (GathersChanges(GetParam())) {
    EXPECT_LE(drawing.size(), 3 * finished.size());
  }
  if (GetParam() == GraphicsKind::Sixel) {
    const PixelSize window = WindowPixels(size);
    test::Canvas shown(window.width, window.height), expected(window.width, window.height);
    test::PaintSixel(first + drawing, shown);
    test::PaintSixel(finished, expected);
    EXPECT_TRUE(SameCanvas(shown, expected)) << "the terminal does not show the finished picture";
  } else if (GetParam() == GraphicsKind::Kitty) {
    test::KittyScreen shown(size.columns, size.rows, CellPixels(size)), expected(size.columns, size.rows, CellPixels(size));
    ASSERT_TRUE(shown.Apply(KittyCommands(first + drawing))) << shown.Error();
    ASSERT_TRUE(expected.Apply(finished)) << expected.Error();
    EXPECT_TRUE(SameCanvas(shown.Compose(), expected.Compose())) << "the terminal does not show the finished picture";
  }
  console->EndGraphics();
}

INSTANTIATE_TEST_SUITE_P(Presenters, TerminalGraphModeTest,
                         ::testing::Values(GraphicsKind::Sixel, GraphicsKind::Kitty, GraphicsKind::Text),
                         [](const auto& info) { return std::string(SettingOf(info.param)); });

TEST_F(TerminalConsoleTest, PixelSizeComesFromTheDeviceElseFromTheReportKeptInStepWithTheCells) {
  const GraphicsEnvironmentFor environment(nullptr);
  auto console = OpenOn(terminal_);
  ASSERT_NE(console, nullptr);
  EXPECT_EQ(console->WindowSize().pixelWidth, 0);
  terminal_.Type("\x1b[4;500;800t" "\x1b[?62c");
  console->AskAboutGraphics();
  EXPECT_EQ(console->WindowSize().pixelWidth, 800);
  EXPECT_EQ(console->WindowSize().pixelHeight, 500);
  terminal_.Resize(100, 30);
  ::raise(SIGWINCH);
  console->Present();
  EXPECT_EQ(console->WindowSize().columns, 100);
  EXPECT_EQ(console->WindowSize().pixelWidth, 1000);
  EXPECT_EQ(console->WindowSize().pixelHeight, 600);
  terminal_.Resize(100, 30, 1204, 544);  // the device's own size wins, in whole cells
  ::raise(SIGWINCH);
  console->Present();
  EXPECT_EQ(console->WindowSize().pixelWidth, 1200);
  EXPECT_EQ(console->WindowSize().pixelHeight, 540);
}

TEST(TerminalPictureSize, ASixelPictureEndsWithinTheBandThatBeginsTheLastTextRow) {
  struct Case {
    GraphicsKind kind;
    TerminalSize window;
    int pictureHeight;
  };
  const Case cases[] = {
      {GraphicsKind::Sixel, SizeOf(80, 25, 480, 325), 318},  // last row from 312: bands to 318
      {GraphicsKind::Sixel, SizeOf(80, 40, 480, 520), 510},  // from 507: the band 504..509
      {GraphicsKind::Sixel, SizeOf(80, 25, 640, 400), 390},  // from 384, a band's top
      {GraphicsKind::Sixel, SizeOf(80, 25, 0, 0), 0},        // unknown stays unknown
      {GraphicsKind::Kitty, SizeOf(80, 25, 480, 325), 325},  // placed on cells: all of it
      {GraphicsKind::Text, SizeOf(80, 25, 480, 325), 325},
  };
  for (const auto& c : cases) {
    const TerminalSize size = TerminalConsole::PictureSize(c.kind, c.window);
    EXPECT_EQ(size.pixelHeight, c.pictureHeight) << c.window.rows << " rows of " << c.window.pixelHeight;
    EXPECT_EQ(size.pixelWidth, c.window.pixelWidth);
    EXPECT_EQ(size.columns, c.window.columns);
    EXPECT_EQ(size.rows, c.window.rows);
  }
}

// xterm shows no part of a sixel image larger than its largest (1000 x 1000 unless set
// otherwise), and next to nothing of a band of six rows that passes it: in a larger window
// the picture is as large as the terminal shows, in whole bands.
TEST(TerminalPictureSize, ASixelPictureIsNoLargerThanTheLargestImageTheTerminalShows) {
  struct Case {
    GraphicsKind kind;
    TerminalSize window;
    int maxWidth, maxHeight;
    int pictureWidth, pictureHeight;
  };
  const Case cases[] = {
      {GraphicsKind::Sixel, SizeOf(209, 75, 1254, 975), 1000, 1000, 1000, 966},
      {GraphicsKind::Sixel, SizeOf(200, 70, 1200, 1400), 1000, 1000, 1000, 996},  // whole bands
      {GraphicsKind::Sixel, SizeOf(210, 78, 1260, 1014), 1000, 1000, 1000, 996},
      {GraphicsKind::Sixel, SizeOf(80, 25, 480, 325), 1000, 1000, 480, 318},  // a small window: as before
      {GraphicsKind::Sixel, SizeOf(209, 75, 1254, 975), 0, 0, 1254, 966},     // not told: the window
      {GraphicsKind::Kitty, SizeOf(209, 75, 1254, 975), 1000, 1000, 1254, 975},
  };
  for (const auto& c : cases) {
    TerminalAnswers answers;
    answers.sixelMaxWidth = c.maxWidth;
    answers.sixelMaxHeight = c.maxHeight;
    const TerminalSize size = TerminalConsole::PictureSize(c.kind, c.window, answers);
    EXPECT_EQ(size.pixelWidth, c.pictureWidth) << c.window.pixelWidth << " x " << c.window.pixelHeight;
    EXPECT_EQ(size.pixelHeight, c.pictureHeight) << c.window.pixelWidth << " x " << c.window.pixelHeight;
  }
}

TEST_F(TerminalConsoleTest, TheSixelPictureOfALargeWindowIsAsLargeAsTheTerminalSaidItShows) {
  const GraphicsEnvironmentFor environment(nullptr);
  terminal_.Resize(200, 70, 1200, 910);
  auto console = OpenOn(terminal_);
  ASSERT_NE(console, nullptr);
  terminal_.Type("\x1b[?2;0;1000;1000S" "\x1b[?63;1;2;4;6;9;15;22c");
  console->AskAboutGraphics();
  ASSERT_EQ(console->ChosenGraphicsKind(), GraphicsKind::Sixel);
  terminal_.Shown();
  Raster raster;
  raster.Rectangle(0, 0, 639, 479);
  ASSERT_TRUE(console->BeginGraphics(raster));
  const std::string shown = terminal_.Shown();
  EXPECT_NE(shown.find("\"1;1;1000;"), std::string::npos) << "the picture is not 1000 pixels wide";
  EXPECT_EQ(shown.find("\"1;1;1200;"), std::string::npos) << "the picture is wider than the terminal shows";
  console->EndGraphics();
}

// Puts the calling child in a process group of its own, whose parent (the test) is in the same
// session but another group, as a shell with job control starts a program: such a group can be
// stopped however the tests were started. The test's own group may be orphaned (a background
// job of a shell that has gone, setsid, script), and a stop raised in an orphaned group is
// dropped.
void TakeAGroupThatCanBeStopped() { ::setpgid(0, 0); }

// Forks a child that shows `raster` as a graph on the test terminal in the text presenter,
// with a cursor shape of its own, is stopped (it raises SIGTSTP, as kill -TSTP would) and,
// going on, waits once for a key before it ends with exit code 0. With `ownSession` the child
// is in a session of its own, so its group is orphaned and the system drops the stop.
pid_t StopWhileAGraphIsShown(const PseudoTerminal& terminal, Raster& raster, bool ownSession) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  if (ownSession) {
    ::setsid();
  } else {
    TakeAGroupThatCanBeStopped();
  }
  ::signal(SIGTSTP, SIG_DFL);  // as a shell with job control starts a program
  auto console = OpenOn(terminal);
  if (!console || !console->BeginGraphics(raster)) std::_Exit(3);
  console->SetShape(0x0607);
  ::raise(SIGTSTP);
  KeyPress press;
  console->ReadKey(press, 10);
  std::_Exit(0);
}

// Stopped from outside (kill -TSTP) while a graph is shown, the program gives the terminal
// back as it found it, cursor shape included; going on (fg), it shows the picture again,
// which the terminal lost meanwhile. The program runs in a child, which the test stops and
// continues as a shell would.
TEST_F(TerminalConsoleTest, AStopGivesTheTerminalBackAndGoingOnShowsThePictureAgain) {
  const GraphicsEnvironmentFor environment("text");
  Raster raster;
  raster.Rectangle(0, 0, 639, 479);
  const std::string picture = MirrorPresenter(GraphicsKind::Text)->PresentAll(raster, SizeOf(80, 25));
  const pid_t child = StopWhileAGraphIsShown(terminal_, raster, false);
  ASSERT_GE(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_TRUE(SameModes(terminal_.Modes(), before_)) << "the terminal modes while stopped";
  const std::string stopped = terminal_.Shown();
  const std::size_t shownAt = stopped.find(picture);
  ASSERT_NE(shownAt, std::string::npos) << "the picture was not shown";
  const std::size_t left = stopped.find("\x1b[?1049l", shownAt);
  EXPECT_NE(left, std::string::npos) << "the program's screen is still up while it is stopped";
  EXPECT_NE(stopped.find("\x1b[0 q", shownAt), std::string::npos) << "the user's cursor shape is not back";
  ::kill(child, SIGCONT);
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string resumed = terminal_.Shown();
  EXPECT_NE(resumed.find(picture), std::string::npos) << "the picture was not shown again";
  EXPECT_NE(resumed.find("\x1b[?25l"), std::string::npos) << "the cursor shown at the stop stays over the picture";
}

// A program of an orphaned process group (started by a terminal or a shell that has gone) is
// not stopped by a stop and gets no SIGCONT; the screen it gave back is drawn again all the
// same, not left blank.
TEST_F(TerminalConsoleTest, AStopThatDoesNotStopStillDrawsTheScreenAgain) {
  const GraphicsEnvironmentFor environment("text");
  Raster raster;
  raster.Rectangle(0, 0, 639, 479);
  const std::string picture = MirrorPresenter(GraphicsKind::Text)->PresentAll(raster, SizeOf(80, 25));
  const pid_t child = StopWhileAGraphIsShown(terminal_, raster, true);
  ASSERT_GE(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the program was stopped after all";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string shown = terminal_.Shown();
  const std::size_t given = shown.find("\x1b[?1049l", shown.find(picture));
  ASSERT_NE(given, std::string::npos) << "the terminal was not given back at the stop";
  EXPECT_NE(shown.find(picture, given), std::string::npos) << "the screen was left blank";
}

// A terminal without a screen of its own (vt100, the Linux console) keeps the program's
// screen while it is stopped: the shell's lines go below it, not over the middle of it.
TEST_F(TerminalConsoleTest, AStopOnATerminalWithoutAScreenOfItsOwnLeavesTheCursorOnTheLastRow) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TakeAGroupThatCanBeStopped();
    ::signal(SIGTSTP, SIG_DFL);
    auto console = OpenOn(terminal_, "vt100");
    if (!console) std::_Exit(3);
    console->SetCursorPosition(10, 12);
    console->Present();
    ::raise(SIGTSTP);
    std::_Exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status));
  const std::string shown = terminal_.Shown();
  ::kill(child, SIGCONT);
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  const std::size_t placed = shown.rfind("\x1b[12;10H");
  ASSERT_NE(placed, std::string::npos) << "the cursor was not placed";
  // The cursor addresses sent since: the last one is to the first column of the last row or
  // past it.
  const std::regex address("\x1b\\[([0-9]+);1H");
  int row = 0;
  for (auto it = std::sregex_iterator(shown.begin() + static_cast<std::ptrdiff_t>(placed), shown.end(), address);
       it != std::sregex_iterator(); ++it) {
    row = std::stoi((*it)[1]);
  }
  EXPECT_GE(row, ScreenRows) << "the cursor stays in the middle of the screen";
}

using TerminalConsoleDeathTest = TerminalConsoleTest;

[[noreturn]] void ThrowUncaught() { throw std::runtime_error("nobody catches this"); }

TEST_F(TerminalConsoleDeathTest, SignalGivesTheTerminalBackBeforeTheProgramEnds) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child must use this very terminal
  EXPECT_EXIT(
      {
        auto console = OpenOn(terminal_);
        if (console) ::raise(SIGTERM);
        std::_Exit(3);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_TRUE(SameModes(terminal_.Modes(), before_));
}

TEST_F(TerminalConsoleDeathTest, UncaughtExceptionGivesTheTerminalBack) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child must use this very terminal
  // Leaving a noexcept function by an exception ends the program through std::terminate.
  auto runWithoutCatching = [this]() noexcept {
    auto console = OpenOn(terminal_);
    if (console) ThrowUncaught();
  };
  EXPECT_DEATH(runWithoutCatching(), "");
  EXPECT_TRUE(SameModes(terminal_.Modes(), before_));
  const std::string shown = terminal_.Shown();
  EXPECT_NE(shown.find("\x1b[?1049l"), std::string::npos) << "the program's screen is still up: " << shown;
}

TEST_F(TerminalConsoleDeathTest, EveryWayOutWhileGraphsAreShownRemovesThemBeforeTheTerminalIsGivenBack) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child must use this very terminal
  const GraphicsEnvironmentFor environment("kitty");
  const std::string removed = MirrorPresenter(GraphicsKind::Kitty)->Clear(SizeOf(80, 25));
  // Every signal from outside whose default ends the program, and an exception nobody catches.
  const int ways[] = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT, SIGPIPE,  SIGUSR1,  SIGUSR2, SIGALRM, SIGVTALRM,
                      SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,   SIGPWR,   SIGSTKFLT, SIGRTMIN, SIGRTMAX, 0};
  for (const int signal : ways) {
    auto leave = [this, signal]() noexcept {
      auto console = OpenOn(terminal_);
      Raster raster;
      if (!console || !console->BeginGraphics(raster)) std::_Exit(3);
      if (signal != 0) ::raise(signal);
      ThrowUncaught();
    };
    if (signal != 0) {
      EXPECT_EXIT(leave(), ::testing::KilledBySignal(signal), "") << signal;
    } else {
      EXPECT_DEATH(leave(), "");
    }
    EXPECT_TRUE(SameModes(terminal_.Modes(), before_)) << signal;
    const std::string shown = terminal_.Shown();
    const std::string picture = MirrorPresenter(GraphicsKind::Kitty)->PresentAll(Raster(), SizeOf(80, 25));
    const std::size_t shownAt = shown.rfind(picture);
    ASSERT_NE(shownAt, std::string::npos) << signal << ": the picture was not shown";
    const std::size_t cleared = shown.find(removed, shownAt + picture.size());
    ASSERT_NE(cleared, std::string::npos) << signal << ": the images were not removed";
    EXPECT_NE(shown.find("\x1b[?1049l", cleared), std::string::npos) << signal << ": the program's screen is still up";
  }
}

TEST_F(TerminalConsoleTest, ClosingWhileGraphsAreShownRemovesThemFirst) {
  const GraphicsEnvironmentFor environment("kitty");
  auto console = OpenOn(terminal_);
  ASSERT_NE(console, nullptr);
  Raster raster;
  ASSERT_TRUE(console->BeginGraphics(raster));
  terminal_.Shown();
  console.reset();
  EXPECT_TRUE(SameModes(terminal_.Modes(), before_));
  const std::string shown = terminal_.Shown();
  const std::size_t cleared = shown.find(MirrorPresenter(GraphicsKind::Kitty)->Clear(SizeOf(80, 25)));
  ASSERT_NE(cleared, std::string::npos) << "the images were not removed";
  EXPECT_NE(shown.find("\x1b[?1049l", cleared), std::string::npos);
}

}  // namespace
}  // namespace lcnet
