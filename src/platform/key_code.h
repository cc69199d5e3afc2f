// Key codes: one byte, the character of a key, or 128 + the PC scan code of a key without one.
#pragma once

#include <cstdint>

namespace lcnet {

using KeyCode = std::uint8_t;

namespace Key {
constexpr KeyCode CtrlD = 4, CtrlF = 6, Backspace = 8, Enter = 13, CtrlN = 14, CtrlR = 18,
                  CtrlY = 25, Esc = 27, Space = 32;
constexpr KeyCode F1 = 187, F2 = 188, F3 = 189, F4 = 190, F5 = 191, F6 = 192, F7 = 193, F8 = 194,
                  F9 = 195, F10 = 196;
constexpr KeyCode Home = 199, Up = 200, PgUp = 201, Left = 203, Right = 205, End = 207, Down = 208,
                  PgDn = 209, Ins = 210, Del = 211;
constexpr KeyCode CtrlLeft = 243, CtrlRight = 244, CtrlEnd = 245, CtrlPgDn = 246, CtrlHome = 247,
                  CtrlPgUp = 132;
// Delivered only to the hooked reader of the graph screens.
constexpr KeyCode CtrlUp = 141, CtrlPad5 = 143, CtrlDown = 145, CtrlIns = 146, CtrlDel = 147,
                  CtrlShiftUp = 152, CtrlShiftPad5 = 156, CtrlShiftDown = 160, Pad5 = 204;
}  // namespace Key

// One key press as the console reports it. `code` is what every reader sees; 0 means the
// press produces nothing outside the hooked reader. `hooked` is what the hooked reader sees
// (the same as `code` for ordinary keys).
struct KeyPress {
  KeyCode code = 0;
  KeyCode hooked = 0;

  static constexpr KeyPress Plain(KeyCode k) { return {k, k}; }
  static constexpr KeyPress HookOnly(KeyCode k) { return {0, k}; }
};

}  // namespace lcnet
