#include "app/batch_command.h"

#include <memory>

namespace lcnet {

void LoadBatchLadder(const std::string& fileName, BatchLadder& loaded) {
  LoadBatchLadder(fileName, loaded.ladder);
  BuildSections(loaded.ladder, loaded.table);
}

void WriteCsvOutput(std::FILE* out, const std::function<void(CsvWriter&)>& rows, char separator) {
  // The writer holds a large buffer: on the heap, so that the commands stay light on the stack.
  const auto writer = std::make_unique<CsvWriter>(out, separator);
  rows(*writer);
  if (!writer->Flush()) throw BatchUsageError{"lcnet: writing the output failed"};
}

}  // namespace lcnet
