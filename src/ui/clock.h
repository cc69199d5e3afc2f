// The clock in the top right corner: time and date, redrawn by waiting loops when the
// second changes.
#pragma once

#include <string>

namespace lcnet {

// Redraws time (row 1, columns 58..65) and date (ending at column 78) when the time text
// differs from the one shown last; window, cursor and colour are kept.
void UpdateClock();
// "MAR 5, 2024".
std::string DateText();
// "09:05:07".
std::string TimeText();
// The date text the clock shows now; empty until the clock has been drawn. Printouts head
// their pages with it.
const std::string& ShownDateText();

// Forgets the texts shown last, so the next UpdateClock draws.
void ResetClock();

}  // namespace lcnet
