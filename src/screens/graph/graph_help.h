// The help boxes of the graph screens, drawn over the upper part of the plot area: the command
// keys of a frequency or transient graph (two pages each) and short explanations of the
// bandwidth, the modulating frequency, the time-domain definition and the response types. The
// screen under the box is put back whole when the box is closed with Esc.
#pragma once

#include <string_view>
#include <vector>

namespace lcnet {

// Topics: 'F' frequency commands, 'T' transient commands, 'B' bandwidth, 'M' modulating
// frequency, 'C' coarse or fine definition, 'G' response types.
void GraphHelp(char topic);

struct GraphHelpLine {
  int line;  // the title is line 0 and the rule line 1; the others at their number
  std::string_view text;
};

// The lines of one page (page 1 or 2 of the command topics; page 1 of the others).
std::vector<GraphHelpLine> GraphHelpPage(char topic, int page);

}  // namespace lcnet
