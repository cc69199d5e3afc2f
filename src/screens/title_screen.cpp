/*
 * Draws the title in a framed window, builds the name letter by letter, then shows a subtitle and
 * a prompt. Each letter gets a small window of its own, placed from the widths of the art. A
 * waiting key is tested for but not taken, so a single key can cut both long pauses and end the
 * prompt.
 */
#include "screens/title_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "ui/keyboard.h"
#include "ui/screen_state.h"
#include "ui/text_window.h"
#include "ui/window_layout.h"

namespace lcnet {

namespace {

constexpr WindowLayout TitleFrame{1, 1, 24, 80, 3, DoubleFrame};
constexpr int LogoTop = 5;
constexpr int LogoRows = 7;
constexpr int LetterGap = 2;
constexpr int LetterPauseMs = 15;
constexpr int LogoWaitMs = 1900;
constexpr int SubtitleWaitMs = 1000;

// The program's name in block letters: '#' full block, '_' lower half, '^' upper half.
using LetterArt = std::array<std::string_view, LogoRows>;
// Rows may be shorter than their letter, since ArtWidth takes the longest: these letters are 4, 7,
// 7, 7 and 6 columns wide.
constexpr std::array<LetterArt, 5> Logo = {{
    {"###", " ##", " ##", " ##", " ##", " ##", "####"},
    {"", "", "_#####_", "##   ^^", "##", "##   __", "^#####^"},
    {"", "", "##_###_", "###  ##", "##   ##", "##   ##", "##   ##"},
    {"", "", "_#####_", "##   ##", "#######", "##", "^#####^"},
    {"  ##", "  ##", "######", "  ##", "  ##", "  ## _", "  ^##^"},
}};

int ArtWidth(const LetterArt& art) {
  std::size_t width = 0;
  for (const std::string_view row : art) width = std::max(width, row.size());
  return static_cast<int>(width);
}

std::string BlockCharacters(std::string_view row) {
  std::string bytes;
  for (const char c : row) {
    switch (c) {
      case '#': bytes += '\xDB'; break;
      case '_': bytes += '\xDC'; break;
      case '^': bytes += '\xDF'; break;
      default: bytes += ' '; break;
    }
  }
  return bytes;
}

void DrawLogo() {
  // Starting one gap below zero cancels the gap added after the last letter: 31 columns of letters
  // and four gaps make 39, so left becomes (80 - 39) / 2 + 1 = 21.
  int logoWidth = -LetterGap;
  for (const LetterArt& art : Logo) logoWidth += ArtWidth(art) + LetterGap;
  int left = (80 - logoWidth) / 2 + 1;
  for (const LetterArt& art : Logo) {
    const int width = ArtWidth(art);
    // One column wider than the letter: a letter reaching the window's last cell would
    // scroll the window.
    const WindowLayout letter{static_cast<std::uint8_t>(left), LogoTop, LogoRows,
                              static_cast<std::uint8_t>(width + 1), 5, NoFrame};
    // The letter's window becomes the current one, so WriteXY below counts from its corner.
    ShowWindow(letter);
    TheConsole().Sleep(LetterPauseMs);
    ClearWindow();
    for (int row = 0; row < LogoRows; ++row) {
      if (!art[row].empty()) WriteXY(BlockCharacters(art[row]), 1, row + 1);
    }
    left += width + LetterGap;
  }
}

}  // namespace

void ShowTitleScreen() {
  SetCursorShape(HiddenCursor);
  OpenWindow(FullScreen);
  ClearWindow();
  ShowWindow(TitleFrame);
  DrawLogo();
  if (!KeyPressed()) TheConsole().Sleep(LogoWaitMs);
  ShowWindow(FullScreen);
  WriteAt(" A Network Analysis Program for LC Ladder Filters", 5, 15, 10);
  if (!KeyPressed()) TheConsole().Sleep(SubtitleWaitMs);
  WriteAt("Press any key to continue", 6, 27, 24);
  WaitForKeyPress();
  ShowWindow(FullScreen);
  SetCursorShape(InsertCursor);
}

}  // namespace lcnet
