/*
 * Saves the starting directory and cursor, chooses cursor shapes for the display type, clears the
 * screen and shows the title, leaving the ladder without a file name.
 */
#include "screens/screen_setup.h"

#include "model/ladder.h"
#include "platform/console.h"
#include "platform/current_directory.h"
#include "ui/attribute_set.h"
#include "ui/clock.h"
#include "ui/screen_state.h"
#include "ui/text_window.h"
#include "screens/title_screen.h"
#include "ui/window_layout.h"

namespace lcnet {

void ScreenSetup() {
  StartDirectory = CurrentDirectory();
  StartCursor = SwapCursorShape(HiddenCursor);
  const bool monochrome = IsMonochrome();
  InsertCursor = monochrome ? 0x0B0C : 0x0607;
  ReplaceCursor = monochrome ? 0x010C : 0x0107;
  OpenWindow(FullScreen);
  ClearWindow();
  ResetClock();
  // Done before the title screen so that it uses these attributes.
  if (monochrome) UseMonochromeAttributes();
  ShowTitleScreen();
  UpdateClock();
  TheLadder.fileName.clear();
}

}  // namespace lcnet
