/*
 * Checks the two start-up decisions that need no terminal, with the values of the environment
 * variables passed in as plain arguments.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

namespace lcnet {
namespace {

TEST(MonochromeChosen, TheOptionOrANonEmptyNoColorGiveMonochrome) {
  struct Case {
    bool monoOption;
    const char* noColor;
    bool monochrome;
  };
  // The rows pair both states of the option with an unset and an empty variable; "0" shows that
  // the content is not read as yes or no.
  const Case cases[] = {
      {false, nullptr, false}, {false, "", false}, {false, "1", true},
      {false, "0", true},  // any value: the convention asks only that it is set and not empty
      {true, nullptr, true},   {true, "", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MonochromeChosen(c.monoOption, c.noColor), c.monochrome)
        << c.monoOption << " " << (c.noColor ? c.noColor : "unset");
  }
}

TEST(GraphicsSettingWarning, OnlyAValueThatNamesNoWayOfShowingGraphsIsReported) {
  for (const char* known : {"", "sixel", "kitty", "text", "none"}) EXPECT_EQ(GraphicsSettingWarning(known), "") << known;
  // "Text" and " none" show that case and blanks count: a near miss is reported, not corrected.
  for (const char* unknown : {"sixels", "Text", "braille", " none"}) {
    EXPECT_EQ(GraphicsSettingWarning(unknown),
              std::string("lcnet: LCNET_GRAPHICS=") + unknown +
                  " is not sixel, kitty, text or none: the terminal decides");
  }
}

}  // namespace
}  // namespace lcnet
