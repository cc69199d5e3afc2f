// What the program asks the terminal before the key loop starts, and what the answers mean:
// the device attributes (a 4 among them: the terminal shows sixel images), the kitty graphics
// query (an "OK": the terminal shows kitty-protocol images) and the text area's size in
// pixels. The device attributes are asked last: every terminal answers them, and in the order
// asked, so their answer ends the wait for the others.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lcnet {

// The questions, in the order they are sent.
std::string GraphicsQuestions();
// Asks only for the text area's size in pixels (after a resize), with the same fence.
std::string PixelSizeQuestion();
// The wait for the answers ends at the latest after this long (a terminal that answers
// nothing, a slow connection).
constexpr int QueryTimeoutMs = 400;

// True for the answer that ends the wait (the device attributes).
bool IsDeviceAttributesReply(std::string_view reply);

struct TerminalAnswers {
  bool answered = false;  // the device attributes came back
  bool sixel = false;
  bool kitty = false;
  int pixelWidth = 0, pixelHeight = 0;  // the text area; 0 when the terminal did not tell
};

// Reads the replies as they came (other replies and broken ones are passed over).
TerminalAnswers ReadTerminalAnswers(const std::vector<std::string>& replies);

}  // namespace lcnet
