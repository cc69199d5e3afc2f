/*
 * Feeds literal reply strings, already split one per element, to ReadTerminalAnswers and compares
 * the fields it fills. Each row of a table becomes one parameterised test. A separate test checks
 * the question string and which reply ends the wait.
 */
#include "platform/terminal/terminal_query.h"

#include <gtest/gtest.h>

#include "core/test_case_names.h"
#include "platform/graphics/graphics_choice.h"

namespace lcnet {
namespace {

struct AnswersCase {
  const char* name;
  std::vector<std::string> replies;
  bool answered;
  int pixelWidth, pixelHeight;
  // A row that leaves these out expects 0, the value for a size the terminal did not tell.
  int sixelMaxWidth = 0, sixelMaxHeight = 0;
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name when a test fails.
void PrintTo(const AnswersCase& c, std::ostream* out) { *out << c.name; }

class TerminalAnswersTest : public ::testing::TestWithParam<AnswersCase> {};

TEST_P(TerminalAnswersTest, ReadsWhatTheTerminalSaid) {
  const auto& c = GetParam();
  const TerminalAnswers answers = ReadTerminalAnswers(c.replies);
  EXPECT_EQ(answers.answered, c.answered);
  EXPECT_EQ(answers.pixelWidth, c.pixelWidth);
  EXPECT_EQ(answers.pixelHeight, c.pixelHeight);
  EXPECT_EQ(answers.sixelMaxWidth, c.sixelMaxWidth);
  EXPECT_EQ(answers.sixelMaxHeight, c.sixelMaxHeight);
  // Replies that are passed over still count here, since each one is appended before it is parsed.
  std::string all;
  for (const auto& reply : c.replies) all += reply;
  EXPECT_EQ(answers.received, all);
}

// The text area reply puts height first, so "4;600;800" gives width 800 and height 600, while the
// sixel reply puts width first.
const AnswersCase Cases[] = {
    {"no answer at all", {}, false, 0, 0},
    {"xterm -ti vt340", {"\x1b[4;600;800t", "\x1b[?2;0;1000;1000S", "\x1b[?63;1;2;4;6;9;15;22c"}, true, 800, 600,
     1000, 1000},
    {"a terminal that refuses the sixel size question", {"\x1b[?2;3;0S", "\x1b[?62;4c"}, true, 0, 0},
    {"kitty", {"\x1b[4;768;1024t", "\x1b_Gi=31;OK\x1b\\", "\x1b[?62;c"}, true, 1024, 768},
    {"tmux: device attributes only", {"\x1b[?1;2c"}, true, 0, 0},
    {"zero pixel size is unknown", {"\x1b[4;0;0t", "\x1b[?62c"}, true, 0, 0},
    {"broken and other replies are passed over",
     {"\x1b[4;x;5t", "\x1b[4;;640t", "\x1b[8;25;80t", "\x1b[4;480t", "\x1b[?2;0;800S", "\x1b[?2;0;0;0S",
      "\x1b[?1;0;256S"},
     false, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalAnswersTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return testing_support::CaseName(info.param.name); });

TEST(TerminalQuestions, TheDeviceAttributesComeLastAndEndTheWait) {
  const std::string questions = GraphicsQuestions();
  // With fewer than three characters, size() - 3 would wrap around and substr would throw.
  ASSERT_GE(questions.size(), 3u);
  EXPECT_EQ(questions.substr(questions.size() - 3), "\x1b[c");
  EXPECT_NE(questions.find("\x1b[14t"), std::string::npos);
  EXPECT_NE(questions.find("\x1b[?2;4;0S"), std::string::npos);
  EXPECT_NE(questions.find("\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"), std::string::npos);
  EXPECT_TRUE(IsLastGraphicsReply("\x1b[?62;4c"));
  EXPECT_FALSE(IsLastGraphicsReply("\x1b[4;600;800t"));
  EXPECT_FALSE(IsLastGraphicsReply("\x1b_Gi=31;OK\x1b\\"));
}

}  // namespace
}  // namespace lcnet
