// Drives a program in a detached tmux session of its own (a private server per session) and
// reads its screen back as a user sees it: text, and colours and attributes cell by cell.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace lcnet::e2e {

// How long a test waits for the screen to show what it expects.
constexpr int ScreenWaitMs = 5000;

// One cell as tmux shows it. Colours are terminal colour numbers (0..255), -1 the default.
struct ScreenCell {
  std::string glyph = " ";
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

using ScreenCells = std::vector<std::vector<ScreenCell>>;

// Runs a program with its arguments and returns what it wrote to standard output.
inline std::string RunCapturing(const std::vector<std::string>& argv) {
  int out[2];
  if (::pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  // Only standard output may hold the pipe: a tmux server forked from the client must not
  // keep it open, or reading would never end.
  posix_spawn_file_actions_addclose(&actions, out[1]);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t child = -1;
  const int failed = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string output;
  if (failed == 0) {
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(n));
    ::waitpid(child, nullptr, 0);
  }
  ::close(out[0]);
  return output;
}

// Single quotes for /bin/sh.
inline std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// The whole content of a file; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Polls until `condition` holds; false when it did not within the time.
inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = ScreenWaitMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
  }
}

// The exit code of a program is learnt from the shell that ran it, never from tmux: tmux marks
// a pane dead as soon as its terminal closes and, on a busy machine, does not always record the
// status. The shell writes the code into this file of its working directory, under another name
// first and then moved, so that the file is whole as soon as it is there.
constexpr const char* ExitCodeFile = "rc.txt";

// `command` (run by the shell, in the directory where the code is to be kept), then its exit
// code kept in ExitCodeFile. The program must not be started with exec, or no shell is left to
// keep the code.
inline std::string KeepingExitCode(const std::string& command) {
  return command + "; echo $? > rc.part; mv rc.part " + ExitCodeFile;
}

// The exit code kept by KeepingExitCode in `directory`, once it is there; -1 when none came in
// the time.
inline int WaitForExitCode(const std::filesystem::path& directory, int timeoutMs = ScreenWaitMs) {
  const std::filesystem::path file = directory / ExitCodeFile;
  if (!WaitFor([&] { return std::filesystem::exists(file); }, timeoutMs)) return -1;
  int code = -1;
  std::ifstream(file) >> code;
  return code;
}

// A fresh directory, removed with everything in it at the end.
class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lcnet-e2e-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TemporaryDirectory() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Parses the output of `capture-pane -p -e`: text with SGR escape sequences.
inline ScreenCells ParseStyledCapture(const std::string& capture) {
  ScreenCells rows(1);
  ScreenCell style;
  auto applySgr = [&style](const std::string& parameters) {
    std::vector<int> values;
    std::string field;
    std::istringstream in(parameters);
    while (std::getline(in, field, ';')) {
      // "38:5:n" and "38;5;n" alike
      std::istringstream parts(field);
      std::string part;
      while (std::getline(parts, part, ':')) values.push_back(part.empty() ? 0 : std::stoi(part));
    }
    if (values.empty()) values.push_back(0);
    for (std::size_t i = 0; i < values.size(); ++i) {
      const int v = values[i];
      if (v == 0) {
        style = ScreenCell{};
      } else if (v == 1) {
        style.bold = true;
      } else if (v == 5) {
        style.blink = true;
      } else if (v == 7) {
        style.reverse = true;
      } else if (v == 22) {
        style.bold = false;
      } else if (v == 25) {
        style.blink = false;
      } else if (v == 27) {
        style.reverse = false;
      } else if (v >= 30 && v <= 37) {
        style.foreground = v - 30;
      } else if (v >= 90 && v <= 97) {
        style.foreground = v - 90 + 8;
      } else if (v >= 40 && v <= 47) {
        style.background = v - 40;
      } else if (v >= 100 && v <= 107) {
        style.background = v - 100 + 8;
      } else if (v == 39) {
        style.foreground = -1;
      } else if (v == 49) {
        style.background = -1;
      } else if ((v == 38 || v == 48) && i + 2 < values.size() && values[i + 1] == 5) {
        (v == 38 ? style.foreground : style.background) = values[i + 2];
        i += 2;
      }
    }
  };
  for (std::size_t i = 0; i < capture.size();) {
    const unsigned char c = static_cast<unsigned char>(capture[i]);
    if (c == '\x1b' && i + 1 < capture.size() && capture[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < capture.size() && !(capture[end] >= 0x40 && capture[end] <= 0x7E)) ++end;
      if (end < capture.size() && capture[end] == 'm') applySgr(capture.substr(i + 2, end - i - 2));
      i = end + 1;
      continue;
    }
    if (c == '\x1b') {  // other escapes (character sets): skip the introducer and one byte
      i += 2;
      continue;
    }
    if (c == '\n') {
      rows.emplace_back();
      ++i;
      continue;
    }
    std::size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
    ScreenCell cell = style;
    cell.glyph = capture.substr(i, length);
    rows.back().push_back(cell);
    i += length;
  }
  return rows;
}

class TmuxSession {
 public:
  // Starts `command` (run by the shell) in a detached session of the given size.
  TmuxSession(int columns, int rows, const std::string& command) {
    static std::atomic<int> counter{0};
    socket_ = "lcnet-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    ::unsetenv("TMUX");
    // The pane (and its last screen) stays when the program in it ends.
    Tmux({"new-session", "-d", "-x", std::to_string(columns), "-y", std::to_string(rows), command, ";",
          "set-option", "-g", "remain-on-exit", "on"});
  }
  ~TmuxSession() { Tmux({"kill-server"}); }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  std::string Tmux(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"tmux", "-f", "/dev/null", "-L", socket_});
    return RunCapturing(arguments);
  }

  // Keys by tmux name ("Escape", "C-Up", "F1") or as literal text.
  void SendKeys(const std::vector<std::string>& keys) const {
    std::vector<std::string> arguments = {"send-keys", "-t", "0"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    Tmux(arguments);
  }
  void SendText(const std::string& text) const { Tmux({"send-keys", "-t", "0", "-l", text}); }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(Tmux({"capture-pane", "-p", "-t", "0"}));
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
  }
  std::string Screen() const { return Tmux({"capture-pane", "-p", "-t", "0"}); }
  // Row 1 is the top row.
  std::string Row(int row) const {
    const auto lines = Lines();
    return row >= 1 && row <= static_cast<int>(lines.size()) ? lines[row - 1] : std::string();
  }
  // `length` bytes of a captured line from `column` (from 1); captures drop trailing blanks.
  static std::string TextAt(const std::string& line, int column, std::size_t length) {
    const std::size_t start = static_cast<std::size_t>(column - 1);
    return start < line.size() ? line.substr(start, length) : std::string();
  }
  ScreenCells Cells() const { return ParseStyledCapture(Tmux({"capture-pane", "-p", "-e", "-t", "0"})); }
  // The cell at (column, row), both from 1; a blank default cell where the capture is short.
  static ScreenCell CellAt(const ScreenCells& cells, int column, int row) {
    if (row < 1 || row > static_cast<int>(cells.size())) return {};
    const auto& line = cells[row - 1];
    return column >= 1 && column <= static_cast<int>(line.size()) ? line[column - 1] : ScreenCell{};
  }

  // Polls the screen until `condition` holds; false when it did not within the time.
  bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = ScreenWaitMs) const {
    return WaitFor(condition, timeoutMs);
  }
  bool WaitForText(const std::string& text, int timeoutMs = ScreenWaitMs) const {
    return WaitUntil([&] { return Screen().find(text) != std::string::npos; }, timeoutMs);
  }
  // Waits until `text` stands at (column, row).
  bool WaitForTextAt(const std::string& text, int column, int row, int timeoutMs = ScreenWaitMs) const {
    return WaitUntil([&] { return TextAt(Row(row), column, text.size()) == text; }, timeoutMs);
  }

  void Resize(int columns, int rows) const {
    Tmux({"resize-window", "-t", "0", "-x", std::to_string(columns), "-y", std::to_string(rows)});
  }

  int PanePid() const {
    const std::string pid = Tmux({"display-message", "-p", "-t", "0", "#{pane_pid}"});
    return pid.empty() ? -1 : std::atoi(pid.c_str());
  }

  // Copies everything the program writes to the terminal into `file` from now on.
  void RecordOutput(const std::filesystem::path& file) const {
    Tmux({"pipe-pane", "-O", "-t", "0", "cat > " + ShellQuote(file.string())});
  }

  // The process of the pane or one of its descendants whose command name is `name`; -1 none.
  int FindProcess(const std::string& name) const {
    std::vector<int> family = {PanePid()};
    for (std::size_t i = 0; i < family.size(); ++i) {
      for (const auto& [pid, parent, command] : Processes()) {
        if (parent != family[i]) continue;
        if (command == name) return pid;
        family.push_back(pid);
      }
    }
    return -1;
  }

 private:
  struct ProcessEntry {
    int pid;
    int parent;
    std::string command;
  };
  static std::vector<ProcessEntry> Processes() {
    std::vector<ProcessEntry> entries;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      std::ifstream stat(entry.path() / "stat");
      std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
      const auto open = text.find('(');
      const auto close = text.rfind(')');
      if (open == std::string::npos || close == std::string::npos) continue;
      std::istringstream rest(text.substr(close + 2));
      char state;
      int parent = 0;
      rest >> state >> parent;
      entries.push_back({std::atoi(name.c_str()), parent, text.substr(open + 1, close - open - 1)});
    }
    return entries;
  }

  std::string socket_;
};

}  // namespace lcnet::e2e
