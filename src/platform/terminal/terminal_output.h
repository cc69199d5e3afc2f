// What the console writes to the terminal: the cells (only those that changed since the last
// time, unless the whole screen is to be drawn again), the notice of a terminal too small for
// the screen, and the cursor with its shape (DECSCUSR: insert an underline, replace a block).
// Works on the current curses screen; raw bytes (cursor shapes, graphics) go straight to the
// output descriptor after curses has sent what it holds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/terminal/terminal_colours.h"

namespace lcnet {

// A terminal capability string of the current terminal, without its padding marks; empty when
// the terminal has none.
std::string TerminalCapability(const char* name);
// True when this system's terminal database knows the type; asked without starting curses,
// whose start on an unknown type keeps memory it never gives back.
bool TerminalTypeKnown(const char* terminalType, int outputFd);

class TerminalOutput {
 public:
  TerminalOutput(int outputFd, const char* terminalType, ColourDepth depth);

  // Sends the cells that differ from those last sent (every cell after ForgetScreen).
  void DrawCells(const ScreenImage& cells);
  // Clears the terminal and tells the size it has and the size it needs; the cursor is hidden.
  void DrawNotice(int terminalColumns, int terminalRows);
  // Puts the cursor at (column, row), counted from 1, with its shape, or hides it; then
  // everything written so far is on its way to the terminal.
  void ShowCursor(CursorShape shape, int column, int row);
  // Clears the terminal and hides the cursor, for a picture drawn by other means.
  void ClearForPicture();
  // Writes bytes made elsewhere (a picture). Every other operation here ends with everything
  // sent, so these follow it.
  void WriteRaw(std::string_view bytes);

  // The terminal's screen is no longer what was sent (a resize, a picture): the next
  // DrawCells clears it and sends every cell, the cursor shape and visibility are sent again.
  void ForgetScreen();

  // The bytes that give the terminal's screen back (attributes, cursor, the normal screen,
  // the user's cursor shape), written when the program ends in an emergency.
  std::string RestoreBytes() const;
  // The cursor shape the terminal had before the program; empty when it has no shapes.
  const std::string& ShapeReset() const { return shapeReset_; }

 private:
  void SendShape(int decscusrStyle);
  void SetVisibility(int visibility);

  int outputFd_;
  std::array<std::uint32_t, 256> attributes_{};  // curses attributes of each attribute byte
  std::array<short, 256> pairs_{};

  ScreenImage presented_{};
  bool redrawAll_ = true;

  std::string shapeFormat_;  // DECSCUSR with one parameter; empty when the terminal has none
  std::string shapeReset_;
  int shapeSent_ = -1;       // the DECSCUSR style last sent, -1 none yet
  int visibilitySet_ = -1;   // the curs_set value last set, -1 none yet
};

}  // namespace lcnet
