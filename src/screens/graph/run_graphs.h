// The graphs of the ladder's frequency and transient response.
#pragma once

namespace lcnet {

void RunGraphs();

}  // namespace lcnet
