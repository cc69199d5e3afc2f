/*
 * Plays a scripted keyboard and clock to the program and turns the screen cells into text that
 * tests can compare. Type, Press and Idle append steps to script_, and KeyWaiting and ReadKey look
 * only at the front one. A key there is handed out only while nextPressed_ is set: delivering a
 * key clears it, and passing time or a read that may wait sets it again. Now adds the elapsed
 * virtual time to start_.
 */
#include "platform/terminal/scripted_console.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "platform/terminal/cp437.h"

namespace lcnet {

ScriptedConsole::ScriptedConsole(std::initializer_list<KeyCode> keys) {
  // Cells are byte pairs, the character at the even offset and its attribute after it.
  for (int offset = 0; offset < ScreenBytes; offset += 2) {
    Cells()[offset] = ' ';
    Cells()[offset + 1] = 0x07;
  }
  for (const KeyCode key : keys) Type(key);
}

ScriptedConsole& ScriptedConsole::Type(KeyCode key) { return Press(KeyPress::Plain(key)); }

ScriptedConsole& ScriptedConsole::Type(std::string_view keys) {
  for (const char c : keys) Type(static_cast<KeyCode>(c));
  return *this;
}

ScriptedConsole& ScriptedConsole::Press(KeyPress press) {
  Step step;
  step.press = press;
  script_.push_back(step);
  return *this;
}

ScriptedConsole& ScriptedConsole::Idle(int milliseconds) {
  Step step;
  step.idle = true;
  step.idleMs = milliseconds;
  script_.push_back(step);
  return *this;
}

ScriptedConsole& ScriptedConsole::SetMonochrome(bool monochrome) {
  monochrome_ = monochrome;
  return *this;
}

ScriptedConsole& ScriptedConsole::SetTime(const LocalTime& time) {
  start_ = time;
  // Starting again from 0 makes Now return exactly `time`; ElapsedMs goes back to 0 with it.
  elapsedMs_ = 0;
  return *this;
}

bool ScriptedConsole::KeyWaiting() {
  // Asking passes no scripted time, so a loop that only tests the keyboard never gets past an idle
  // step.
  return nextPressed_ && !script_.empty() && !script_.front().idle;
}

void ScriptedConsole::PassTime(int milliseconds) {
  elapsedMs_ += milliseconds;
  nextPressed_ = true;
}

// Time passes; an idle step at the front of the script shrinks by that much.
void ScriptedConsole::Advance(int milliseconds) {
  PassTime(milliseconds);
  if (!script_.empty() && script_.front().idle) {
    script_.front().idleMs -= milliseconds;
    // Time beyond the end of the idle step is not taken from the next one: advancing 300 over an
    // idle of 250 leaves a following idle of 100 whole.
    if (script_.front().idleMs <= 0) script_.pop_front();
  }
}

// A time-out of 0 only polls, a negative one waits without limit, and a positive one waits at most
// that many virtual milliseconds.
bool ScriptedConsole::ReadKey(KeyPress& key, int timeoutMs) {
  Present();
  if (timeoutMs != 0) nextPressed_ = true;
  if (!script_.empty() && script_.front().idle) {
    const int idleMs = script_.front().idleMs;
    if (timeoutMs == 0) return false;
    // With 250 ms idle, a time-out of 100 leaves 150 and reports no key. A time-out of exactly 250
    // goes on below and waits the step out.
    if (timeoutMs > 0 && timeoutMs < idleMs) {
      Advance(timeoutMs);
      return false;
    }
    Advance(idleMs);
  }
  if (script_.empty()) {
    if (timeoutMs == 0) return false;
    throw ScriptEnd{};
  }
  // Only a poll can end here, since any other time-out has set nextPressed_ above.
  if (!nextPressed_) return false;
  key = script_.front().press;
  script_.pop_front();
  nextPressed_ = false;
  return true;
}

LocalTime ScriptedConsole::Now() {
  using namespace std::chrono;
  const sys_days day = year_month_day{year{start_.year}, month{static_cast<unsigned>(start_.month)},
                                      std::chrono::day{static_cast<unsigned>(start_.day)}};
  const sys_time<milliseconds> now = day + hours{start_.hour} + minutes{start_.minute} +
                                     seconds{start_.second} + milliseconds{elapsedMs_};
  // Rounding down to whole days gives midnight of the current date, and the remainder is the time
  // of day; milliseconds are dropped from the result.
  const sys_days nowDay = floor<days>(now);
  const year_month_day date{nowDay};
  const hh_mm_ss<milliseconds> clock{now - nowDay};
  return {static_cast<int>(date.year()),        static_cast<int>(unsigned(date.month())),
          static_cast<int>(unsigned(date.day())), static_cast<int>(clock.hours().count()),
          static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count())};
}

void ScriptedConsole::Sleep(int milliseconds) {
  Present();
  Advance(milliseconds);
}

std::string ScriptedConsole::RowText(int row) const { return TextAt(1, row, ScreenColumns); }

std::string ScriptedConsole::TextAt(int column, int row, int length) const {
  std::string text;
  // Stops at the right edge, so the text can be shorter than asked: 5 cells from column 79 give 2
  // bytes.
  for (int i = 0; i < length && column + i <= ScreenColumns; ++i) text += static_cast<char>(CharAt(column + i, row));
  return text;
}

std::string ScriptedConsole::ScreenText() const {
  std::string text;
  for (int row = 1; row <= ScreenRows; ++row) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      AppendUtf8(Cp437ToUnicode(CharAt(column, row)), text);
    }
    text += '\n';
  }
  return text;
}

std::string ScriptedConsole::ScreenDifference(const std::string& path) const {
  std::ifstream file(path);
  if (!file) return "cannot read " + path;
  std::istringstream screen(ScreenText());
  std::string expected, actual;
  for (int row = 1; row <= ScreenRows; ++row) {
    // A line the file lacks counts as empty and so differs from the screen's row; lines after the
    // last screen row are not looked at.
    if (!std::getline(file, expected)) expected.clear();
    std::getline(screen, actual);
    if (expected != actual) {
      return "row " + std::to_string(row) + "\n  expected: |" + expected + "|\n  actual:   |" +
             actual + "|";
    }
  }
  return {};
}

bool ScriptedConsole::BeginGraphics(Raster& raster) {
  if (!graphicsAvailable_) return false;
  SetGraphicsRaster(&raster);
  return true;
}

void ScriptedConsole::EndGraphics() { SetGraphicsRaster(nullptr); }

ScriptedConsole& ScriptedConsole::SetGraphicsAvailable(bool available) {
  graphicsAvailable_ = available;
  return *this;
}

}  // namespace lcnet
