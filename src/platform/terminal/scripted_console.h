// A console for tests: keys come from a script, time is virtual, beeps are counted.
// When the script is used up, waiting for a key throws ScriptEnd, so a test ends cleanly
// wherever the program waits. Keys are pressed one at a time: the first key of the script is
// already waiting when the program starts; each later one is pressed when the program next
// waits (a read with a time-out other than 0, or a sleep), so emptying the keyboard buffer
// drops no more keys than a user typing at that moment would lose.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace lcnet {

// Thrown when the program waits for a key and the script has none left. Deliberately not a
// std::exception, so that handlers of ordinary failures let it pass.
struct ScriptEnd {};

class ScriptedConsole : public Console {
 public:
  explicit ScriptedConsole(std::initializer_list<KeyCode> keys = {});

  // Script building; each returns *this so steps can be chained.
  ScriptedConsole& Type(KeyCode key);
  ScriptedConsole& Type(std::string_view keys);  // one key per character
  ScriptedConsole& Press(KeyPress press);        // e.g. KeyPress::HookOnly(Key::CtrlUp)
  // No key for the next `milliseconds` of virtual time (consumed by waits and sleeps).
  ScriptedConsole& Idle(int milliseconds);

  ScriptedConsole& SetMonochrome(bool monochrome);
  ScriptedConsole& SetTime(const LocalTime& time);

  void Present() override { ++presents_; }
  bool KeyWaiting() override;
  bool ReadKey(KeyPress& key, int timeoutMs) override;
  void Beep() override { ++beeps_; }
  LocalTime Now() override;
  void Sleep(int milliseconds) override;
  bool IsMonochrome() const override { return monochrome_; }
  // Graph mode succeeds unless SetGraphicsAvailable(false); presents are counted.
  bool BeginGraphics(Raster& raster) override;
  void PresentGraphics() override { ++graphicsPresents_; }
  void EndGraphics() override;
  ScriptedConsole& SetGraphicsAvailable(bool available);
  int GraphicsPresents() const { return graphicsPresents_; }

  int Beeps() const { return beeps_; }
  int Presents() const { return presents_; }
  // The virtual time: it passes only while the program waits or sleeps.
  std::int64_t ElapsedMs() const override { return elapsedMs_; }
  bool ScriptUsedUp() const { return script_.empty(); }

  // The cp437 bytes of a row (80 characters), or of `length` cells from (column, row).
  std::string RowText(int row) const;
  std::string TextAt(int column, int row, int length) const;
  // The whole screen as 25 lines of UTF-8 text (code page 437 glyphs, cell byte 0 as a blank).
  std::string ScreenText() const;
  // Compares ScreenText with a UTF-8 file of 25 lines; empty when equal, else the first
  // differing line of both.
  std::string ScreenDifference(const std::string& path) const;

 private:
  struct Step {
    bool idle = false;
    KeyPress press;
    int idleMs = 0;
  };
  void Advance(int milliseconds);
  void PassTime(int milliseconds);

  std::deque<Step> script_;
  bool nextPressed_ = true;
  bool monochrome_ = false;
  bool graphicsAvailable_ = true;
  int graphicsPresents_ = 0;
  int beeps_ = 0;
  int presents_ = 0;
  LocalTime start_{2024, 3, 5, 10, 20, 30};
  std::int64_t elapsedMs_ = 0;
};

}  // namespace lcnet
