// The fixture of the file tests: a scripted console, program state at start, and a fresh
// temporary directory as the current directory (the previous one comes back afterwards).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/current_directory.h"
#include "ui/screen_test_fixture.h"

namespace lcnet {

class FileTest : public ScreenTest {
 protected:
  FileTest() : original_(CurrentDirectory()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lcnet-files-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
    directory_ = std::filesystem::canonical(pattern).string();
    if (::chdir(directory_.c_str()) != 0) throw std::runtime_error("cannot enter " + directory_);
  }
  ~FileTest() override {
    [[maybe_unused]] const int back = ::chdir(original_.empty() ? "/" : original_.c_str());
    std::filesystem::remove_all(directory_);
  }

  // A fresh screen and script, and program state at start; the directory stays.
  void Restart() {
    console = ScriptedConsole();
    ResetProgramState();
  }

  static void MakeFile(const std::string& name, const std::string& bytes = "") {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string FileText(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The entries of the temporary directory, as a count.
  std::size_t EntryCount() const {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory_)) {
      ++count;
    }
    return count;
  }

  std::string original_;
  std::string directory_;
};

}  // namespace lcnet
