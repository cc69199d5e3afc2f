// Test support for the batch commands: a fresh directory per test, ladder files written by the
// ladder writer, and a run of a command with its output and error streams captured.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/ladder_file.h"
#include "screens/stored_files.h"

namespace lcnet {

struct CommandRun {
  int code = -1;
  std::string out;
  std::string err;
};

inline std::string ReadStream(std::FILE* stream) {
  std::rewind(stream);
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stream)) > 0;) text.append(buffer, n);
  std::fclose(stream);
  return text;
}

using BatchCommand = std::function<int(std::span<const std::string_view>, std::FILE*, std::FILE*)>;

inline CommandRun RunCaptured(const BatchCommand& command, const std::vector<std::string>& words) {
  const std::vector<std::string_view> views(words.begin(), words.end());
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  CommandRun run;
  run.code = command(views, out, err);
  run.out = ReadStream(out);
  run.err = ReadStream(err);
  return run;
}

// Runs a shell command; out is its standard output, its exit code the code.
inline CommandRun RunShell(const std::string& command) {
  CommandRun run;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Runs the built program through the shell; standard error goes to a file beside the ladders.
inline CommandRun RunBinary(const std::string& arguments, const std::filesystem::path& dir) {
  const std::string errFile = (dir / "stderr.txt").string();
  CommandRun run = RunShell(std::string(LCNET_BINARY) + " " + arguments + " 2>" + errFile);
  if (std::FILE* err = std::fopen(errFile.c_str(), "rb")) run.err = ReadStream(err);
  return run;
}

inline std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    std::vector<std::string> fields;
    for (std::size_t p = 0;;) {
      const std::size_t comma = line.find(',', p);
      fields.push_back(line.substr(p, comma - p));
      if (comma == std::string::npos) break;
      p = comma + 1;
    }
    rows.push_back(fields);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return rows;
}

class BatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "lcnet-batch-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  std::string Save(Ladder ladder, const std::string& name) const {
    ladder.fileName = PathOf(name);
    EXPECT_TRUE(SaveLadder(ladder).Ok());
    return ladder.fileName;
  }

  std::string WriteText(const std::string& name, const std::string& text) const {
    std::FILE* file = std::fopen(PathOf(name).c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return PathOf(name);
  }

  // The run failed cleanly: exit code 2, nothing on standard output, one line on standard error.
  static void ExpectRefused(const CommandRun& run, const std::string& what) {
    EXPECT_EQ(run.code, 2) << what;
    EXPECT_EQ(run.out, "") << what;
    ASSERT_FALSE(run.err.empty()) << what;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << what << ": " << run.err;
  }

  std::filesystem::path dir_;
};

}  // namespace lcnet
