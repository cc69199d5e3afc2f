#include "app/batch_output_files.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/batch_input.h"
#include "model/save_file.h"

namespace lcnet {

namespace {

[[noreturn]] void RefuseWriting(const std::string& path, int systemError) {
  throw BatchUsageError{"lcnet: cannot write " + path + ": " + std::strerror(systemError)};
}

}  // namespace

void WriteBatchOutputFiles(const std::vector<BatchOutputFile>& files) {
  // A save file that is not committed removes its temporary file when it goes.
  std::vector<std::unique_ptr<SaveFile>> written;
  for (const BatchOutputFile& file : files) {
    written.push_back(std::make_unique<SaveFile>());
    SaveFile& save = *written.back();
    if (!(save.Open(file.path) && save.Write(file.bytes))) RefuseWriting(file.path, save.SystemError());
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (written[i]->Commit()) continue;
    // The disk refused the last flush of this file: the files placed before it go too, so
    // that no part of the output is left to be taken for the whole.
    for (std::size_t placed = 0; placed < i; ++placed) std::remove(files[placed].path.c_str());
    RefuseWriting(files[i].path, written[i]->SystemError());
  }
}

}  // namespace lcnet
