// What the console reads from the terminal: the bytes of key presses, decoded as they come
// (see terminal_keys.h), with the escape delay that tells a lone Esc from a sequence; and the
// terminal's replies to questions, which are handed to a waiting question or dropped, never
// taken for keys.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_code.h"
#include "platform/terminal/terminal_keys.h"

namespace lcnet {

class TerminalInput {
 public:
  explicit TerminalInput(int inputFd) : inputFd_(inputFd) {}

  // Waits at most timeoutMs (negative: without limit) until a key press is ready; true when
  // one is. A sequence begun is waited for to its end even past the time-out (at most the
  // escape delay). `onResize` is called whenever the window-size signal descriptor is
  // readable. Throws ProgramExit when the terminal is gone.
  bool Gather(int timeoutMs, const std::function<void()>& onResize);
  // The next press; only after Gather said one is ready.
  KeyPress TakePress() { return decoder_.TakePress(); }

  // Keys typed while this is on are dropped as they come (they would act on a screen the
  // user cannot see).
  void DropKeys(bool drop) { dropKeys_ = drop; }

  // Collects the terminal's replies until one for which `isLast` holds has come, or
  // timeoutMs has passed; gives them in the order they came. Keys typed meanwhile stay for
  // the key readers.
  std::vector<std::string> AwaitReplies(const std::function<bool(std::string_view)>& isLast, int timeoutMs);

 private:
  // Reads what is there (without waiting) and decodes it.
  void TakeBytes();

  int inputFd_;
  TerminalKeyDecoder decoder_;
  std::chrono::steady_clock::time_point partialSince_{};
  bool dropKeys_ = false;
};

}  // namespace lcnet
