#include "app/main_loop.h"

#include <string>
#include <vector>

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

}  // namespace
}  // namespace lcnet
