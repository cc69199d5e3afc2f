// Replaced when the response table lands.
#include "analysis/response_table.h"

namespace lcnet {

void ShowResponseTable() {}

}  // namespace lcnet
