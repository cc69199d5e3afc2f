#include "screens/design_box.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/design/filter_design.h"
#include "model/ladder.h"
#include "model/ladder_file.h"
#include "screens/stored_files.h"
#include "platform/key_code.h"
#include "screens/parts_display.h"
#include "screens/parts_window.h"
#include "ui/screen_test_fixture.h"

namespace lcnet {
namespace {

constexpr const char* Enter = "\r";
constexpr const char* Backspaces = "\b\b\b\b\b\b\b";  // clears any field

// The ladder the box starts from: a loaded three-line ladder with its file name.
class DesignBoxTest : public ScreenTest {
 protected:
  DesignBoxTest() {
    char pattern[] = "/tmp/lcdbXXXXXX";
    directory_ = ::mkdtemp(pattern);
    TheLadder.fileName = directory_ + "/f.lad";
    TheLadder.rin = {75, "75"};
    TheLadder.rout = {75, "75"};
    TheLadder.qFreq = {2e6L, "2M"};
    TheLadder.count = 4;
    for (int i = 1; i <= 3; ++i) {
      TheLadder.Line(i).arm = i % 2 == 1 ? ArmType::Shunt : ArmType::Series;
      TheLadder.Line(i).structure = 'A';
      TheLadder.Line(i).values[0] = {1e-9L, "1n"};
    }
    LadderSaved = true;
    DrawPartsFrame();
    ShowLadder();
    before_ = TheLadder;
  }
  ~DesignBoxTest() override { std::filesystem::remove_all(directory_); }

  // The design the box should have made, with the ladder's file name.
  Ladder Expected(const FilterRequest& request) const {
    Ladder ladder = DesignFilter(request).design->ladder;
    ladder.fileName = TheLadder.fileName;
    return ladder;
  }

  static void ExpectSameLadder(const Ladder& a, const Ladder& b) { EXPECT_EQ(LadderFileText(a), LadderFileText(b)); }

  std::string directory_;
  Ladder before_;
};

TEST_F(DesignBoxTest, EnterThroughTheFieldsDesignsWithTheLaddersValuesAsDefaults) {
  // Chebyshev by Space on the type; order 5, cut-off the Q freq, ripple 0.1, Rin and Rout 75.
  console.Type(" \r").Type(Enter).Type(Enter).Type(Enter).Type(Enter).Type(Enter).Type(Enter).Type(Enter).Type(Enter);
  EXPECT_TRUE(DesignBox());
  FilterRequest request;
  request.family = FilterFamily::Chebyshev;
  request.order = 5;
  request.rippleDb = 0.1L;
  request.cutoffHz = 2e6L;
  request.rin = 75;
  request.rout = 75;
  ExpectSameLadder(TheLadder, Expected(request));
  EXPECT_EQ(TheLadder.fileName, directory_ + "/f.lad");
  EXPECT_EQ(TheLadder.count, 6);
  EXPECT_FALSE(LadderSaved);
  EXPECT_EQ(console.Beeps(), 0);
  // The parts list shows the design, the rows of the old lines past it emptied.
  EXPECT_EQ(console.TextAt(14, 3, 39), "Rin=75\xEA       Rout=75\xEA      Q freq=2MHz");
  EXPECT_EQ(console.TextAt(2, 5, 13), " 1 \xB3Sh \xB3 A \xB3" "C");
}

TEST_F(DesignBoxTest, ABandPassFromAStopbandTypedInEngineeringNumbers) {
  console.Type("   \r")                            // elliptic
      .Type("  \r")                                // band-pass
      .Type(Backspaces).Type("0\r")                // the order from the stopband loss
      .Type(Backspaces).Type("10.7M\r")            // centre
      .Type(Backspaces).Type("200k\r")             // bandwidth
      .Type(Backspaces).Type("0.1\r")              // ripple
      .Type(Backspaces).Type("600k\r")             // stopband width
      .Type(Backspaces).Type("60\r")               // stopband loss
      .Type(Backspaces).Type("50\r")               // Rin
      .Type(Backspaces).Type("50\r")               // Rout
      .Type(" \r")                                 // series first
      .Type("   \r");                              // E24
  EXPECT_TRUE(DesignBox());
  FilterRequest request;
  request.family = FilterFamily::Elliptic;
  request.response = FilterResponse::Bandpass;
  request.centreHz = 10.7e6L;
  request.bandwidthHz = 2e5L;
  request.rippleDb = 0.1L;
  request.stopbandHz = 6e5L;
  request.stopbandLossDb = 60;
  request.rin = 50;
  request.rout = 50;
  request.seriesFirst = true;
  request.preferredSeries = 24;
  ExpectSameLadder(TheLadder, Expected(request));
  EXPECT_EQ(TheLadder.Line(2).structure, 'Q');
  EXPECT_EQ(console.Beeps(), 0);
}

// Esc from any field leaves the ladder, its flag and the screen as they were.
TEST_F(DesignBoxTest, EscFromEachFieldLeavesEverythingAsItWas) {
  const ScreenImage underneath = console.Cells();
  for (int fields = 0; fields < 8; ++fields) {
    SCOPED_TRACE(fields);
    for (int i = 0; i < fields; ++i) console.Type(Enter);
    console.Type(Key::Esc);
    EXPECT_FALSE(DesignBox());
    ExpectSameLadder(TheLadder, before_);
    EXPECT_TRUE(LadderSaved);
    EXPECT_TRUE(console.Cells() == underneath);
  }
  EXPECT_TRUE(console.ScriptUsedUp());
}

struct BadValueCase {
  const char* what;
  const char* toField;  // keys that reach the field (from the Butterworth low-pass)
  const char* bad;
};

TEST_F(DesignBoxTest, ABadValueBeepsAndTheFieldStays) {
  const std::vector<BadValueCase> cases = {
      {"order above the ladder", "\r\r", "100"},
      {"elliptic order 1", "   \r\r", "1"},
      {"cut-off zero", "\r\r\r", "0"},
      {"cut-off a lone prefix", "\r\r\r", "k"},
      {"two points", "\r\r\r", "1.2.3"},
      {"bandwidth zero", "\r  \r\r\r", "0"},
      {"ripple zero", " \r\r\r\r", "0"},
      {"stopband zero", "   \r\r\r\r\r", "0"},
      {"stopband loss zero", "\r\r\b0\r\r\r", "0"},
      {"Rin zero", "\r\r\r\r", "0"},
      {"Rout a lone prefix", "\r\r\r\r\r", "M"},
      {"a digit after a prefix", "\r\r\r", "1k5"},
  };
  for (const BadValueCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int beeps = console.Beeps();
    // The bad value is refused with a beep and stays in the field; Backspace and Esc leave it.
    console.Type(c.toField).Type(Backspaces).Type(c.bad).Type(Enter).Type(Key::Esc);
    EXPECT_FALSE(DesignBox());
    EXPECT_GE(console.Beeps(), beeps + 1);
    ExpectSameLadder(TheLadder, before_);
  }
  // Other keys beep in a choice field and in a number field.
  const int beeps = console.Beeps();
  console.Type("x\r\r#").Type(Key::Esc);
  EXPECT_FALSE(DesignBox());
  EXPECT_EQ(console.Beeps(), beeps + 2);
}

TEST_F(DesignBoxTest, AFieldKeptAfterABeepTakesTheMendedValue) {
  console.Type("\r\r\r").Type(Backspaces).Type("0\r").Type("\b1M\r").Type("\r\r\r\r");
  EXPECT_TRUE(DesignBox());
  FilterRequest request;
  request.order = 5;
  request.cutoffHz = 1e6L;
  request.rin = 75;
  request.rout = 75;
  ExpectSameLadder(TheLadder, Expected(request));
  EXPECT_EQ(console.Beeps(), 1);
}

TEST_F(DesignBoxTest, UpStepsBackToTheFieldBefore) {
  // Down to the order, back up to the type, which becomes Bessel.
  console.Type("\r\r").Type(Key::Up).Type(Key::Up).Type("  \r\r\r\r\r\r\r\r");
  EXPECT_TRUE(DesignBox());
  FilterRequest request;
  request.family = FilterFamily::Bessel;
  request.order = 5;
  request.cutoffHz = 2e6L;
  request.rin = 75;
  request.rout = 75;
  ExpectSameLadder(TheLadder, Expected(request));
}

TEST_F(DesignBoxTest, ADesignThatCannotBeMadeIsToldAndTheBoxStays) {
  // An even Chebyshev between 75 and 75 ohms; then Rout 0, the load the design needs.
  console.Type(" \r\r").Type(Backspaces).Type("4\r\r\r\r\r\r\r");
  console.Type(Key::Esc);  // the message
  console.Type("\r\r\r\r\r\r").Type(Backspaces).Type("0\r\r\r");
  EXPECT_TRUE(DesignBox());
  FilterRequest request;
  request.family = FilterFamily::Chebyshev;
  request.order = 4;
  request.rippleDb = 0.1L;
  request.cutoffHz = 2e6L;
  request.rin = 75;
  ExpectSameLadder(TheLadder, Expected(request));
  EXPECT_NEAR(static_cast<double>(TheLadder.rout.value), 75 / 1.3554, 0.02);
}

TEST_F(DesignBoxTest, AnUnsavedLadderIsSavedFirstWhenTheAnswerIsY) {
  for (const char answer : {'N', 'Y'}) {
    SCOPED_TRACE(answer);
    std::filesystem::remove(TheLadder.fileName);
    TheLadder = before_;
    LadderSaved = false;
    console.Type("\r\r\r\r\r\r\r\r").Type(std::string(1, answer));
    EXPECT_TRUE(DesignBox());
    EXPECT_EQ(std::filesystem::exists(TheLadder.fileName), answer == 'Y');
    if (answer == 'Y') {
      Ladder stored;
      ResetLines(stored);
      stored.fileName = TheLadder.fileName;
      ASSERT_TRUE(LoadLadder(stored).Ok());
      EXPECT_EQ(LadderFileText(stored), LadderFileText(before_));
    }
    EXPECT_EQ(TheLadder.Line(1).structure, 'A');
    EXPECT_EQ(TheLadder.count, 6);
    EXPECT_FALSE(LadderSaved);
  }
}

// Ctrl+G in the parts window's number column opens the box; the window goes on with the design.
TEST_F(DesignBoxTest, CtrlGInThePartsWindow) {
  std::filesystem::remove(TheLadder.fileName);
  ASSERT_TRUE(SaveLadder(TheLadder).Ok());
  ResetLines(TheLadder);
  console.Idle(1).Type(DesignKey).Type(Enter).Type(Enter).Type(Backspaces).Type("99\r\r\r\r\r\r").Type(Key::PgDn);
  KeyCode key = 0;
  EXPECT_THROW(PartsWindow(key), ScriptEnd);
  EXPECT_EQ(TheLadder.count, 99);
  EXPECT_EQ(TheLadder.Line(99).structure, 'A');
  EXPECT_FALSE(LadderSaved);
  EXPECT_EQ(CurrentLine, 99);
  EXPECT_EQ(console.TextAt(2, 23, 6), "99 \xB3Sh");
}

}  // namespace
}  // namespace lcnet
