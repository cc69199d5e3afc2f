// The key readers every screen uses: any key, or the first key of an allowed set (other keys
// beep and are dropped), with or without the clock running while they wait.
#pragma once

#include <bitset>
#include <initializer_list>
#include <string_view>

#include "platform/key_code.h"

namespace lcnet {

// A set of key codes 0..255. Letters are given in upper case (except for ReadKeyInExact).
class KeySet {
 public:
  KeySet() = default;
  KeySet(std::initializer_list<KeyCode> keys);

  KeySet& Add(KeyCode key);
  KeySet& Add(std::string_view characters);  // each character's code
  KeySet& AddRange(KeyCode first, KeyCode last);
  bool Contains(KeyCode key) const { return bits_.test(key); }

  friend KeySet operator|(KeySet a, const KeySet& b) {
    a.bits_ |= b.bits_;
    return a;
  }

 private:
  std::bitset<256> bits_;
};

// 'a'..'z' become 'A'..'Z'; every other code is kept.
constexpr KeyCode UpperCaseKey(KeyCode key) {
  return key >= 'a' && key <= 'z' ? static_cast<KeyCode>(key - 'a' + 'A') : key;
}

// Waits for any key (that produces a code outside the hooked reader) and returns it.
KeyCode ReadRawKey();
// Letters upper-cased; keys outside the set beep; the clock runs while no key is waiting.
KeyCode ReadKeyIn(const KeySet& allowed);
// As ReadKeyIn without the clock.
KeyCode ReadKeyInQuiet(const KeySet& allowed);
// As ReadKeyIn, letters as typed.
KeyCode ReadKeyInExact(const KeySet& allowed);
// As ReadKeyInQuiet, also seeing the combinations only the keyboard hook reports
// (Ctrl and Ctrl+Shift with Up, Down and keypad 5, Ctrl+Ins, Ctrl+Del, keypad 5 alone).
KeyCode ReadKeyInHooked(const KeySet& allowed);

// True when a key is waiting; the key stays for the next reader.
bool KeyPressed();
// Waits until a key is pressed without reading it.
void WaitForKeyPress();
// Drops every key waiting.
void FlushKeys();
// Scroll Lock cannot change what this program reads: terminals deliver no lock state and
// nothing here reads one, so there is nothing to switch off.
void ClearScrollLock();

// Forgets a key held back by KeyPressed or WaitForKeyPress.
void ResetKeyboard();

}  // namespace lcnet
