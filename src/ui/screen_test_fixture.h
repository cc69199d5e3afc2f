// The fixture of the screen tests: a scripted console in use and all program state at start.
#pragma once

#include <gtest/gtest.h>

#include "platform/terminal/scripted_console.h"
#include "ui/clock.h"
#include "ui/screen_state.h"
#include "ui/text_window.h"
#include "ui/window_layout.h"
#include "app/program_state.h"

namespace lcnet {

class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest() {
    SetConsole(&console);
    ResetProgramState();
  }
  ~ScreenTest() override {
    ResetProgramState();
    SetConsole(nullptr);
  }

  // Fills the screen with dots in `attribute`, draws the clock, opens the list area with the
  // cursor in replace shape inside it, and returns the cells: what an overlaying screen must
  // leave exactly as it found it.
  ScreenImage DrawScreenUnderneath(std::uint8_t attribute);
  // The cells, window, cursor and cursor shape of DrawScreenUnderneath are back.
  void ExpectScreenUnderneathBack(const ScreenImage& underneath) const;

  ScriptedConsole console;
};

inline ScreenImage ScreenTest::DrawScreenUnderneath(std::uint8_t attribute) {
  for (int offset = 0; offset < ScreenBytes; offset += 2) {
    console.Cells()[offset] = '.';
    console.Cells()[offset + 1] = attribute;
  }
  UpdateClock();
  OpenWindow(WideArea);
  GotoXY(7, 9);
  SetCursorShape(ReplaceCursor);
  return console.Cells();
}

inline void ScreenTest::ExpectScreenUnderneathBack(const ScreenImage& underneath) const {
  EXPECT_TRUE(console.Cells() == underneath);
  EXPECT_EQ(CurrentWindow, WideArea);
  EXPECT_EQ(WhereX(), 7);
  EXPECT_EQ(WhereY(), 9);
  EXPECT_EQ(console.Shape(), ReplaceCursor);
}

}  // namespace lcnet
