// The real program in xterm emulating a VT340 (sixel graphics) on a virtual X display, as
// the xterm tests start it, drive it with xdotool and read its window from screenshots.
// xterm's own colours are moved one step off black and white, so pure black and pure white
// pixels can only come from the picture.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

#include "program_screens_test_support.h"

namespace lcnet::e2e {

// How long a test waits for xterm to show or to receive what it expects.
inline constexpr int XtermWaitMs = 10000;

inline bool Installed(const char* program) {
  return RunCapturing({"sh", "-c", std::string("command -v ") + program}).find(program) != std::string::npos;
}

// A program started in the background; ended (it and nothing else) when this goes.
class Background {
 public:
  Background(const std::vector<std::string>& argv, int passFd = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (passFd >= 0) posix_spawn_file_actions_adddup2(&actions, passFd, 3);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Background() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;

 private:
  pid_t pid_ = -1;
};

struct Picture {
  int width = 0, height = 0;
  std::string rgb;  // three bytes a pixel, row by row
  bool Pure(int x, int y, unsigned char level) const {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    return static_cast<unsigned char>(rgb[at]) == level && static_cast<unsigned char>(rgb[at + 1]) == level &&
           static_cast<unsigned char>(rgb[at + 2]) == level;
  }
};

struct Area {
  int x = 0, y = 0, width = 0, height = 0;
};

// Reads a binary PPM (P6, maximum 255, or 65535 as xwdtopnm writes a screen on which a window
// has a visual of its own: then the high byte of each sample is kept).
inline Picture ParsePpm(const std::string& bytes) {
  std::istringstream in(bytes);
  std::string magic;
  int maximum = 0;
  Picture picture;
  in >> magic >> picture.width >> picture.height >> maximum;
  in.get();
  if (magic != "P6" || (maximum != 255 && maximum != 65535)) return {};
  picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
  if (maximum == 255) {
    in.read(picture.rgb.data(), static_cast<std::streamsize>(picture.rgb.size()));
    return picture;
  }
  std::string wide(picture.rgb.size() * 2, '\0');
  in.read(wide.data(), static_cast<std::streamsize>(wide.size()));
  for (std::size_t i = 0; i < picture.rgb.size(); ++i) picture.rgb[i] = wide[2 * i];
  return picture;
}

// What the window shows: the pure black and pure white pixels and the longest white lines.
struct Seen {
  long black = 0, white = 0;
  int longestRow = 0, longestColumn = 0;  // the most white pixels in one pixel row / column
  long whiteAtTheBottom = 0;              // white pixels in the last text row
};

inline Seen Look(const Picture& picture, const Area& area, int rows) {
  Seen seen;
  std::vector<int> columnWhite(static_cast<std::size_t>(area.width), 0);
  for (int y = area.y; y < area.y + area.height && y < picture.height; ++y) {
    int rowWhite = 0;
    for (int x = area.x; x < area.x + area.width && x < picture.width; ++x) {
      if (picture.Pure(x, y, 0)) ++seen.black;
      if (!picture.Pure(x, y, 255)) continue;
      ++seen.white;
      ++rowWhite;
      ++columnWhite[static_cast<std::size_t>(x - area.x)];
      if (y >= area.y + area.height - area.height / rows) ++seen.whiteAtTheBottom;
    }
    seen.longestRow = std::max(seen.longestRow, rowWhite);
  }
  for (const int count : columnWhite) seen.longestColumn = std::max(seen.longestColumn, count);
  return seen;
}

class XtermSession : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* program : {"Xvfb", "xterm", "xdotool", "xwd", "xwdtopnm"}) {
      if (!Installed(program)) GTEST_SKIP() << program << " is not installed";
    }
  }

  std::string Display() const { return ":" + display_; }

  // Starts the virtual display; false when it did not come up.
  bool StartDisplay(const std::string& screen = "800x600") {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    server_ = std::make_unique<Background>(
        std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", screen + "x24", "-nolisten", "tcp"}, fds[1]);
    ::close(fds[1]);
    // The display number, once the server is ready. The server writes the number and its line
    // end apart and ends itself when the second write finds the pipe closed, so the pipe is
    // read up to the line end.
    display_.clear();
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') display_ += c;
    ::close(fds[0]);
    if (c != '\n') return false;
    while (!display_.empty() && display_.back() == ' ') display_.pop_back();
    return !display_.empty();
  }

  void Key(const std::string& key) const { RunCapturing({"env", "DISPLAY=" + Display(), "xdotool", "key", key}); }

  Picture Screenshot() const {
    return ParsePpm(RunCapturing({"sh", "-c", "xwd -root -silent -display " + Display() + " | xwdtopnm 2>/dev/null"}));
  }

  // The xterm window on the screen, once it has its size: it is there as a single pixel first.
  Area Window() const {
    Area area;
    e2e::WaitFor([&] {
      area = WindowNow();
      return area.width >= 80 && area.height >= 25;
    }, XtermWaitMs);
    // Without its outermost pixels, which the server may leave as they were under it.
    constexpr int Margin = 2;
    return {area.x + Margin, area.y + Margin, std::max(area.width - 2 * Margin, 0), std::max(area.height - 2 * Margin, 0)};
  }

  Area WindowNow() const {
    std::istringstream in(RunCapturing({"env", "DISPLAY=" + Display(), "xdotool", "search", "--sync", "--class",
                                        windowClass_, "getwindowgeometry", "--shell"}));
    Area area;
    std::string line;
    while (std::getline(in, line)) {
      const auto equals = line.find('=');
      if (equals == std::string::npos) continue;
      const std::string name = line.substr(0, equals);
      const int value = std::atoi(line.c_str() + equals + 1);
      if (name == "X") area.x = value;
      if (name == "Y") area.y = value;
      if (name == "WIDTH") area.width = value;
      if (name == "HEIGHT") area.height = value;
    }
    return area;
  }

  bool WaitForPicture(const std::function<bool(const Picture&)>& condition, Picture& last) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(XtermWaitMs);
    while (std::chrono::steady_clock::now() < end) {
      last = Screenshot();
      if (last.width > 0 && condition(last)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  // Runs `run` in xterm emulating a VT340 on the display, its colours one step off black and
  // white, and everything the terminal receives logged into `log`; gives the window's area
  // (empty when it did not come).
  Area StartXterm(const std::string& run, const std::filesystem::path& log,
                  const std::string& geometry = "80x25+0+0") {
    log_ = log;
    terminal_ = std::make_unique<Background>(std::vector<std::string>{
        "xterm", "-display", Display(), "-ti", "vt340", "-geometry", geometry, "-bg", "#010101", "-fg",
        "#fefefe", "-xrm", "XTerm*color0: #010101", "-xrm", "XTerm*color15: #fefefe", "-l", "-lf", log.string(),
        "-e", "sh", "-c", run});
    const Area window = Window();
    RunCapturing({"env", "DISPLAY=" + Display(), "xdotool", "mousemove", std::to_string(window.x + window.width / 2),
                  std::to_string(window.y + window.height / 2)});
    return window;
  }

  // How much the terminal has received so far.
  std::size_t Received() const { return ReadFile(log_).size(); }
  // Waits until the terminal has received `text` past the first `from` bytes. A screen reads
  // its key once what it shows is sent, and some empty the keyboard buffer first, so a key
  // for a screen is pressed only once the screen has come. Only cells that change are sent:
  // `text` must be new where it stands.
  bool WaitForReceived(const std::string& text, std::size_t from = 0) const {
    return e2e::WaitFor([&] { return ReadFile(log_).find(text, from) != std::string::npos; }, XtermWaitMs);
  }

  // From the title screen through the file dialog (the file given on the command line) to
  // the parts window.
  void OpenThePartsWindow() const {
    ASSERT_TRUE(WaitForReceived("\u2554")) << "the title screen did not come";
    Key("F1");
    ASSERT_TRUE(WaitForReceived(FilePrompt)) << "the file dialog did not come";
    Key("Return");
    // The end of the prompt may stand there already, from the file dialog's prompt.
    ASSERT_TRUE(WaitForReceived(std::string(CommandPrompt).substr(0, 40))) << "the parts window did not come";
  }

  // Writes the one-branch ladder into `directory` and gives the command that runs the program
  // on it there, with `settings` (such as "TERM=xterm-256color ") before it, outside any
  // multiplexer and with LCNET_GRAPHICS unset, so that the terminal's answers choose how the
  // graphs are shown; the program's exit code is kept.
  static std::string RunOnTheOneBranchLadder(const std::filesystem::path& directory, const std::string& settings) {
    std::ofstream(directory / "shunt.lad", std::ios::binary) << OneBranchFile;
    ::unsetenv("TMUX");
    return KeepingExitCode("cd " + ShellQuote(directory.string()) + " && unset LCNET_GRAPHICS STY && " + settings +
                           ShellQuote(LCNET_BINARY) + " shunt");
  }

  // From the parts window: Esc, the exit question and Y; the program ends with exit code 0.
  void LeaveTheProgram(const std::filesystem::path& directory) const {
    const std::size_t before = Received();
    Key("Escape");
    ASSERT_TRUE(WaitForReceived("Exit to shell", before)) << "the exit question did not come";
    Key("y");
    EXPECT_EQ(WaitForExitCode(directory, XtermWaitMs), 0);
  }

  std::string display_;
  std::string windowClass_ = "xterm";  // the terminal's window, as xdotool finds it
  std::filesystem::path log_;
  std::unique_ptr<Background> server_;
  std::unique_ptr<Background> terminal_;  // ended before the display
};

}  // namespace lcnet::e2e
