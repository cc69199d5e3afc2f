// The fixture of the screen tests: a scripted console in use and all program state at start.
#pragma once

#include <gtest/gtest.h>

#include "platform/scripted_console.h"
#include "shell/program_state.h"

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

  ScriptedConsole console;
};

}  // namespace lcnet
