#include "ui/keyboard.h"

#include <optional>

#include "platform/console.h"
#include "ui/beep.h"
#include "ui/clock.h"

namespace lcnet {

namespace {

// How long a clock-running reader waits for a key before it looks at the clock again.
constexpr int IdleWaitMs = 100;
constexpr int WaitWithoutLimit = -1;

// A press taken from the console by KeyPressed or WaitForKeyPress and not yet read.
std::optional<KeyPress> heldBack;

// While graphs are shown, the user must see the graph as drawn so far before being asked.
bool WaitForPress(KeyPress& press, int timeoutMs) {
  Console& console = TheConsole();
  if (console.InGraphics()) console.PresentGraphics();
  return console.ReadKey(press, timeoutMs);
}

bool TakePress(KeyPress& press, int timeoutMs) {
  if (heldBack) {
    press = *heldBack;
    heldBack.reset();
    return true;
  }
  return WaitForPress(press, timeoutMs);
}

// Reads until a press that an ordinary reader sees, waiting at most IdleWaitMs when `idle`.
bool TakeOrdinaryKey(KeyCode& key, bool idle) {
  KeyPress press;
  do {
    if (!TakePress(press, idle ? IdleWaitMs : WaitWithoutLimit)) return false;
  } while (press.code == 0 && !idle);
  key = press.code;
  return key != 0;
}

KeyCode ReadWithClock(const KeySet& allowed, bool upperCase) {
  for (;;) {
    if (!KeyPressed()) UpdateClock();
    KeyCode key = 0;
    if (!TakeOrdinaryKey(key, true)) continue;
    if (upperCase) key = UpperCaseKey(key);
    if (allowed.Contains(key)) return key;
    Beep();
  }
}

}  // namespace

KeySet::KeySet(std::initializer_list<KeyCode> keys) {
  for (const KeyCode key : keys) bits_.set(key);
}

KeySet& KeySet::Add(KeyCode key) {
  bits_.set(key);
  return *this;
}

KeySet& KeySet::Add(std::string_view characters) {
  for (const char c : characters) bits_.set(static_cast<KeyCode>(c));
  return *this;
}

KeySet& KeySet::AddRange(KeyCode first, KeyCode last) {
  for (int key = first; key <= last; ++key) bits_.set(key);
  return *this;
}

KeyCode ReadRawKey() {
  KeyCode key = 0;
  TakeOrdinaryKey(key, false);
  return key;
}

KeyCode ReadKeyIn(const KeySet& allowed) { return ReadWithClock(allowed, true); }

KeyCode ReadKeyInExact(const KeySet& allowed) { return ReadWithClock(allowed, false); }

KeyCode ReadKeyInQuiet(const KeySet& allowed) {
  for (;;) {
    const KeyCode key = UpperCaseKey(ReadRawKey());
    if (allowed.Contains(key)) return key;
    Beep();
  }
}

KeyCode ReadKeyInHooked(const KeySet& allowed) {
  for (;;) {
    KeyPress press;
    TakePress(press, WaitWithoutLimit);
    const KeyCode key = UpperCaseKey(press.hooked);
    if (key == 0) continue;
    if (allowed.Contains(key)) return key;
    Beep();
  }
}

bool KeyPressed() {
  Console& console = TheConsole();
  while (!heldBack && console.KeyWaiting()) {
    KeyPress press;
    if (!console.ReadKey(press, 0)) break;
    // A combination only the hooked reader knows is no key to anyone else.
    if (press.code != 0) heldBack = press;
  }
  return heldBack.has_value();
}

void WaitForKeyPress() {
  while (!heldBack) {
    KeyPress press;
    if (WaitForPress(press, WaitWithoutLimit) && press.code != 0) heldBack = press;
  }
}

void FlushKeys() {
  heldBack.reset();
  Console& console = TheConsole();
  KeyPress press;
  while (console.KeyWaiting() && console.ReadKey(press, 0)) {
  }
}

void ClearScrollLock() {}

void ResetKeyboard() { heldBack.reset(); }

}  // namespace lcnet
