/*
 * Checks the choice of presenter with environments and terminal replies written out by hand, so
 * neither a terminal nor the variables of the test process affect the results. One table drives
 * the whole decision, and the other tests cover its steps: whether to ask, what to send, when the
 * answers are complete, how they are split and which presenter results. The reply constants are
 * shared between the table and the splitting test.
 */
#include "platform/graphics/graphics_choice.h"

#include <gtest/gtest.h>

namespace lcnet {
namespace {

// The 31 is written out and must equal KittyQueryId; with another id there, the cases that expect
// Kitty from this reply would fail.
constexpr char KittyOk[] = "\x1b_Gi=31;OK\x1b\\";
constexpr char KittyError[] = "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\";
// Here 4 stands in the middle of the list; the table also has it last and alone, the places where
// splitting at semicolons could go wrong.
constexpr char SixelTerminal[] = "\x1b[?63;1;2;4;6;9;15;22c";
constexpr char PlainTerminal[] = "\x1b[?62;22c";

struct ChoiceCase {
  const char* what;
  GraphicsEnvironment environment;
  GraphicsReplies replies;
  GraphicsKind kind;
};

TEST(GraphicsChoice, FromTheEnvironmentAndTheReplies) {
  // The environment values are in the order LCNET_GRAPHICS, TERM, TMUX, STY, and the replies are
  // kitty first, then device attributes. Many rows carry replies that point to another kind than
  // the expected one: "chosen: text" has both kitty and sixel answers, so it passes only if the
  // variable is looked at first.
  const ChoiceCase cases[] = {
      {"chosen: sixel", {"sixel", "xterm", "", ""}, {"", PlainTerminal}, GraphicsKind::Sixel},
      {"chosen: kitty", {"kitty", "xterm", "", ""}, {"", PlainTerminal}, GraphicsKind::Kitty},
      {"chosen: text", {"text", "xterm", "", ""}, {KittyOk, SixelTerminal}, GraphicsKind::Text},
      {"chosen: none", {"none", "xterm", "", ""}, {KittyOk, SixelTerminal}, GraphicsKind::None},
      {"chosen even in tmux", {"sixel", "tmux-256color", "/tmp/tmux-0/default,1,0", ""}, {}, GraphicsKind::Sixel},
      {"unknown choice: asked", {"vga", "xterm", "", ""}, {"", SixelTerminal}, GraphicsKind::Sixel},
      {"tmux", {"", "tmux-256color", "/tmp/tmux-0/default,1,0", ""}, {KittyOk, SixelTerminal}, GraphicsKind::Text},
      {"TERM of tmux alone", {"", "tmux-256color", "", ""}, {KittyOk, SixelTerminal}, GraphicsKind::Text},
      {"screen", {"", "screen.xterm-256color", "", ""}, {"", SixelTerminal}, GraphicsKind::Text},
      {"STY of screen", {"", "xterm", "", "1234.pts-0.host"}, {"", SixelTerminal}, GraphicsKind::Text},
      {"kitty answers", {"", "xterm-kitty", "", ""}, {KittyOk, PlainTerminal}, GraphicsKind::Kitty},
      {"both: kitty", {"", "xterm-256color", "", ""}, {KittyOk, SixelTerminal}, GraphicsKind::Kitty},
      {"kitty refused, sixel", {"", "xterm", "", ""}, {KittyError, SixelTerminal}, GraphicsKind::Sixel},
      {"sixel", {"", "xterm", "", ""}, {"", SixelTerminal}, GraphicsKind::Sixel},
      {"sixel last", {"", "xterm", "", ""}, {"", "\x1b[?62;4c"}, GraphicsKind::Sixel},
      {"sixel alone", {"", "xterm", "", ""}, {"", "\x1b[?4c"}, GraphicsKind::Sixel},
      {"42 is not 4", {"", "xterm", "", ""}, {"", "\x1b[?62;42;44c"}, GraphicsKind::Text},
      {"kitty reply of another id", {"", "xterm", "", ""}, {"\x1b_Gi=7;OK\x1b\\", PlainTerminal}, GraphicsKind::Text},
      {"plain terminal", {"", "xterm", "", ""}, {"", PlainTerminal}, GraphicsKind::Text},
      {"no reply at all", {"", "linux", "", ""}, {"", ""}, GraphicsKind::Text},
  };
  for (const ChoiceCase& c : cases) {
    EXPECT_EQ(ChooseGraphicsKind(c.environment, c.replies), c.kind) << c.what;
  }
}

TEST(GraphicsChoice, QueryOnlyWhenTheEnvironmentDoesNotDecide) {
  EXPECT_FALSE(GraphicsChosenWithoutQuery({"", "xterm", "", ""}));
  // A value that is not one of the four names counts as no choice, so the terminal is still asked.
  EXPECT_FALSE(GraphicsChosenWithoutQuery({"bogus", "xterm", "", ""}));
  EXPECT_TRUE(GraphicsChosenWithoutQuery({"text", "xterm", "", ""}));
  EXPECT_TRUE(GraphicsChosenWithoutQuery({"", "screen", "", ""}));
  EXPECT_TRUE(GraphicsChosenWithoutQuery({"", "xterm", "/tmp/tmux-0/default,1,0", ""}));
}

// What arrives after the queries, with a key typed meanwhile, split into the two replies.
TEST(GraphicsChoice, RepliesSplitFromWhatArrived) {
  const std::string both = std::string("x") + KittyOk + SixelTerminal;
  EXPECT_TRUE(GraphicsRepliesComplete(both));
  const GraphicsReplies replies = SplitGraphicsReplies(both);
  EXPECT_EQ(replies.kitty, KittyOk);
  EXPECT_EQ(replies.deviceAttributes, SixelTerminal);
  // The empty environment leaves the decision to the replies, and kitty wins although the
  // attributes also list 4.
  EXPECT_EQ(ChooseGraphicsKind({}, replies), GraphicsKind::Kitty);

  // A kitty reply alone is not the end, since only the device attributes reply completes the
  // answers.
  EXPECT_FALSE(GraphicsRepliesComplete(KittyOk));
  EXPECT_FALSE(GraphicsRepliesComplete("\x1b[?62;4"));
  // The scan stops at the a after 62;4, so the c that comes later does not close the reply.
  EXPECT_FALSE(GraphicsRepliesComplete("\x1b[?62;4abc"));
  const GraphicsReplies attributesOnly = SplitGraphicsReplies(PlainTerminal);
  EXPECT_EQ(attributesOnly.kitty, "");
  EXPECT_EQ(attributesOnly.deviceAttributes, PlainTerminal);
}

TEST(GraphicsChoice, QueriesAskKittyFirstThenTheDeviceAttributes) {
  const std::string_view queries = GraphicsQueries();
  // The comma after 31 makes sure that the whole id is compared and not just its first digits.
  EXPECT_TRUE(queries.starts_with("\x1b_Gi=31,"));
  EXPECT_NE(queries.find("a=q"), std::string_view::npos);
  // The device attributes query must come last: its reply ends the waiting, so a kitty answer
  // arriving after it could be missed.
  EXPECT_TRUE(queries.ends_with("\x1b[c"));
}

TEST(GraphicsChoice, EachKindHasItsPresenterAndNoneHasNone) {
  for (const GraphicsKind kind : {GraphicsKind::Sixel, GraphicsKind::Kitty, GraphicsKind::Text}) {
    const auto presenter = MakeGraphicsPresenter(kind);
    // ASSERT and not EXPECT, because the next line uses the pointer and must not run when it is
    // null.
    ASSERT_NE(presenter, nullptr);
    EXPECT_EQ(presenter->Kind(), kind);
  }
  EXPECT_EQ(MakeGraphicsPresenter(GraphicsKind::None), nullptr);
}

}  // namespace
}  // namespace lcnet
