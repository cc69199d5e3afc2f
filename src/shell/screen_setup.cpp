/*
 * Prepares the screen at program start: it records the directory and cursor found, picks cursor
 * shapes and attributes for the kind of screen, and draws the title and clock.
 */
#include "shell/screen_setup.h"

#include <unistd.h>

#include <climits>

#include "ladder/ladder.h"
#include "platform/console.h"
#include "shell/attribute_set.h"
#include "shell/clock.h"
#include "shell/screen_state.h"
#include "shell/text_window.h"
#include "shell/title_screen.h"
#include "shell/window_layout.h"

namespace lcnet {

std::string StartDirectory;

namespace {

// Empty when the system cannot tell the directory.
std::string CurrentDirectory() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

}  // namespace

bool IsMonochrome() { return TheConsole().IsMonochrome(); }

void ScreenSetup() {
  StartDirectory = CurrentDirectory();
  StartCursor = SwapCursorShape(HiddenCursor);
  const bool monochrome = IsMonochrome();
  InsertCursor = monochrome ? 0x0B0C : 0x0607;
  ReplaceCursor = monochrome ? 0x010C : 0x0107;
  OpenWindow(FullScreen);
  ClearWindow();
  ResetClock();
  // Must come before the title screen, so that it is drawn with the monochrome set.
  if (monochrome) UseMonochromeAttributes();
  ShowTitleScreen();
  UpdateClock();
  TheLadder.fileName.clear();
}

void ResetScreenSetup() { StartDirectory.clear(); }

}  // namespace lcnet
