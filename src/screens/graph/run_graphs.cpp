// The graphs are not built yet: F7 returns to the parts window at once.
#include "screens/graph/run_graphs.h"

namespace lcnet {

void RunGraphs() {}

}  // namespace lcnet
