/*
 * Checks padding, cutting and centring, including numbers wider than their field, which are not
 * cut, and centring by (80 - length) / 2 blanks: 38 for 4 characters, 0 for 79.
 */
#include "core/fixed_text.h"

#include <gtest/gtest.h>

namespace lcnet {
namespace {

TEST(TextHelpers, PadCutAndCentre) {
  EXPECT_EQ(IntToText(42, 5), "   42");
  EXPECT_EQ(IntToText(-42, 1), "-42");
  EXPECT_EQ(TwoDigitText(7, 0), "07");
  EXPECT_EQ(TwoDigitText(7, 2), "07");
  EXPECT_EQ(TwoDigitText(12, 3), " 12");
  EXPECT_EQ(FitText("abcdef", 3), "abc");
  EXPECT_EQ(FitText("ab", 4), "ab  ");
  EXPECT_EQ(FitText("ab", 0), "");
  EXPECT_EQ(CentreText("abcd"), std::string(38, ' ') + "abcd");
  EXPECT_EQ(CentreText(std::string(79, 'x')), std::string(79, 'x'));
}

}  // namespace
}  // namespace lcnet
