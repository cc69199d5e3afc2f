/*
 * Moves the state of many modules away from its start, calls the reset once and compares each
 * value with its start. The console is a scripted one, so keys and graphics mode work without a
 * terminal. A value set before the reset has to differ from the one expected after it, or the
 * check would pass without any reset.
 */
#include "app/program_state.h"

#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "model/graph_settings.h"
#include "model/ladder.h"
#include "model/ladder_analysis.h"
#include "platform/terminal/scripted_console.h"
#include "screens/notes_editor.h"
#include "screens/parts_display.h"
#include "screens/parts_window.h"
#include "screens/response_table.h"
#include "ui/attribute_set.h"
#include "ui/clock.h"
#include "ui/frequency_unit.h"
#include "ui/graph_device.h"
#include "ui/keyboard.h"
#include "ui/prompt_line.h"
#include "ui/screen_state.h"
#include "ui/start_state.h"
#include "ui/text_window.h"
#include "ui/window_layout.h"

namespace lcnet {
namespace {

// Every piece of program state away from its start, then one reset brings all of it back.
TEST(ProgramState, OneResetBringsEveryModuleBackToItsStart) {
  ScriptedConsole console;
  SetConsole(&console);
  // The first reset gives a known starting point, whatever ran earlier in the same process.
  ResetProgramState();

  TheLadder.fileName = "OLD.lad";
  TheLadder.count = 3;
  LadderSaved = true;
  LadderPresent = false;
  TheSectionTable.groupCount = 5;
  OpenWindow(TitleLine);
  SetTextAttribute(0x1E);
  UseMonochromeAttributes();
  UseRadians = true;
  UpdateClock();
  // KeyPressed takes the typed key from the console into the keyboard's own state, which is what
  // the reset must drop.
  console.Type('x');
  ASSERT_TRUE(KeyPressed());
  StartDirectory = "/elsewhere";
  ClosingMessage = "bye";
  // One value serves all three cursors because it equals neither 0x0607 nor 0x0107, the shapes
  // expected below.
  InsertCursor = ReplaceCursor = StartCursor = 0x0D0E;
  InsertMode = false;
  MainLoopKey = 'Q';
  ShowImmittance = ShowImpedance = PrintTable = true;
  CurrentLine = 7;
  StructureLetterTyped = true;
  TopLine = 4;
  LastTextRow = 9;
  GraphDevice device;
  ASSERT_TRUE(EnterGraphMode(device, 50, 50));
  GraphScreen().PutPixel(5, 5, 15);
  TheGraphSettings.function = GraphFunction::Phase;
  TheGraphSettings.markerColumn = 12;

  ResetProgramState();

  EXPECT_EQ(TheLadder.fileName, "");
  EXPECT_EQ(TheLadder.count, 0);
  EXPECT_FALSE(LadderSaved);
  EXPECT_TRUE(LadderPresent);
  EXPECT_EQ(TheSectionTable.groupCount, 0);
  EXPECT_EQ(CurrentWindow, FullScreen);
  EXPECT_EQ(TextAttribute(), 0x07);
  // Shows that the monochrome choice made above is undone as well.
  EXPECT_EQ(AttributeOf(0), 0x4F);
  EXPECT_FALSE(UseRadians);
  EXPECT_EQ(ShownDateText(), "");
  EXPECT_FALSE(KeyPressed());  // the held key is forgotten
  EXPECT_EQ(StartDirectory, "");
  EXPECT_EQ(ClosingMessage, "");
  EXPECT_EQ(InsertCursor, 0x0607);
  EXPECT_EQ(ReplaceCursor, 0x0107);
  EXPECT_EQ(StartCursor, 0x0607);
  EXPECT_TRUE(InsertMode);
  EXPECT_EQ(MainLoopKey, 0);
  EXPECT_FALSE(ShowImmittance);
  EXPECT_FALSE(ShowImpedance);
  EXPECT_FALSE(PrintTable);
  EXPECT_EQ(CurrentLine, 0);
  EXPECT_FALSE(StructureLetterTyped);
  EXPECT_EQ(TopLine, 1);
  EXPECT_EQ(LastTextRow, FirstTextRow);
  EXPECT_FALSE(console.InGraphics());
  EXPECT_EQ(GraphScreen().PixelAt(5, 5), 0);  // a new graph screen
  // Compared with the defaults by name, so a changed default needs no change here.
  EXPECT_EQ(TheGraphSettings.function, DefaultGraphSettings.function);
  EXPECT_EQ(TheGraphSettings.markerColumn, DefaultGraphSettings.markerColumn);
  // The console is local to this test, so the global pointer to it must go before it does.
  SetConsole(nullptr);
}

}  // namespace
}  // namespace lcnet
