/*
 * Pins down when the scripted console hands out keys, how its clock moves and how the screen reads
 * as text. Each test builds its own console, so no script or time carries over. Waits pass in
 * virtual time, which lets the tests expect exact values.
 */
#include "platform/terminal/scripted_console.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace lcnet {
namespace {

TEST(ScriptedConsole, FirstKeyWaitsAtStartLaterKeysArriveWhenTheProgramWaits) {
  ScriptedConsole console{'a', 'b'};
  KeyPress press;
  EXPECT_TRUE(console.KeyWaiting());
  ASSERT_TRUE(console.ReadKey(press, 0));
  EXPECT_EQ(press.code, 'a');
  EXPECT_FALSE(console.KeyWaiting());  // 'b' is not typed until the program waits
  EXPECT_FALSE(console.ReadKey(press, 0));
  // Any time-out other than 0 counts as waiting, so 'b' is pressed and read at once, without using
  // the 100 ms.
  ASSERT_TRUE(console.ReadKey(press, 100));
  EXPECT_EQ(press.code, 'b');
  // With the script used up, both kinds of wait throw, while a poll still just reports no key.
  EXPECT_THROW(console.ReadKey(press, -1), ScriptEnd);
  EXPECT_THROW(console.ReadKey(press, 100), ScriptEnd);
  EXPECT_FALSE(console.ReadKey(press, 0));
}

TEST(ScriptedConsole, IdleStepsHoldKeysBackForVirtualTime) {
  ScriptedConsole console;
  console.Idle(250).Type('x');
  KeyPress press;
  EXPECT_FALSE(console.KeyWaiting());
  EXPECT_FALSE(console.ReadKey(press, 100));
  EXPECT_EQ(console.ElapsedMs(), 100);
  // 250 less 100 from the read and 100 from this sleep leaves 50 ms of idle time.
  console.Sleep(100);
  EXPECT_FALSE(console.KeyWaiting());
  ASSERT_TRUE(console.ReadKey(press, -1));  // waits out the remaining 50 ms
  EXPECT_EQ(press.code, 'x');
  EXPECT_EQ(console.ElapsedMs(), 250);
}

TEST(ScriptedConsole, HookOnlyPressesKeepBothCodes) {
  ScriptedConsole console;
  console.Press(KeyPress::HookOnly(Key::CtrlUp));
  KeyPress press;
  ASSERT_TRUE(console.ReadKey(press, -1));
  EXPECT_EQ(press.code, 0);
  EXPECT_EQ(press.hooked, Key::CtrlUp);
}

TEST(ScriptedConsole, VirtualClockCrossesMidnightAndMonthEnd) {
  ScriptedConsole console;
  console.SetTime({2023, 12, 31, 23, 59, 59});
  // 23:59:59 plus 1.5 s is half a second past midnight, which Now gives as second 0.
  console.Sleep(1500);
  const LocalTime now = console.Now();
  EXPECT_EQ(now.year, 2024);
  EXPECT_EQ(now.month, 1);
  EXPECT_EQ(now.day, 1);
  EXPECT_EQ(now.hour, 0);
  EXPECT_EQ(now.minute, 0);
  EXPECT_EQ(now.second, 0);
}

TEST(ScriptedConsole, ScreenTextShowsCodePage437AndComparesWithAFile) {
  ScriptedConsole console;
  console.Cells()[Console::CellOffset(1, 1)] = 0xC9;
  console.Cells()[Console::CellOffset(2, 1)] = 'A';
  std::string directory = (std::filesystem::temp_directory_path() / "lcnet_screen_XXXXXX").string();
  ASSERT_NE(mkdtemp(directory.data()), nullptr);
  const std::filesystem::path path = std::filesystem::path(directory) / "screen.txt";
  {
    // The inner block closes the file, so its text is written out before the comparison reads it.
    std::ofstream file(path);
    file << "\u2554A" << std::string(78, ' ') << "\n";
    for (int row = 2; row <= 25; ++row) file << std::string(80, ' ') << "\n";
  }
  EXPECT_EQ(console.ScreenDifference(path.string()), "");
  // Changing the very last cell shows that the comparison reaches the end of the screen.
  console.Cells()[Console::CellOffset(80, 25)] = 'z';
  EXPECT_NE(console.ScreenDifference(path.string()).find("row 25"), std::string::npos);
  std::filesystem::remove_all(directory);
  // The literal is split because a hex escape takes in every hex digit after it, and A is one.
  EXPECT_EQ(console.TextAt(1, 1, 3), "\xC9" "A ");
}

}  // namespace
}  // namespace lcnet
