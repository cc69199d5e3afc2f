/*
 * Runs whole graph visits on a scripted console and checks what is left on the graph raster, the
 * text screen and the session. A script that runs out while a key is awaited throws ScriptEnd
 * through RunGraphs, which stands for the program ending in mid-visit. A visit ended by Esc
 * returns normally and must give the text screen back.
 */
#include "screens/graph/run_graphs.h"

#include <gtest/gtest.h>

#include <string>

#include "model/graph_settings.h"
#include "model/ladder.h"
#include "ui/frequency_unit.h"
#include "ui/graph_device.h"
#include "ui/graph_layout.h"
#include "ui/screen_test_fixture.h"
#include "ui/text_window.h"
#include "ui/window_layout.h"

namespace lcnet {
namespace {

constexpr std::uint8_t UnderneathAttribute = 0x1E;

// The session refers to the global settings and the console, so it sees changes made to them by a
// test.
class RunGraphsTest : public ScreenTest {
 protected:
  RunGraphsTest() {
    TheLadder.rin.value = 50;
    TheLadder.rout.value = 50;
    underneath = DrawScreenUnderneath(UnderneathAttribute);
  }

  ScreenImage underneath{};
  GraphSession session{TheGraphSettings, UseRadians, &console};
};

// Needs the exact position and the whole text, so a prompt drawn one pixel off does not count.
bool HasText(const Raster& raster, int x, int y, std::string_view text) {
  for (const DrawnText& drawn : raster.Texts()) {
    if (drawn.x == x && drawn.y == y && drawn.text == text) return true;
  }
  return false;
}

TEST_F(RunGraphsTest, AsksForTheResponseKindOverTheEmptyFrameAndOtherKeysBeep) {
  // Neither key answers the question, so each costs one beep and the prompt stays.
  console.Type("XQ");
  EXPECT_THROW(RunGraphs(session), ScriptEnd);  // still asking when the script ends
  EXPECT_EQ(console.Beeps(), 2);
  EXPECT_GE(console.GraphicsPresents(), 1);  // the screen was shown before the question

  const Raster& screen = GraphScreen();
  EXPECT_TRUE(HasText(screen, 13, 469, std::string(ResponseKindPrompt)));
  EXPECT_EQ(screen.Texts().size(), 1u);
  EXPECT_EQ(screen.PixelAt(11, 9), 15);    // the frame's corners
  EXPECT_EQ(screen.PixelAt(633, 479), 15);
  EXPECT_EQ(screen.PixelAt(320, 240), 0);  // an empty plot area
  EXPECT_EQ(session.plot.baseline, 414);
  // The program ends with the graphs left: the text screen is the console's again.
  EXPECT_FALSE(console.InGraphics());
  EXPECT_FALSE(session.device.open);
}

TEST_F(RunGraphsTest, EscLeavesTheGraphsWithTheTextScreenAsItWas) {
  console.Type("\x1b");
  RunGraphs(session);
  EXPECT_TRUE(console.ScriptUsedUp());
  EXPECT_EQ(console.Beeps(), 0);
  EXPECT_GE(console.GraphicsPresents(), 1);
  EXPECT_FALSE(session.device.open);
  ExpectScreenUnderneathBack(underneath);
  EXPECT_FALSE(console.InGraphics());
}

TEST_F(RunGraphsTest, WithoutGraphicsTheMessageWaitsForEsc) {
  console.SetGraphicsAvailable(false);
  // No key is scripted, so the visit ends while the message still waits for Esc.
  EXPECT_THROW(RunGraphs(), ScriptEnd);
  EXPECT_NE(console.RowText(25).find(std::string(NoGraphicsMessage)), std::string::npos);
  EXPECT_EQ(console.GraphicsPresents(), 0);
}

TEST_F(RunGraphsTest, WithoutGraphicsEveryVisitReturnsToTheScreenAsItWas) {
  console.SetGraphicsAvailable(false);
  // Repeated visits show that a refused entry leaves no state behind that would disturb the next
  // one.
  for (int visit = 0; visit < 3; ++visit) {
    console.Type("\x1b");
    RunGraphs();
    EXPECT_TRUE(console.ScriptUsedUp());
    ExpectScreenUnderneathBack(underneath);
    EXPECT_FALSE(console.InGraphics());
  }
  EXPECT_EQ(console.GraphicsPresents(), 0);
}

}  // namespace
}  // namespace lcnet
