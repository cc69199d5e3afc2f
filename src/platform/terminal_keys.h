// Turns the bytes a terminal sends for key presses into the PC key codes of the system.
// Knows the sequences of xterm and its relatives (tmux, screen, rxvt, the Linux console):
// cursor and editing keys with Shift and Ctrl, the keypad 5, F1..F10, UTF-8 characters.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "platform/key_code.h"

namespace lcnet {

// How long a lone Esc byte waits for the rest of a sequence before it counts as the Esc key.
constexpr int EscapeDelayMs = 25;

struct KeyDecodeStep {
  enum class Kind {
    Press,       // `press` is one key press, made of `length` bytes
    Ignored,     // `length` bytes that produce no key (an unknown sequence, Alt combinations)
    Incomplete,  // the bytes may begin a longer sequence: wait for more
  };
  Kind kind = Kind::Incomplete;
  std::size_t length = 0;
  KeyPress press;
};

// Decodes the first key of `bytes` (not empty). With `final` no more bytes will come soon,
// so a lone Esc is the Esc key and a cut sequence gives up its first byte.
KeyDecodeStep DecodeKeyBytes(std::string_view bytes, bool final);

// Collects the bytes read from a terminal and hands out whole key presses.
class TerminalKeyDecoder {
 public:
  void Feed(std::string_view bytes);
  // True while the bytes fed so far end inside a sequence that more bytes may complete.
  bool HasPartial() const { return !pending_.empty(); }
  // The escape delay has passed: decode what is pending as it stands.
  void FlushPartial();
  bool HasPress() const { return !presses_.empty(); }
  KeyPress TakePress();
  // Forgets every byte and press not yet taken.
  void Clear();

 private:
  void DecodePending(bool final);

  std::string pending_;
  std::deque<KeyPress> presses_;
};

}  // namespace lcnet
