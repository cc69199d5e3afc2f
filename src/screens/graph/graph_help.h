// The help boxes of the graph screens: F1 shows, in a box over the upper part of the plot
// area, the command keys of a frequency or a transient graph (two pages each) or a short
// explanation of the input being asked for. The screen under the box is saved first and put
// back, pixels and texts, when the box is closed, so the graph needs no redraw; the viewport,
// colour, line style and text settings are as they were (graph_box).
#pragma once

#include "screens/graph/graph_session.h"

namespace lcnet {

// The topics, by the letters the callers know them by.
enum class GraphHelpTopic : char {
  FrequencyCommands = 'F',  // graph key loop and function choice of a frequency graph
  TransientCommands = 'T',  // graph key loop of a transient graph
  Bandwidth = 'B',          // bandwidth entry
  Carrier = 'M',            // modulating frequency entry
  Definition = 'C',         // coarse or fine question
  ResponseTypes = 'G',      // function choice of a transient graph
};

// Shows the help for the topic on the screen and returns when it is closed with Esc.
// The command pages turn with PgDn and PgUp (other keys beep); on the other topics every key
// but Esc is ignored without a beep. maxY is the screen's last row, width and rowStep those of
// the plot area.
void GraphHelp(Raster& screen, int maxY, int width, int rowStep, GraphHelpTopic topic);
// The same on the session's screen as it is laid out: the device's maxY, the plot's width and
// rowStep.
void GraphHelp(GraphSession& session, GraphHelpTopic topic);

}  // namespace lcnet
