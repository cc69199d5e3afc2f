/*
 * Runs the key readers against scripted consoles that supply keys, idle time and hook-only
 * presses, and judges them by the key returned, the beeps, the clock text and the graphics
 * presents. Tests that install a console of their own with SetConsole put the fixture's console
 * back at the end, because the installed one is a local. A press held back by KeyPressed or
 * WaitForKeyPress is state shared between the readers.
 */
#include "ui/keyboard.h"

#include "ui/screen_test_fixture.h"

namespace lcnet {
namespace {

using KeyboardTest = ScreenTest;

// Holds capitals only, so a typed 'n' is accepted only by a reader that upper-cases it.
const KeySet YesNo{'Y', 'N', Key::Esc};

struct ReaderCase {
  const char* name;
  KeyCode (*reader)(const KeySet&);
  KeyCode typed;
  KeyCode returned;  // 0: refused, the next key 'Y' is returned after a beep
};

TEST_F(KeyboardTest, ReadersUpperCaseExceptTheExactOneAndBeepAtOtherKeys) {
  const ReaderCase cases[] = {
      {"ReadKeyIn", ReadKeyIn, 'n', 'N'},           {"ReadKeyIn", ReadKeyIn, 'N', 'N'},
      {"ReadKeyIn", ReadKeyIn, 'x', 0},             {"ReadKeyIn", ReadKeyIn, Key::F1, 0},
      {"ReadKeyInQuiet", ReadKeyInQuiet, 'n', 'N'}, {"ReadKeyInQuiet", ReadKeyInQuiet, '1', 0},
      {"ReadKeyInExact", ReadKeyInExact, 'n', 0},   {"ReadKeyInExact", ReadKeyInExact, 'N', 'N'},
      {"ReadKeyInHooked", ReadKeyInHooked, 'n', 'N'},
      {"ReadKeyInHooked", ReadKeyInHooked, Key::Up, 0},
  };
  for (const ReaderCase& c : cases) {
    // The trailing 'Y' gives a refusing reader something to return, so it does not run out of
    // script. After an accepted key it stays unread and goes away with this console.
    ScriptedConsole keys{c.typed, 'Y'};
    SetConsole(&keys);
    const KeyCode key = c.reader(YesNo);
    EXPECT_EQ(key, c.returned == 0 ? 'Y' : c.returned) << c.name << " " << int(c.typed);
    EXPECT_EQ(keys.Beeps(), c.returned == 0 ? 1 : 0) << c.name << " " << int(c.typed);
  }
  SetConsole(&console);
}

TEST_F(KeyboardTest, HookOnlyPressesReachOnlyTheHookedReader) {
  // Key::CtrlUp is allowed here, so an ordinary reader that returns Esc cannot have seen it. The
  // absence of beeps shows the press was skipped, not refused.
  const KeySet arrows{Key::CtrlUp, Key::Up, Key::Esc};
  struct Case {
    KeyCode (*reader)(const KeySet&);
    KeyCode expected;
  };
  const Case cases[] = {{ReadKeyIn, Key::Esc},
                        {ReadKeyInQuiet, Key::Esc},
                        {ReadKeyInExact, Key::Esc},
                        {ReadKeyInHooked, Key::CtrlUp}};
  for (const Case& c : cases) {
    ScriptedConsole keys;
    keys.Press(KeyPress::HookOnly(Key::CtrlUp)).Type(Key::Esc);
    SetConsole(&keys);
    EXPECT_EQ(c.reader(arrows), c.expected);
    EXPECT_EQ(keys.Beeps(), 0);
  }
  ScriptedConsole keys;
  keys.Press(KeyPress::HookOnly(Key::Pad5)).Type('a');
  SetConsole(&keys);
  EXPECT_EQ(ReadRawKey(), 'a');
  SetConsole(&console);
}

TEST_F(KeyboardTest, ReadKeyInRunsTheClockOnlyWhileNoKeyIsWaiting) {
  console.Type('Y');
  EXPECT_EQ(ReadKeyIn(YesNo), 'Y');
  // The key was already waiting, so the reader never updated the clock and its field is still
  // blank.
  EXPECT_EQ(console.TextAt(58, 1, 8), "        ");
  ScriptedConsole waiting;
  // During the idle time each wait times out after 100 ms and the loop updates the clock again.
  // The 'x' then accounts for the one beep.
  waiting.Idle(2500).Type('x').Type('y');
  SetConsole(&waiting);
  EXPECT_EQ(ReadKeyIn(YesNo), 'Y');
  EXPECT_EQ(waiting.TextAt(58, 1, 8), "10:20:32");
  EXPECT_EQ(waiting.Beeps(), 1);
  ScriptedConsole quiet;
  quiet.Idle(2500).Type('y');
  SetConsole(&quiet);
  EXPECT_EQ(ReadKeyInQuiet(YesNo), 'Y');
  EXPECT_EQ(quiet.TextAt(58, 1, 8), "        ");
  SetConsole(&console);
}

TEST_F(KeyboardTest, KeyPressedAndWaitForKeyPressLeaveTheKeyForTheNextReader) {
  console.Idle(300).Type('q');
  EXPECT_FALSE(KeyPressed());
  // Takes the press from the console after 300 ms and holds it back, so the next KeyPressed
  // answers from the held press and no further time passes.
  WaitForKeyPress();
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(console.ElapsedMs(), 300);
  EXPECT_EQ(ReadRawKey(), 'q');
  EXPECT_FALSE(KeyPressed());
}

TEST_F(KeyboardTest, FlushKeysDropsTheWaitingKeysOnly) {
  console.Type("ab").Idle(100).Type('c');
  // This moves 'a' out of the console into the held-back press, so the flush must empty that as
  // well as the console.
  EXPECT_TRUE(KeyPressed());
  FlushKeys();
  EXPECT_FALSE(KeyPressed());
  EXPECT_EQ(ReadRawKey(), 'b');  // typed after the flush, while the reader waited
  EXPECT_EQ(ReadRawKey(), 'c');
  EXPECT_THROW(ReadRawKey(), ScriptEnd);
}

TEST(KeySet, LettersRangesAndUnion) {
  KeySet set;
  set.Add("AB").AddRange('0', '9');
  EXPECT_TRUE(set.Contains('A'));
  EXPECT_FALSE(set.Contains('a'));
  EXPECT_TRUE(set.Contains('5'));
  // The union works on a copy of its left operand, so F9 does not get into set.
  const KeySet both = set | KeySet{Key::F9};
  EXPECT_TRUE(both.Contains(Key::F9));
  EXPECT_TRUE(both.Contains('B'));
  EXPECT_FALSE(set.Contains(Key::F9));
  // AddRange counts in an int; an eight-bit counter would wrap from 255 to 0 and never end the
  // loop.
  EXPECT_TRUE(KeySet{}.AddRange(250, 255).Contains(255));
}

TEST_F(KeyboardTest, WhileGraphsAreShownEveryWaitForAKeyShowsTheGraphFirst) {
  console.Type("ab").Type(Key::Esc);
  EXPECT_EQ(ReadRawKey(), 'a');
  EXPECT_EQ(console.GraphicsPresents(), 0);  // the text screen is presented by the console

  Raster raster;
  ASSERT_TRUE(console.BeginGraphics(raster));
  // The quiet reader goes straight to the wait that presents. ReadKeyIn would first take a waiting
  // key through KeyPressed, which presents nothing.
  EXPECT_EQ(ReadKeyInQuiet(KeySet{'B'}), 'B');
  EXPECT_EQ(console.GraphicsPresents(), 1);
  WaitForKeyPress();
  EXPECT_EQ(console.GraphicsPresents(), 2);
  EXPECT_EQ(ReadRawKey(), Key::Esc);  // held back by the wait: no second present for it
  EXPECT_EQ(console.GraphicsPresents(), 2);
  // The console was given the local raster, so graphics end before it is destroyed.
  console.EndGraphics();
}

}  // namespace
}  // namespace lcnet
