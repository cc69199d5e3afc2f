#include "platform/terminal/terminal_output.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <cstring>

#include "platform/terminal/cp437.h"
#include "platform/terminal/terminal_restore.h"

namespace lcnet {

namespace {

static_assert(sizeof(attr_t) <= sizeof(std::uint32_t));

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

bool StartsWith(const char* text, const char* prefix) {
  return text && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

attr_t CursesAttributes(const TerminalLook& look) {
  attr_t attributes = A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  if (look.blink) attributes |= A_BLINK;
  if (look.reverse) attributes |= A_REVERSE;
  if (look.underline) attributes |= A_UNDERLINE;
  return attributes;
}

}  // namespace

std::string TerminalCapability(const char* name) { return WithoutPadding(tigetstr(const_cast<char*>(name))); }

bool TerminalTypeKnown(const char* terminalType, int outputFd) {
  TERMINAL* const current = cur_term;
  int found = 0;
  if (setupterm(terminalType, outputFd, &found) != OK) {
    set_curterm(current);
    return false;
  }
  del_curterm(set_curterm(current));
  return true;
}

TerminalOutput::TerminalOutput(int outputFd, const char* terminalType, ColourDepth depth) : outputFd_(outputFd) {
  for (int attribute = 0; attribute < 256; ++attribute) {
    const TerminalLook look = LookOfAttribute(static_cast<std::uint8_t>(attribute), depth);
    attributes_[attribute] = static_cast<std::uint32_t>(CursesAttributes(look));
    pairs_[attribute] = look.pair;
  }
  const std::string set = TerminalCapability("Ss");
  if (!set.empty()) {
    shapeFormat_ = set;
    // Se is often a steady block; DECSCUSR 0 is the shape the user set up for the terminal.
    if (set.find(" q") == std::string::npos) shapeReset_ = TerminalCapability("Se");
  } else if (StartsWith(terminalType, "xterm") || StartsWith(terminalType, "tmux") ||
             StartsWith(terminalType, "screen") || StartsWith(terminalType, "rxvt") ||
             StartsWith(terminalType, "vte") || StartsWith(terminalType, "foot") ||
             StartsWith(terminalType, "alacritty") || StartsWith(terminalType, "kitty")) {
    shapeFormat_ = "\x1b[%p1%d q";
  }
  if (!shapeFormat_.empty() && shapeReset_.empty()) shapeReset_ = "\x1b[0 q";  // the user's default shape
}

std::string TerminalOutput::RestoreBytes() const {
  // CAN first: it ends any escape sequence that a signal cut in half.
  std::string bytes = "\x18";
  bytes += TerminalCapability("sgr0");
  bytes += TerminalCapability("cnorm");
  const std::string normalScreen = TerminalCapability("rmcup");
  bytes += normalScreen;
  // A terminal without a screen of its own keeps the program's screen: the shell goes on
  // below it, as after curses' own end (an address past the last row ends on the last row).
  const std::string address = TerminalCapability("cup");
  if (normalScreen.empty() && !address.empty()) {
    if (const char* bottom = tiparm(address.c_str(), 999, 0)) bytes += bottom;
  }
  bytes += shapeReset_;
  return bytes;
}

void TerminalOutput::ForgetScreen() {
  redrawAll_ = true;
  shapeSent_ = -1;
  visibilitySet_ = -1;
  clearok(curscr, TRUE);
}

void TerminalOutput::DrawCells(const ScreenImage& cells) {
  if (redrawAll_) erase();
  const bool changed = redrawAll_ || cells != presented_;
  if (changed) {
    cchar_t run[ScreenColumns];
    for (int row = 0; row < ScreenRows; ++row) {
      int column = 0;
      while (column < ScreenColumns) {
        const int offset = Console::CellOffset(column + 1, row + 1);
        if (!redrawAll_ && cells[offset] == presented_[offset] && cells[offset + 1] == presented_[offset + 1]) {
          ++column;
          continue;
        }
        const int start = column;
        int length = 0;
        // A run of changed cells goes out in one call, without moving the cursor, so that
        // the last cell of the screen can be written without scrolling.
        while (column < ScreenColumns) {
          const int at = Console::CellOffset(column + 1, row + 1);
          if (!redrawAll_ && cells[at] == presented_[at] && cells[at + 1] == presented_[at + 1]) break;
          const wchar_t glyph[2] = {static_cast<wchar_t>(Cp437ToUnicode(cells[at])), L'\0'};
          const std::uint8_t attribute = cells[at + 1];
          setcchar(&run[length], glyph, static_cast<attr_t>(attributes_[attribute]), pairs_[attribute], nullptr);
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

void TerminalOutput::DrawNotice(int terminalColumns, int terminalRows) {
  erase();
  const std::string notice[] = {
      "The screen needs 80 x 25 characters.",
      "This terminal has " + std::to_string(terminalColumns) + " x " + std::to_string(terminalRows) + ".",
      "Please make it larger.",
  };
  for (int i = 0; i < 3 && i < terminalRows; ++i) mvaddnstr(i, 0, notice[i].c_str(), terminalColumns);
  SetVisibility(0);
  refresh();
  redrawAll_ = true;
}

void TerminalOutput::ClearForPicture() {
  erase();
  clearok(curscr, TRUE);
  SetVisibility(0);
  refresh();
  redrawAll_ = true;
}

void TerminalOutput::WriteRaw(std::string_view bytes) {
  WriteQuietly(outputFd_, bytes);
}

void TerminalOutput::SetVisibility(int visibility) {
  if (visibilitySet_ == visibility) return;
  curs_set(visibility);
  // A forgotten screen may show another cursor than curses thinks (a stop gave the terminal
  // back with the cursor shown), and curses sends nothing for what it thinks is set.
  if (visibilitySet_ < 0) WriteQuietly(outputFd_, TerminalCapability(visibility == 0 ? "civis" : "cnorm"));
  visibilitySet_ = visibility;
}

void TerminalOutput::SendShape(int decscusrStyle) {
  if (shapeFormat_.empty() || shapeSent_ == decscusrStyle) return;
  const char* sequence = tiparm(shapeFormat_.c_str(), decscusrStyle);
  if (sequence) WriteQuietly(outputFd_, sequence);
  shapeSent_ = decscusrStyle;
}

void TerminalOutput::ShowCursor(CursorShape shape, int column, int row) {
  const bool hidden = (shape & HiddenBit) != 0;
  if (!hidden) move(std::clamp(row, 1, ScreenRows) - 1, std::clamp(column, 1, ScreenColumns) - 1);
  refresh();
  SetVisibility(hidden ? 0 : 1);
  if (hidden) return;
  // Start scan line in the lower half of the cell: the thin insert cursor (0607h, 0B0Ch);
  // otherwise the full-height replace cursor (0107h, 010Ch). Both blink, as the PC's does.
  const int start = (shape >> 8) & 0x1F;
  const int end = shape & 0x1F;
  const bool underline = start > 1 && start <= end && start * 2 >= end;
  SendShape(underline ? 3 : 1);
}

}  // namespace lcnet
