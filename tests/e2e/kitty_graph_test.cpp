// The real program in kitty on a virtual X display: kitty's answer to the graphics query
// chooses the kitty presenter, so the graphs are pictures placed on the window's cells, sent
// at the cells' own pixels (crisp: kitty scales nothing) and filling the window. A marker
// moved and moved back, and a help box taken away, leave the picture as it was; after a
// resize the picture fills the new window; Esc gives the parts window back with no picture
// left. kitty's colours are moved one step off black and white, so pure black and pure white
// pixels can only come from the picture.
#include "xterm_session.h"

namespace lcnet::e2e {
namespace {

class KittyGraph : public XtermSession {
 protected:
  void SetUp() override {
    for (const char* program : {"Xvfb", "kitty", "xdotool", "xwd", "xwdtopnm"}) {
      if (!Installed(program)) GTEST_SKIP() << program << " is not installed";
    }
    windowClass_ = "kitty";
  }

  // Runs `run` in a kitty window of 80 x 25 cells, everything it receives logged into `log`;
  // gives the window's area (empty when it did not come).
  Area StartKitty(const std::string& run, const std::filesystem::path& log) {
    log_ = log;
    terminal_ = std::make_unique<Background>(std::vector<std::string>{
        "env", "DISPLAY=" + Display(), "LIBGL_ALWAYS_SOFTWARE=1", "kitty", "--config", "NONE", "-o",
        "linux_display_server=x11", "-o", "remember_window_size=no", "-o", "initial_window_width=80c", "-o",
        "initial_window_height=25c", "-o", "cursor_blink_interval=0", "-o", "background=#010101", "-o",
        "foreground=#fefefe", "-o", "color0=#010101", "-o", "color15=#fefefe", "--dump-bytes", log.string(), "sh",
        "-c", run});
    const Area window = Window();
    RunCapturing({"env", "DISPLAY=" + Display(), "xdotool", "mousemove", std::to_string(window.x + window.width / 2),
                  std::to_string(window.y + window.height / 2)});
    return window;
  }

  void Resize(int width, int height) const {
    RunCapturing({"env", "DISPLAY=" + Display(), "xdotool", "search", "--class", windowClass_, "windowsize",
                  std::to_string(width), std::to_string(height)});
  }

  // The window once it differs from `before` and has then stayed as it is for a while (a
  // graph is drawn in steps); `changed` tells whether it came.
  Picture AfterChange(const Picture& before, const Area& area, bool& changed) const {
    Picture shot;
    changed = WaitForPicture([&](const Picture& p) { return !SameArea(p, before, area); }, shot);
    if (!changed) return shot;
    for (int same = 0; same < 3;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      const Picture next = Screenshot();
      same = SameArea(next, shot, area) ? same + 1 : 0;
      shot = next;
    }
    return shot;
  }

  // Presses `key` and gives the window once the key has shown.
  Picture Press(const std::string& key, const Picture& before, const Area& area) const {
    Key(key);
    bool changed = false;
    Picture after = AfterChange(before, area, changed);
    EXPECT_TRUE(changed) << key << " changed nothing";
    return after;
  }

  static bool SameArea(const Picture& a, const Picture& b, const Area& area) {
    if (a.width != b.width || a.height != b.height || a.width < area.x + area.width) return false;
    for (int y = area.y; y < area.y + area.height && y < a.height; ++y) {
      const std::size_t from = (static_cast<std::size_t>(y) * a.width + area.x) * 3;
      if (a.rgb.compare(from, static_cast<std::size_t>(area.width) * 3, b.rgb, from,
                        static_cast<std::size_t>(area.width) * 3) != 0) {
        return false;
      }
    }
    return true;
  }

  // Pixels that are neither pure black nor pure white: a white-on-black graph shown at the
  // cells' own pixels has none, a picture that kitty scaled has grey edges everywhere.
  static long Blurred(const Picture& p, const Area& area) {
    long count = 0;
    for (int y = area.y; y < area.y + area.height && y < p.height; ++y) {
      for (int x = area.x; x < area.x + area.width && x < p.width; ++x) count += !p.Pure(x, y, 0) && !p.Pure(x, y, 255);
    }
    return count;
  }
};

// The graph screen fills the window: its empty plot area is black, the frame's top and sides
// run nearly across it and the prompt is drawn in the last text row.
bool FillsTheWindow(const Picture& p, const Area& window, int rows) {
  const Seen seen = Look(p, window, rows);
  return seen.black > static_cast<long>(window.width) * window.height / 2 && seen.longestRow > window.width * 8 / 10 &&
         seen.longestColumn > window.height * 8 / 10 && seen.whiteAtTheBottom > 100;
}

TEST_F(KittyGraph, TheGraphsArePicturesFillingTheWindowAndTheTextScreenComesBackAfterwards) {
  ASSERT_TRUE(StartDisplay("1024x768"));
  TemporaryDirectory dir;
  const std::string run = RunOnTheOneBranchLadder(dir.Path(), "");
  const Area window = StartKitty(run, dir.Path() / "received.log");
  // kitty draws through OpenGL; a display without it cannot run kitty at all, which says
  // nothing of the program.
  if (window.width <= 0) GTEST_SKIP() << "kitty opened no window on the virtual display (no OpenGL?)";
  constexpr int Rows = 25;
  auto noPicture = [&](const Picture& p) {
    const Seen seen = Look(p, window, Rows);
    return seen.black == 0 && seen.white == 0;
  };
  Picture shot;
  OpenThePartsWindow();
  ASSERT_TRUE(WaitForPicture(noPicture, shot)) << "pure black or white before any graph";
  const Picture partsWindow = shot;

  Key("F7");
  ASSERT_TRUE(WaitForPicture([&](const Picture& p) { return FillsTheWindow(p, window, Rows); }, shot))
      << "black " << Look(shot, window, Rows).black << ", longest white row " << Look(shot, window, Rows).longestRow
      << ", column " << Look(shot, window, Rows).longestColumn << ", white in the last row "
      << Look(shot, window, Rows).whiteAtTheBottom << " in a window of " << window.width << " x " << window.height;
  bool changed = false;
  shot = AfterChange(partsWindow, window, changed);
  EXPECT_EQ(Blurred(shot, window), 0);

  // A frequency response in hertz, its attenuation from 100 kHz to 2 MHz.
  for (const char* key : {"f", "h", "a", "1", "0", "0", "k", "2", "M"}) shot = Press(key, shot, window);
  const Picture graph = shot;
  EXPECT_EQ(Blurred(graph, window), 0);

  for (const char* key : {"Right", "Right", "Right", "Left", "Left", "Left"}) shot = Press(key, shot, window);
  EXPECT_TRUE(SameArea(shot, graph, window)) << "the marker moved there and back left a trail";

  shot = Press("F1", shot, window);
  shot = Press("Escape", shot, window);
  EXPECT_TRUE(SameArea(shot, graph, window)) << "the help box did not put back what was under it";

  // 100 x 30 cells of kitty's font: the picture fills the larger window, crisp.
  Resize(900, 600);
  const Area larger{window.x, window.y, 900 - 4, 600 - 4};
  EXPECT_TRUE(WaitForPicture(
      [&](const Picture& p) {
        const Seen seen = Look(p, larger, 30);
        return seen.longestRow > larger.width * 8 / 10 && seen.longestColumn > larger.height * 8 / 10;
      },
      shot))
      << "longest white row " << Look(shot, larger, 30).longestRow << ", column " << Look(shot, larger, 30).longestColumn;
  shot = AfterChange(graph, larger, changed);
  EXPECT_EQ(Blurred(shot, larger), 0);
  Resize(window.width + 4, window.height + 4);
  shot = AfterChange(shot, larger, changed);
  EXPECT_TRUE(SameArea(shot, graph, window)) << "the picture in the window of its first size is not as it was";

  Key("Escape");
  // Every pixel as before, but for the top text row with its clock.
  ASSERT_TRUE(WaitForPicture(
      [&](const Picture& p) {
        const Area below{window.x, window.y + window.height / Rows + 1, window.width, window.height - window.height / Rows - 1};
        return noPicture(p) && SameArea(p, partsWindow, below);
      },
      shot))
      << "the parts window did not come back as it was";

  ASSERT_NO_FATAL_FAILURE(LeaveTheProgram(dir.Path()));
}

}  // namespace
}  // namespace lcnet::e2e
