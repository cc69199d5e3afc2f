#include "app/batch_output_files.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/batch_input.h"
#include "model/save_file.h"

namespace lcnet {

namespace {

[[noreturn]] void RefuseWriting(const std::string& path, int systemError) {
  throw BatchUsageError{"lcnet: cannot write " + path + ": " + std::strerror(systemError)};
}

// The directory entry that a save of this name replaces: the save follows a link to the file
// it points to, and a directory is known by its real path.
std::filesystem::path PlaceOf(const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (fs::is_symlink(name, error)) {
    fs::path target = fs::canonical(name, error);
    if (!error) return target;
  }
  const fs::path absolute = fs::absolute(name, error);
  fs::path directory = fs::weakly_canonical(absolute.parent_path(), error);
  if (error) directory = absolute.parent_path();
  return directory / absolute.filename();
}

}  // namespace

bool NameTheSameFile(const std::string& first, const std::string& second) {
  return first == second || PlaceOf(first) == PlaceOf(second);
}

void WriteBatchOutputFiles(const std::vector<BatchOutputFile>& files) {
  // A save file that is not committed removes its temporary file when it goes.
  std::vector<std::unique_ptr<SaveFile>> written;
  for (const BatchOutputFile& file : files) {
    written.push_back(std::make_unique<SaveFile>());
    SaveFile& save = *written.back();
    // The save replaces a plain file only; for a pipe or a device the system's word would be
    // "Invalid argument".
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file.path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
        !std::filesystem::is_directory(status))
      throw BatchUsageError{"lcnet: cannot write " + file.path + ": not a plain file"};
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
