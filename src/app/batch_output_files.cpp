#include "app/batch_output_files.h"

#include <cstring>
#include <filesystem>
#include <memory>

#include "app/batch_input.h"
#include "platform/save_file.h"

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
  // A save file that is not placed removes its temporary file when it goes, and the second
  // name of what its target held.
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
    if (!(save.Open(file.path) && save.Write(file.bytes) && save.Flush()))
      RefuseWriting(file.path, save.SystemError());
  }
  // Every file is on the disk: each now takes its place, keeping what was there until all
  // have theirs, so that a refused rename puts the earlier targets back as they were.
  for (std::size_t i = 0; i < files.size(); ++i) {
    SaveFile& save = *written[i];
    if (save.KeepOld() && save.Place()) continue;
    const int systemError = save.SystemError();
    for (std::size_t placed = i; placed-- > 0;) written[placed]->RestoreOld();
    RefuseWriting(files[i].path, systemError);
  }
}

}  // namespace lcnet
