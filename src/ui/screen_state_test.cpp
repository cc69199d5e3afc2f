/*
 * Puts an overlay on a drawn window and checks that the restore undoes it, then checks how insert
 * mode picks the cursor shape.
 */
#include "ui/screen_state.h"

#include "ui/screen_test_fixture.h"
#include "ui/text_window.h"

namespace lcnet {
namespace {

using ScreenStateTest = ScreenTest;

TEST_F(ScreenStateTest, RestoreScreenStateBringsBackScreenWindowCursorAndShape) {
  ShowWindow(HelpBox);
  WriteAt("page one", 4, 2, 2);
  GotoXY(6, 9);
  SetCursorShape(ReplaceCursor);
  ScreenState saved;
  SaveScreenState(saved);
  const ScreenImage before = console.Cells();
  // Changes cells, window, cursor and shape together, so that each check below has something to
  // detect.
  ShowWindow(FullScreen);
  WriteXY("overlay", 1, 1);
  SetCursorShape(HiddenCursor);
  RestoreScreenState(saved);
  EXPECT_EQ(console.Cells(), before);
  EXPECT_EQ(CurrentWindow, HelpBox);
  EXPECT_EQ(WhereX(), 6);
  EXPECT_EQ(WhereY(), 9);
  EXPECT_EQ(GetCursorShape(), ReplaceCursor);
  // ScreenState has no field for the attribute; it returns because the help box is opened again.
  EXPECT_EQ(TextAttribute(), 0x70);
}

TEST_F(ScreenStateTest, CursorShapes) {
  SetCursorShape(0x0B0C);
  EXPECT_EQ(SwapCursorShape(HiddenCursor), 0x0B0C);
  EXPECT_EQ(console.Shape(), HiddenCursor);
  InsertMode = true;
  ShowEditCursor();
  EXPECT_EQ(GetCursorShape(), 0x0607);
  InsertMode = false;
  ShowEditCursor();
  EXPECT_EQ(GetCursorShape(), 0x0107);
}

}  // namespace
}  // namespace lcnet
