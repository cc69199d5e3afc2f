#include "platform/terminal_query.h"

#include <algorithm>
#include <charconv>

namespace lcnet {

namespace {

constexpr std::string_view DeviceAttributes = "\x1b[c";
// A one-pixel image that is only checked, never stored or shown; the id comes back with the
// answer.
constexpr std::string_view KittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
constexpr std::string_view TextAreaPixels = "\x1b[14t";

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The numbers of "1;22;333" (an empty field counts as 0); empty when anything else is there.
std::vector<int> Numbers(std::string_view text) {
  std::vector<int> numbers;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(text.find(';', start), text.size());
    int value = 0;
    if (end > start) {
      const auto [next, error] = std::from_chars(text.data() + start, text.data() + end, value);
      if (error != std::errc() || next != text.data() + end) return {};
    }
    numbers.push_back(value);
    if (end == text.size()) return numbers;
    start = end + 1;
  }
}

}  // namespace

std::string GraphicsQuestions() {
  std::string questions(TextAreaPixels);
  questions += KittyQuery;
  questions += DeviceAttributes;
  return questions;
}

std::string PixelSizeQuestion() {
  std::string questions(TextAreaPixels);
  questions += DeviceAttributes;
  return questions;
}

bool IsDeviceAttributesReply(std::string_view reply) {
  return StartsWith(reply, "\x1b[?") && EndsWith(reply, "c");
}

TerminalAnswers ReadTerminalAnswers(const std::vector<std::string>& replies) {
  TerminalAnswers answers;
  for (const std::string_view reply : replies) {
    if (IsDeviceAttributesReply(reply)) {
      const std::vector<int> attributes = Numbers(reply.substr(3, reply.size() - 4));
      answers.answered = !attributes.empty();
      // The first number is the terminal's class; the features follow.
      for (std::size_t i = 1; i < attributes.size(); ++i) answers.sixel = answers.sixel || attributes[i] == 4;
    } else if (StartsWith(reply, "\x1b_G") && EndsWith(reply, "\x1b\\")) {
      // "i=31;OK", or "i=31;ENOTSUPPORTED:..." from a terminal that cannot show this kind.
      const std::string_view body = reply.substr(3, reply.size() - 5);
      const std::size_t semicolon = body.find(';');
      if (semicolon == std::string_view::npos) continue;
      const std::string_view keys = body.substr(0, semicolon);
      const bool ours = keys == "i=31" || StartsWith(keys, "i=31,");
      if (ours && body.substr(semicolon + 1) == "OK") answers.kitty = true;
    } else if (StartsWith(reply, "\x1b[4;") && EndsWith(reply, "t")) {
      const std::vector<int> size = Numbers(reply.substr(4, reply.size() - 5));
      if (size.size() == 2 && size[0] > 0 && size[1] > 0) {
        answers.pixelHeight = size[0];
        answers.pixelWidth = size[1];
      }
    }
  }
  return answers;
}

}  // namespace lcnet
