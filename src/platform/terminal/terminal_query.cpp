#include "platform/terminal/terminal_query.h"

#include <algorithm>
#include <charconv>

#include "platform/graphics/graphics_choice.h"

namespace lcnet {

namespace {

constexpr std::string_view TextAreaPixels = "\x1b[14t";
// The graphics attributes: the largest size of a sixel image.
constexpr std::string_view SixelMaxSize = "\x1b[?2;4;0S";

// The numbers of "1;22;333"; empty when anything else is there.
std::vector<int> Numbers(std::string_view text) {
  std::vector<int> numbers;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(text.find(';', start), text.size());
    int value = 0;
    const auto [next, error] = std::from_chars(text.data() + start, text.data() + end, value);
    if (error != std::errc() || next != text.data() + end) return {};
    numbers.push_back(value);
    if (end == text.size()) return numbers;
    start = end + 1;
  }
}

}  // namespace

std::string GraphicsQuestions() {
  std::string questions(TextAreaPixels);
  questions += SixelMaxSize;
  questions += GraphicsQueries();
  return questions;
}

bool IsLastGraphicsReply(std::string_view reply) { return GraphicsRepliesComplete(reply); }

TerminalAnswers ReadTerminalAnswers(const std::vector<std::string>& replies) {
  TerminalAnswers answers;
  for (const std::string_view reply : replies) {
    answers.received += reply;
    if (IsLastGraphicsReply(reply)) answers.answered = true;
    // The text area: CSI 4 ; height ; width t.
    if (reply.starts_with("\x1b[4;") && reply.ends_with("t")) {
      const std::vector<int> size = Numbers(reply.substr(4, reply.size() - 5));
      if (size.size() == 2 && size[0] > 0 && size[1] > 0) {
        answers.pixelHeight = size[0];
        answers.pixelWidth = size[1];
      }
    }
    // The largest sixel image: CSI ? 2 ; 0 ; width ; height S (0 for success).
    if (reply.starts_with("\x1b[?2;0;") && reply.ends_with("S")) {
      const std::vector<int> size = Numbers(reply.substr(7, reply.size() - 8));
      if (size.size() == 2 && size[0] > 0 && size[1] > 0) {
        answers.sixelMaxWidth = size[0];
        answers.sixelMaxHeight = size[1];
      }
    }
  }
  return answers;
}

}  // namespace lcnet
