// Turns the bytes a terminal sends for key presses into the PC key codes of the system.
// Knows the sequences of xterm and its relatives (tmux, screen, rxvt, the Linux console):
// cursor and editing keys with Shift and Ctrl, the keypad 5, F1..F10, UTF-8 characters.
// Tells the terminal's replies to questions (device attributes and other reports, window
// sizes, the strings of ESC _, ESC P and ESC ]) apart from keys, so that none becomes a key.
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
    Reply,       // `length` bytes that the terminal sent in answer to a question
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
  // Replies are kept only while asked for (while a question waits for its answer); otherwise
  // they are dropped as they come.
  void KeepReplies(bool keep);
  bool HasReply() const { return !replies_.empty(); }
  std::string TakeReply();
  // Forgets every byte, press and reply not yet taken.
  void Clear();

 private:
  void DecodePending(bool final);

  std::string pending_;
  std::deque<KeyPress> presses_;
  std::deque<std::string> replies_;
  bool keepReplies_ = false;
};

}  // namespace lcnet
