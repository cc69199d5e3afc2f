// The prompt line of the parts window: its commands, shown while the parts window waits for a
// command and left on the screen by the file dialog, which leads into the parts window.
#pragma once

#include <string_view>

namespace lcnet {

constexpr std::string_view PartsPrompt =
    "F1-Help F2-Save F4-Notes F5-Switch F6-Print F7-Graph F8-New F9-Calc ^G-Dsgn ESC";

}  // namespace lcnet
