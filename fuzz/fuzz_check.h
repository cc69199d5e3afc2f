// Helpers of the fuzz targets: a property check that stops the run as a finding, and the
// whole-file reads and writes through which the file readers are fed.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// A failed property is a finding: libFuzzer keeps the input that caused it.
#define FUZZ_CHECK(condition)                                                          \
  do {                                                                                 \
    if (!(condition)) {                                                                \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                    \
    }                                                                                  \
  } while (false)

namespace lcnet {

namespace fuzz_detail {

inline std::vector<std::string>& DirectoriesToRemove() {
  static std::vector<std::string> directories;
  return directories;
}

inline void RemoveDirectories() {
  for (const std::string& directory : DirectoriesToRemove()) {
    if (DIR* listing = ::opendir(directory.c_str())) {
      while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") ::unlink((directory + "/" + name).c_str());
      }
      ::closedir(listing);
    }
    ::rmdir(directory.c_str());
  }
}

}  // namespace fuzz_detail

// The directory holds exactly these names: a save left nothing else behind.
inline void CheckDirectoryHoldsOnly(const std::string& path,
                                    const std::vector<std::string>& names) {
  DIR* directory = ::opendir(path.c_str());
  FUZZ_CHECK(directory != nullptr);
  std::size_t entries = 0;
  while (const dirent* entry = ::readdir(directory)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool known = false;
    for (const std::string& expected : names) known = known || name == expected;
    FUZZ_CHECK(known);
    ++entries;
  }
  ::closedir(directory);
  FUZZ_CHECK(entries == names.size());
}

// A fresh directory for the files of one fuzzing process, in memory where the system has a
// memory file system (the saves flush to disk on every input), removed when the process ends.
inline std::string FuzzTemporaryDirectory(const char* prefix) {
  std::string base = "/dev/shm";
  if (::access(base.c_str(), W_OK) != 0) {
    const char* tmp = std::getenv("TMPDIR");
    base = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  }
  std::string pattern = base + "/" + prefix + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  if (fuzz_detail::DirectoriesToRemove().empty()) std::atexit(fuzz_detail::RemoveDirectories);
  fuzz_detail::DirectoriesToRemove().push_back(pattern);
  return pattern;
}

inline void WriteWholeFile(const std::string& name, std::string_view bytes) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  FUZZ_CHECK(file != nullptr);
  FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
  FUZZ_CHECK(std::fclose(file) == 0);
}

inline std::string ReadWholeFile(const std::string& name) {
  std::FILE* file = std::fopen(name.c_str(), "rb");
  FUZZ_CHECK(file != nullptr);
  std::string bytes;
  char chunk[4096];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, got);
  std::fclose(file);
  return bytes;
}

// The files of one fuzzing process: the input it is fed and the file it saves, in a directory
// of its own, so that parallel fuzzing jobs never share their files.
struct FuzzFiles {
  std::string directory;
  std::string input;
  std::string saved;
};

inline FuzzFiles MakeFuzzFiles(const char* prefix, const char* inputName, const char* savedName) {
  FuzzFiles files;
  files.directory = FuzzTemporaryDirectory(prefix);
  files.input = files.directory + "/" + inputName;
  files.saved = files.directory + "/" + savedName;
  return files;
}

// The fuzzer's input as bytes, written to the input file for the reader under test.
inline std::string_view WriteFuzzInput(const FuzzFiles& files, const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  WriteWholeFile(files.input, bytes);
  return bytes;
}

}  // namespace lcnet
