/*
 * Checks the pure text side of the terminal queries, with no terminal involved. A table of reply
 * lists is run through ReadTerminalAnswers and each resulting field is compared with the expected
 * one. A separate test checks that both question strings end with the device attributes request,
 * whose reply is the one that ends the wait.
 */
#include "platform/terminal_query.h"

#include <gtest/gtest.h>

namespace lcnet {
namespace {

struct AnswersCase {
  const char* name;
  std::vector<std::string> replies;
  TerminalAnswers expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name, not the raw bytes
// of the replies, when a case fails.
void PrintTo(const AnswersCase& c, std::ostream* out) { *out << c.name; }

class TerminalAnswersTest : public ::testing::TestWithParam<AnswersCase> {};

TEST_P(TerminalAnswersTest, ReadsWhatTheTerminalSaid) {
  const auto& c = GetParam();
  const TerminalAnswers answers = ReadTerminalAnswers(c.replies);
  EXPECT_EQ(answers.answered, c.expected.answered);
  EXPECT_EQ(answers.sixel, c.expected.sixel);
  EXPECT_EQ(answers.kitty, c.expected.kitty);
  EXPECT_EQ(answers.pixelWidth, c.expected.pixelWidth);
  EXPECT_EQ(answers.pixelHeight, c.expected.pixelHeight);
}

// The size reply gives height before width, so "4;600;800" is expected as width 800, height 600.
// In the last case "6z" is not a whole number, so the entire attribute list is dropped and
// `answered` stays false.
const AnswersCase Cases[] = {
    {"no answer at all", {}, {}},
    {"xterm -ti vt340", {"\x1b[4;600;800t", "\x1b[?63;1;2;4;6;9;15;22c"}, {true, true, false, 800, 600}},
    {"kitty", {"\x1b[4;768;1024t", "\x1b_Gi=31;OK\x1b\\", "\x1b[?62;c"}, {true, false, true, 1024, 768}},
    {"tmux: device attributes only", {"\x1b[?1;2c"}, {true, false, false, 0, 0}},
    {"class 4 alone is no sixel", {"\x1b[?4;6c"}, {true, false, false, 0, 0}},
    {"kitty refuses the image kind", {"\x1b_Gi=31;ENOTSUPPORTED:t=d\x1b\\", "\x1b[?62c"}, {true, false, false, 0, 0}},
    {"someone else's image answered", {"\x1b_Gi=7;OK\x1b\\", "\x1b[?62c"}, {true, false, false, 0, 0}},
    {"zero pixel size is unknown", {"\x1b[4;0;0t", "\x1b[?62c"}, {true, false, false, 0, 0}},
    {"broken replies are passed over",
     {"\x1b[4;x;5t", "\x1b[?6z;4c", "\x1b_Gi=31\x1b\\", "\x1b[8;25;80t"},
     {false, false, false, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalAnswersTest, ::testing::ValuesIn(Cases));

TEST(TerminalQuestions, DeviceAttributesComeLastAndEndTheWait) {
  for (const std::string& questions : {GraphicsQuestions(), PixelSizeQuestion()}) {
    // Guards the substr below, whose unsigned start would wrap round on a shorter string.
    ASSERT_GE(questions.size(), 3u);
    EXPECT_EQ(questions.substr(questions.size() - 3), "\x1b[c");
    EXPECT_NE(questions.find("\x1b[14t"), std::string::npos);
  }
  EXPECT_NE(GraphicsQuestions().find("\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"), std::string::npos);
  EXPECT_TRUE(IsDeviceAttributesReply("\x1b[?62;4c"));
  EXPECT_FALSE(IsDeviceAttributesReply("\x1b[4;600;800t"));
  EXPECT_FALSE(IsDeviceAttributesReply("\x1b_Gi=31;OK\x1b\\"));
}

}  // namespace
}  // namespace lcnet
