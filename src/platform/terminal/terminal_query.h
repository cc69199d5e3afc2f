// What the program asks the terminal before the key loop starts: the text area's size in
// pixels, the largest sixel image it shows, then the graphics queries (graphics_choice.h), which end with the device attributes.
// Every terminal answers those, and in the order asked, so their answer ends the wait for the
// others.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lcnet {

// The questions, in the order they are sent.
std::string GraphicsQuestions();
// The wait for the answers ends at the latest after this long (a terminal that answers
// nothing, a slow connection).
constexpr int QueryTimeoutMs = 400;

// True for the reply that ends the wait (the device attributes).
bool IsLastGraphicsReply(std::string_view reply);

struct TerminalAnswers {
  bool answered = false;                // the device attributes came back
  std::string received;                 // every reply, as it came
  int pixelWidth = 0, pixelHeight = 0;  // the text area; 0 when the terminal did not tell
  // The largest sixel image the terminal shows (xterm shows none of a larger one at all);
  // 0 when the terminal did not tell.
  int sixelMaxWidth = 0, sixelMaxHeight = 0;
};

// Reads the replies as they came (other replies and broken ones are passed over).
TerminalAnswers ReadTerminalAnswers(const std::vector<std::string>& replies);

}  // namespace lcnet
