/*
 * Checks the names built for parameterised tests, first by exact examples for each of the two
 * functions, then by a rule that every result must meet.
 */
#include "core/test_case_names.h"

#include <gtest/gtest.h>

namespace lcnet::testing_support {
namespace {

// The cast is needed because std::isalnum is undefined for negative values, which a plain char may
// hold.
bool IsGtestName(const std::string& name) {
  if (name.empty()) return false;
  for (const char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

TEST(CaseName, JoinsTheWordsCapitalisedAndDropsEverythingElse) {
  EXPECT_EQ(CaseName("xterm app Home"), "XtermAppHome");
  EXPECT_EQ(CaseName("Ctrl+F10"), "CtrlF10");
  EXPECT_EQ(CaseName("xterm app keypad 5 (Num Lock on)"), "XtermAppKeypad5NumLockOn");
  EXPECT_EQ(CaseName("tmux: device attributes only"), "TmuxDeviceAttributesOnly");
  EXPECT_EQ(CaseName(""), "Empty");
  EXPECT_EQ(CaseName("+ -"), "Empty");
}

TEST(TypedName, SpellsKeysOtherThanLettersAndDigits) {
  EXPECT_EQ(TypedName(""), "NothingTyped");
  EXPECT_EQ(TypedName("rvn"), "rvn");
  // Letters and digits typed in a row share one part, while each special key makes its own, so two
  // backspaces appear twice.
  EXPECT_EQ(TypedName("rvn12\b\b3\r"), "rvn12_Backspace_Backspace_3_Enter");
  EXPECT_EQ(TypedName("\x1b"), "Esc");
  EXPECT_EQ(TypedName("h\x1b"), "h_Esc");
  EXPECT_EQ(TypedName(".5 "), "Point_5_Space");
  EXPECT_EQ(TypedName("2x-e3\n"), "2x_Minus_e3_LineFeed");
  // Keys without a name become x and two hex digits: 0xC2 splits into 12 and 2, giving "xC2".
  EXPECT_EQ(TypedName("\x7f\xc2"), "x7F_xC2");
}

TEST(TestCaseNames, EveryNameIsOneGtestTakes) {
  for (const char* text : {"", " ", "a b", "\x01\xff", "Shift+keypad 5", "1..5G"}) {
    EXPECT_TRUE(IsGtestName(CaseName(text))) << text;
    EXPECT_TRUE(IsGtestName(TypedName(text))) << text;
  }
}

}  // namespace
}  // namespace lcnet::testing_support
