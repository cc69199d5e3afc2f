// The real program in a tmux pane as the end-to-end tests start and drive it, and what they
// look for on its screens, stated once for all of them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tmux_session.h"

namespace lcnet::e2e {

// The prompt lines of the file dialog and of the parts window's command column.
constexpr const char* FilePrompt =
    "Enter [Path] Filename[.ext]  F3 - Directory  F8 - Change Directory  Esc - Quit";
constexpr const char* CommandPrompt =
    "F1-Help F2-Save F4-Notes F5-Switch F6-Print F7-Graph F8-New F9-Calc ^G-Dsgn ESC";
// The title screen's heading and notice.
constexpr const char* Title = " A Network Analysis Program for LC Ladder Filters";
constexpr const char* PressAnyKey = "Press any key to continue";
// The prompt of the shell offered after the program (as captured: without its trailing blank).
constexpr const char* ShellPrompt = "prompt>";

// A ladder file of one branch: 50 ohms both sides, Q at 1 MHz, a shunt capacitor of 1 nF.
constexpr const char* OneBranchFile =
    "1 5.00000000000000E+0001 5.00000000000000E+0001 1.00000000000000E+0006\r\n"
    "SHUNT A\r\n"
    " 1.00000000000000E-0009\r\n";

// The program with `settings` (NAME=value words, TERM among them) before it and `arguments`
// after it, for the shell.
inline std::string Program(const std::string& settings, const std::string& arguments = {}) {
  return settings + " " + ShellQuote(LCNET_BINARY) + (arguments.empty() ? "" : " " + arguments);
}

// `command` run in `directory`.
inline std::string InDirectory(const std::filesystem::path& directory, const std::string& command) {
  return "cd " + ShellQuote(directory.string()) + " && " + command;
}

// `command` started only once the file "go" is made in its working directory (by Go), so that
// whatever must watch it from its first output is set up first.
inline std::string AfterGo(const std::string& command) {
  return "while [ ! -e go ]; do sleep 0.01; done; " + command;
}
inline void Go(const std::filesystem::path& directory) { std::ofstream(directory / "go").close(); }

// `command`, then its exit code kept (KeepingExitCode), the terminal modes it left written to
// modes.txt, and a shell in the same terminal that prompts with ShellPrompt.
inline std::string ThenAShell(const std::string& command) {
  return KeepingExitCode(command) + "; stty -a > modes.part; mv modes.part modes.txt; PS1=" +
         ShellQuote(std::string(ShellPrompt) + " ") + " exec sh -i";
}

// The modes of `stty -a` written to `file` are those of a terminal fit for a shell.
inline void ExpectSaneModes(const std::filesystem::path& file) {
  std::istringstream modes(ReadFile(file));
  const std::set<std::string> words{std::istream_iterator<std::string>(modes), {}};
  for (const char* mode : {"icanon", "echo", "isig", "icrnl", "opost"}) {
    EXPECT_TRUE(words.count(mode)) << mode << " is off";
  }
}

// After ThenAShell: the shell prompts in a terminal the program has left sane, its screen
// gone, typing echoed and Enter a line end.
inline void ExpectSaneTerminal(const TmuxSession& session, const std::filesystem::path& directory) {
  ASSERT_TRUE(session.WaitForText(ShellPrompt)) << session.Screen();
  ExpectSaneModes(directory / "modes.txt");
  EXPECT_EQ(session.Screen().find("\u2554"), std::string::npos) << "the program's screen is still up";
  session.SendText("echo alive-$((6*7))");
  session.SendKeys({"Enter"});
  EXPECT_TRUE(session.WaitForText("echo alive-$((6*7))\nalive-42")) << session.Screen();
}

// From the title screen, left with a key the file dialog does not take, to the file dialog.
inline void OpenTheFileDialog(const TmuxSession& session) {
  ASSERT_TRUE(session.WaitForTextAt("\u2554", 1, 1)) << session.Screen();
  session.SendKeys({"F1"});
  ASSERT_TRUE(session.WaitForTextAt(FilePrompt, 1, 25)) << session.Screen();
}

// From the title screen through the file dialog, with the name given on the command line, to
// the parts window's command column.
inline void OpenThePartsWindow(const TmuxSession& session) {
  ASSERT_NO_FATAL_FAILURE(OpenTheFileDialog(session));
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitUntil([&] { return session.Row(25).rfind(CommandPrompt, 0) == 0; }))
      << session.Screen();
}

// Whether `text` comes on the screen, or leaves it, before the session's wait runs out.
inline bool Shows(const TmuxSession& session, const std::string& text) { return session.WaitForText(text); }
inline bool Gone(const TmuxSession& session, const std::string& text) {
  return session.WaitUntil([&] { return session.Screen().find(text) == std::string::npos; });
}

// From the parts window's command column, F7 and the frequency graph's questions answered:
// `function` (the letter of the function question, "a" for attenuation), `units` ("h" for
// hertz, "r" for radians) and the range from `start` to `stop`, typed as at the keyboard. The
// graph is then being computed.
inline void AskForFrequencyGraph(const TmuxSession& session, const std::string& function, const std::string& start,
                                 const std::string& stop, const std::string& units = "h") {
  session.SendKeys({"F7"});
  ASSERT_TRUE(Shows(session, "(F)requency or (T)ransient")) << session.Screen();
  session.SendText("f");
  ASSERT_TRUE(Shows(session, "Use Radians(R), or Hertz(H)")) << session.Screen();
  session.SendText(units);
  ASSERT_TRUE(Shows(session, "Plot Atten(A)")) << session.Screen();
  session.SendText(function);
  ASSERT_TRUE(Shows(session, "Enter Start Frequency")) << session.Screen();
  session.SendText(start);
  ASSERT_TRUE(Shows(session, "Enter Stop Frequency")) << session.Screen();
  session.SendText(stop);
}

// The graph screen's first question, on its prompt line.
constexpr const char* GraphPrompt = "Select (F)requency or (T)ransient response -  Esc to Exit";

// The braille dots U+2800..U+28FF in UTF-8: the text presenter's pixels.
inline int BrailleCount(const std::string& text) {
  int count = 0;
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const auto next = static_cast<unsigned char>(text[i + 1]);
    if (lead == 0xE2 && next >= 0xA0 && next <= 0xA3) ++count;
  }
  return count;
}

// The rows of a screen's text below the title row with its clock.
inline std::string BelowTheTitle(const std::string& screen) { return screen.substr(screen.find('\n') + 1); }

// The screen's lines without the clock, which goes on running in the top right corner (and is
// missing from a capture until it is first drawn).
inline std::vector<std::string> WithoutClock(std::vector<std::string> lines) {
  if (!lines.empty()) {
    std::string& title = lines[0];
    title = title.substr(0, 50);
    title.erase(title.find_last_not_of(' ') + 1);
  }
  return lines;
}

inline bool SameCell(const ScreenCell& a, const ScreenCell& b) {
  return a.glyph == b.glyph && a.foreground == b.foreground && a.background == b.background && a.bold == b.bold &&
         a.blink == b.blink && a.reverse == b.reverse;
}

// The cells, glyphs, colours and attributes, of every row but the title row with its clock.
inline bool SameBelowTheTitle(const ScreenCells& a, const ScreenCells& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t row = 1; row < a.size(); ++row) {
    if (a[row].size() != b[row].size()) return false;
    for (std::size_t column = 0; column < a[row].size(); ++column) {
      if (!SameCell(a[row][column], b[row][column])) return false;
    }
  }
  return true;
}

}  // namespace lcnet::e2e
