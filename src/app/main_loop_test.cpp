#include "app/main_loop.h"

#include <string>
#include <vector>

#include "model/ladder.h"
#include "screens/file_test_fixture.h"
#include "screens/graph/run_graphs.h"
#include "ui/graph_device.h"
#include "ui/screen_test_fixture.h"

namespace lcnet {
namespace {

// The screens record their calls; the parts window leaves with the keys of `partsKeys` and
// ends the run when they are used up.
std::string calls;
std::vector<KeyCode> partsKeys;
std::vector<KeyCode> keysOnEntry;
struct RunEnded {};

MainLoopScreens Recording() {
  return {
      [] { calls += "frame "; },
      [] { calls += "dialog "; },
      [](KeyCode& key) {
        keysOnEntry.push_back(key);
        if (partsKeys.empty()) throw RunEnded{};
        key = partsKeys.front();
        partsKeys.erase(partsKeys.begin());
        calls += "parts ";
      },
      [] { calls += "table "; },
      [] { calls += "graphs "; },
  };
}

using MainLoopTest = ScreenTest;

TEST_F(MainLoopTest, DispatchesOnTheKeyThatLeftThePartsWindow) {
  calls.clear();
  keysOnEntry.clear();
  partsKeys = {Key::F9, Key::F7, Key::F8, Key::F9};
  EXPECT_THROW(RunMainLoop(Recording()), RunEnded);
  EXPECT_EQ(calls, "frame dialog parts table parts graphs parts frame dialog parts table ");
  const std::vector<KeyCode> entered = {0, Key::F9, Key::F7, 0, Key::F9};
  EXPECT_EQ(keysOnEntry, entered);
}

// The program's screens, with the file dialog choosing the ladder file of the current directory.
MainLoopScreens ProgramScreensOnFile() {
  MainLoopScreens screens = ProgramScreens();
  screens.fileDialog = [] { TheLadder.fileName = "f.lad"; };
  return screens;
}

class MainLoopGraphsTest : public FileTest {
 protected:
  MainLoopGraphsTest() {
    MakeFile("f.lad",
             "1 5.00000000000000E+0001 5.00000000000000E+0001 1.00000000000000E+0006\r\n"
             "SHUNT A\r\n"
             " 1.00000000000000E-0009\r\n");
  }
};

TEST_F(MainLoopGraphsTest, F7FromThePartsWindowShowsTheGraphsAndEscResumesThePartsWindowUntouched) {
  // The parts window of the file as it waits for its first command.
  console.Idle(1);
  EXPECT_THROW(RunMainLoop(ProgramScreensOnFile()), ScriptEnd);
  const ScreenImage partsWindow = console.Cells();
  const int column = console.CursorColumn(), row = console.CursorRow();
  const CursorShape shape = console.Shape();
  EXPECT_EQ(console.GraphicsPresents(), 0);

  Restart();
  console.Idle(1).Type(Key::F7).Type(Key::Esc);
  EXPECT_THROW(RunMainLoop(ProgramScreensOnFile()), ScriptEnd);  // back in the parts window
  EXPECT_GE(console.GraphicsPresents(), 1);
  bool asked = false;
  for (const DrawnText& text : GraphScreen().Texts()) asked |= text.text == ResponseKindPrompt;
  EXPECT_TRUE(asked);
  EXPECT_FALSE(console.InGraphics());
  EXPECT_TRUE(console.Cells() == partsWindow);
  EXPECT_EQ(console.CursorColumn(), column);
  EXPECT_EQ(console.CursorRow(), row);
  EXPECT_EQ(console.Shape(), shape);
}

}  // namespace
}  // namespace lcnet
