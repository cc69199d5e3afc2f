/*
 * Runs the set-up on a scripted console, once in colour and once in monochrome, and checks the
 * globals and cells it leaves. Both tests queue a key first, because the title screen inside the
 * set-up does not return without one.
 */
#include "screens/screen_setup.h"

#include "model/ladder.h"
#include "platform/current_directory.h"
#include "ui/attribute_set.h"
#include "ui/screen_state.h"
#include "ui/screen_test_fixture.h"

namespace lcnet {
namespace {

using ScreenSetupTest = ScreenTest;

TEST_F(ScreenSetupTest, ColourScreen) {
  // The old file name and the odd cursor shape are planted so that clearing the one and saving the
  // other can be seen.
  console.Type('x');
  console.SetShape(0x0D0E);
  TheLadder.fileName = "OLD.lad";
  ScreenSetup();
  EXPECT_EQ(StartDirectory, CurrentDirectory());
  EXPECT_EQ(StartCursor, 0x0D0E);
  EXPECT_EQ(InsertCursor, 0x0607);
  EXPECT_EQ(ReplaceCursor, 0x0107);
  EXPECT_EQ(console.Shape(), 0x0607);
  EXPECT_EQ(AttributeOf(5), 0x0B);
  EXPECT_EQ(console.TextAt(58, 1, 8), "10:20:30");
  EXPECT_EQ(console.TextAt(1, 10, 40), std::string(40, ' '));
  EXPECT_EQ(TheLadder.fileName, "");
  EXPECT_FALSE(IsMonochrome());
}

TEST_F(ScreenSetupTest, MonochromeScreen) {
  console.Type('x').SetMonochrome(true);
  ScreenSetup();
  EXPECT_TRUE(IsMonochrome());
  EXPECT_EQ(InsertCursor, 0x0B0C);
  EXPECT_EQ(ReplaceCursor, 0x010C);
  EXPECT_EQ(console.Shape(), 0x0B0C);
  for (const int index : {0, 1, 2, 3, 5}) EXPECT_EQ(AttributeOf(index), 0x0F) << index;
  EXPECT_EQ(AttributeOf(6), 0x8F);
  EXPECT_EQ(AttributeOf(4), 0x70);
}

}  // namespace
}  // namespace lcnet
