/*
 * Draws the time and date in the clock area and remembers the texts shown. UpdateClock compares
 * the new time text with the last one, so a waiting loop can call it freely and it draws only when
 * the second has changed. InClockArea wraps the drawing so that the caller's screen state
 * survives.
 */
#include "ui/clock.h"
#include "core/fixed_text.h"

#include "platform/console.h"
#include "ui/text_window.h"
#include "ui/window_layout.h"

namespace lcnet {

namespace {

std::string shownDate;
std::string shownTime;

constexpr const char* MonthNames[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Runs `draw` in the clock area and puts back the window, cursor and colour found.
template <typename Draw>
void InClockArea(Draw draw) {
  const WindowLayout keptWindow = CurrentWindow;
  // Kept apart from CurrentWindow because the two can differ, as when rows are cleared through a
  // narrower text window.
  const TextRect keptRect = TextWindow();
  const int keptColumn = TheConsole().CursorColumn();
  const int keptRow = TheConsole().CursorRow();
  const std::uint8_t keptAttribute = TextAttribute();
  OpenWindow(ClockArea);
  draw();
  CurrentWindow = keptWindow;
  SetTextWindow(keptRect.left, keptRect.top, keptRect.right, keptRect.bottom);
  TheConsole().SetCursorPosition(keptColumn, keptRow);
  SetTextAttribute(keptAttribute);
}

}  // namespace

std::string DateText() {
  const LocalTime now = TheConsole().Now();
  return std::string(MonthNames[(now.month - 1) % 12]) + " " +
         IntToText(static_cast<std::int16_t>(now.day), 0) + ", " +
         IntToText(static_cast<std::int16_t>(now.year), 0);
}

std::string TimeText() {
  const LocalTime now = TheConsole().Now();
  return TwoDigitText(static_cast<std::int16_t>(now.hour), 0) + ":" +
         TwoDigitText(static_cast<std::int16_t>(now.minute), 0) + ":" +
         TwoDigitText(static_cast<std::int16_t>(now.second), 0);
}

const std::string& ShownDateText() { return shownDate; }

void UpdateClock() {
  const std::string time = TimeText();
  if (time == shownTime) return;
  InClockArea([] {
    // Blanks wipe the old date first: "OCT 1, 2024" starts one column further right than "SEP 30,
    // 2024" and would leave its "S" behind.
    WriteXY(std::string(20, ' '), 1, 1);
    shownDate = DateText();
    // Right-aligned to end at column 21 of the area: 12 characters start at column 10.
    WriteAt(shownDate, 7, 22 - static_cast<int>(shownDate.size()), 1);
  });
  shownTime = time;
  InClockArea([&] { WriteAt(shownTime, ClockArea.colour, 1, 1); });
}

void ResetClock() {
  shownDate.clear();
  shownTime.clear();
}

}  // namespace lcnet
