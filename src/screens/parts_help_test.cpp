/*
 * Runs the help screens against a scripted console and compares the resulting cells with stored
 * screen images. A script without a closing Esc runs dry while the help code waits for a key;
 * ScriptEnd then leaves the call before its restore, so the page is still there to be examined.
 * Scripts that end with Esc let the call return, and those tests check that the screen underneath
 * came back.
 */
#include "screens/parts_help.h"

#include <string>
#include <vector>

#include "ui/clock.h"
#include "ui/screen_state.h"
#include "ui/screen_test_fixture.h"
#include "ui/text_window.h"
#include "ui/window_layout.h"

namespace lcnet {
namespace {

// In a text attribute the high hex digit is the background and the low one the text colour: 0x70
// is black on light grey, 0x1E yellow on blue.
constexpr std::uint8_t BackgroundAttribute = 0x1E;
constexpr std::uint8_t BoxAttribute = 0x70;

std::string Testdata(const std::string& name) {
  return std::string(LCNET_SOURCE_DIR) + "/src/screens/testdata/" + name;
}

// A screen of dots with the clock drawn, the list area open and the cursor in replace shape
// somewhere inside it: what the help screens must leave exactly as they found it.
class HelpScreenTest : public ScreenTest {
 protected:
  HelpScreenTest() {
    underneath = DrawScreenUnderneath(BackgroundAttribute);
  }

  void Script(const std::vector<KeyCode>& keys) {
    for (const KeyCode key : keys) console.Type(key);
  }

  ScreenImage underneath{};
};

struct PagingCase {
  std::vector<KeyCode> keys;
  const char* page;
};

class HelpPagingTest : public HelpScreenTest,
                       public ::testing::WithParamInterface<PagingCase> {};

TEST_P(HelpPagingTest, ShowsThePageTheKeysLeadTo) {
  Script(GetParam().keys);
  EXPECT_THROW(PartsHelp(), ScriptEnd);
  EXPECT_EQ(console.ScreenDifference(Testdata(GetParam().page)), "");
  EXPECT_EQ(console.Beeps(), 0);
}

// The doubled PgDn and the lone PgUp show that paging stops at either end: neither key wraps round
// to the other page.
INSTANTIATE_TEST_SUITE_P(
    PgUpAndPgDn, HelpPagingTest,
    ::testing::Values(PagingCase{{}, "help_editing_commands.txt"},
                      PagingCase{{Key::PgDn}, "help_control_keys.txt"},
                      PagingCase{{Key::PgDn, Key::PgDn}, "help_control_keys.txt"},
                      PagingCase{{Key::PgDn, Key::PgUp}, "help_editing_commands.txt"},
                      PagingCase{{Key::PgUp}, "help_editing_commands.txt"},
                      PagingCase{{Key::PgDn, Key::PgUp, Key::PgDn}, "help_control_keys.txt"}),
    [](const auto& info) {
      // Builds names such as "PgDnPgUp". The test framework accepts no empty name, hence "NoKey".
      // Every key but PgDn is written as PgUp, so a case with a third key would be misnamed and
      // could clash with another.
      std::string name;
      for (const KeyCode key : info.param.keys) name += key == Key::PgDn ? "PgDn" : "PgUp";
      return name.empty() ? std::string("NoKey") : name;
    });

TEST_F(HelpScreenTest, HelpPagesAreBlackOnLightGreyFrameAndTextsIncluded) {
  console.Type(Key::PgDn);
  EXPECT_THROW(PartsHelp(), ScriptEnd);
  // The box covers columns 10 to 52 and rows 3 to 20, so its row 1 is screen row 3. The points are
  // two opposite corners, a spot on the left frame, one in the title and one in the F2 line; the
  // three checks below lie just outside.
  for (const auto& [column, row] : {std::pair{10, 3}, {52, 20}, {11, 4}, {25, 3}, {13, 5}}) {
    EXPECT_EQ(console.AttrAt(column, row), BoxAttribute) << column << "," << row;
  }
  EXPECT_EQ(console.AttrAt(9, 3), BackgroundAttribute);
  EXPECT_EQ(console.AttrAt(53, 20), BackgroundAttribute);
  EXPECT_EQ(console.AttrAt(10, 21), BackgroundAttribute);
}

TEST_F(HelpScreenTest, OtherKeysBeepAndLeaveThePageStanding) {
  // F1 is in the script because it is the key that opens the help: pressed again inside, it must
  // beep like the rest and not open a second layer.
  Script({'x', Key::F1, Key::Enter, Key::Down});
  EXPECT_THROW(PartsHelp(), ScriptEnd);
  EXPECT_EQ(console.Beeps(), 4);
  EXPECT_EQ(console.ScreenDifference(Testdata("help_editing_commands.txt")), "");
}

TEST_F(HelpScreenTest, TheClockKeepsRunningWhileAPageIsShown) {
  console.Idle(2500);
  EXPECT_THROW(PartsHelp(), ScriptEnd);
  // The clock stands on row 1, above the box, so it can be read with the page still up. It moves
  // on only if the wait for a key keeps it updated.
  EXPECT_EQ(console.TextAt(58, 1, 8), "10:20:32");
}

TEST_F(HelpScreenTest, EscPutsBackTheScreenWindowCursorAndShape) {
  for (const std::vector<KeyCode>& keys :
       {std::vector<KeyCode>{Key::Esc}, {Key::PgDn, Key::Esc}, {Key::PgDn, Key::PgUp, Key::Esc}}) {
    // All three scripts run on the same screen, so each call starts from what the one before it
    // put back.
    Script(keys);
    PartsHelp();
    ExpectScreenUnderneathBack(underneath);
  }
  EXPECT_TRUE(console.ScriptUsedUp());
}

TEST_F(HelpScreenTest, StructureListFillsThePanelAndWaitsOnTheMessageLine) {
  EXPECT_THROW(StructureList(), ScriptEnd);
  EXPECT_EQ(console.ScreenDifference(Testdata("structure_list.txt")), "");
  EXPECT_EQ(console.AttrAt(1, 1), BoxAttribute);
  // Row 21 carries the last code, 'S', so the panel's colour must reach at least that far down.
  EXPECT_EQ(console.AttrAt(4, 21), BoxAttribute);
  EXPECT_EQ(console.AttrAt(80, 24), BoxAttribute);
  EXPECT_EQ(console.AttrAt(1, 25), 0x4F);
  EXPECT_EQ(console.AttrAt(80, 25), 0x4F);
}

TEST_F(HelpScreenTest, StructureListIgnoresOtherKeysAndEndsWithEsc) {
  // PgDn turns pages in PartsHelp but means nothing here. Unlike there, keys that are not accepted
  // pass without a beep.
  Script({'x', Key::Enter, Key::PgDn, Key::Esc});
  StructureList();
  ExpectScreenUnderneathBack(underneath);
  EXPECT_EQ(console.Beeps(), 0);
  EXPECT_TRUE(console.ScriptUsedUp());
}

}  // namespace
}  // namespace lcnet
