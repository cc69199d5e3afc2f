// The real program in xterm emulating a VT340 (sixel graphics), on a virtual X display: the
// terminal's answers choose the sixel presenter, F7 shows the graph screen as a picture that
// fills the window (frame and prompt included), and Esc gives the parts window back with no
// picture left; SIGTERM while the picture is shown leaves a sane terminal without it. The screen is read from screenshots.
#include "xterm_session.h"

namespace lcnet::e2e {
namespace {

using XtermSixel = XtermSession;

TEST_F(XtermSixel, F7ShowsTheGraphScreenAsASixelPictureAndEscGivesThePartsWindowBack) {
  ASSERT_TRUE(StartDisplay());
  TemporaryDirectory dir;
  const std::string run = RunOnTheOneBranchLadder(dir.Path(), "TERM=xterm-256color ");
  const Area window = StartXterm(run, dir.Path() / "received.log");
  ASSERT_GT(window.width, 0);
  constexpr int Rows = 25;
  auto noPicture = [&](const Picture& p) {
    const Seen seen = Look(p, window, Rows);
    return seen.black == 0 && seen.white == 0;
  };
  Picture shot;
  OpenThePartsWindow();
  ASSERT_TRUE(WaitForPicture(noPicture, shot)) << "black " << Look(shot, window, Rows).black << ", white "
                                       << Look(shot, window, Rows).white << " before any graph, in "
                                       << window.x << "," << window.y << " " << window.width << " x " << window.height;
  const Picture partsWindow = shot;

  Key("F7");
  ASSERT_TRUE(WaitForPicture(
      [&](const Picture& p) {
        const Seen seen = Look(p, window, Rows);
        // The empty plot area is black; the frame's top and sides run nearly across the
        // window; the prompt is drawn in the last text row.
        return seen.black > static_cast<long>(window.width) * window.height / 2 &&
               seen.longestRow > window.width * 8 / 10 && seen.longestColumn > window.height * 8 / 10 &&
               seen.whiteAtTheBottom > 100;
      },
      shot))
      << "black " << Look(shot, window, Rows).black << ", longest white row " << Look(shot, window, Rows).longestRow
      << ", column " << Look(shot, window, Rows).longestColumn << ", white in the last row "
      << Look(shot, window, Rows).whiteAtTheBottom << " in a window of " << window.width << " x " << window.height;

  Key("Escape");
  // Every pixel as before, but for the top text row with its clock.
  ASSERT_TRUE(WaitForPicture(
      [&](const Picture& p) {
        if (!noPicture(p) || p.width != partsWindow.width) return false;
        const int below = window.y + window.height / Rows + 1;
        const std::size_t from = static_cast<std::size_t>(below) * p.width * 3;
        return p.rgb.compare(from, std::string::npos, partsWindow.rgb, from, std::string::npos) == 0;
      },
      shot))
      << "the parts window did not come back as it was";

  ASSERT_NO_FATAL_FAILURE(LeaveTheProgram(dir.Path()));
}

TEST_F(XtermSixel, SigtermWhileThePictureIsShownLeavesASaneTerminalWithoutIt) {
  ASSERT_TRUE(StartDisplay());
  TemporaryDirectory dir;
  std::ofstream(dir.Path() / "shunt.lad", std::ios::binary) << OneBranchFile;
  ::unsetenv("TMUX");
  // The inner shell becomes the program, so its process number is the program's.
  const std::string run =
      KeepingExitCode("cd " + ShellQuote(dir.Path().string()) +
                      " && unset LCNET_GRAPHICS STY && sh -c 'echo $$ > pid.txt; TERM=xterm-256color exec " +
                      ShellQuote(LCNET_BINARY) + " shunt'") +
      "; stty -a > modes.part; mv modes.part modes.txt; sleep 30";
  const Area window = StartXterm(run, dir.Path() / "received.log");
  ASSERT_GT(window.width, 0);
  constexpr int Rows = 25;
  Picture shot;
  OpenThePartsWindow();
  Key("F7");
  ASSERT_TRUE(WaitForPicture([&](const Picture& p) { return Look(p, window, Rows).whiteAtTheBottom > 100; }, shot))
      << "the graph screen did not come";
  int pid = 0;
  std::ifstream(dir.Path() / "pid.txt") >> pid;
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  EXPECT_EQ(WaitForExitCode(dir.Path(), XtermWaitMs), 128 + SIGTERM);
  ASSERT_TRUE(e2e::WaitFor([&] { return std::filesystem::exists(dir.Path() / "modes.txt"); }, XtermWaitMs));
  ExpectSaneModes(dir.Path() / "modes.txt");
  EXPECT_TRUE(WaitForPicture(
      [&](const Picture& p) {
        const Seen seen = Look(p, window, Rows);
        return seen.black == 0 && seen.white == 0;
      },
      shot))
      << "the picture is still shown: " << Look(shot, window, Rows).white << " white pixels";
}

}  // namespace
}  // namespace lcnet::e2e
