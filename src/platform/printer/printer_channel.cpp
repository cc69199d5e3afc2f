#include "platform/printer/printer_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string_view>
#include <thread>

extern char** environ;

namespace lcnet {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Asks, without waiting, what the descriptor would do with a write: the poll's count (0 when it
// would wait), its events in `events`.
int PollForWriting(int fd, short& events) {
  pollfd p{fd, POLLOUT, 0};
  int n;
  do {
    n = ::poll(&p, 1, 0);
  } while (n < 0 && errno == EINTR);
  events = p.revents;
  return n;
}

// True when the descriptor can take bytes now without error.
bool Writable(int fd) {
  short events = 0;
  return PollForWriting(fd, events) == 1 && (events & POLLOUT) && !(events & (POLLERR | POLLHUP | POLLNVAL));
}

// True when the descriptor can take no bytes now and reports no error either: a write would
// wait.
bool WouldWait(int fd) {
  short events = 0;
  return PollForWriting(fd, events) == 0;
}

bool WriteWithoutBrokenPipeSignal(int fd, std::string_view bytes);

class FileChannel : public PrinterPort {
 public:
  explicit FileChannel(std::string path) : path_(std::move(path)) {}
  ~FileChannel() override { Close(); }

  bool Ready() override { return Open() && Writable(fd_); }
  bool Busy() override { return fd_ >= 0 && WouldWait(fd_); }

  bool Write(std::string_view bytes) override {
    if (!Open()) return false;
    // A named pipe whose reader has gone fails the write instead of ending the program.
    if (WriteWithoutBrokenPipeSignal(fd_, bytes)) return true;
    Close();  // opened afresh next time: the device may come back
    return false;
  }

 private:
  bool Open() {
    if (fd_ < 0 && !path_.empty()) {
      // Without O_NONBLOCK a named pipe that nobody reads would hold the open, and the
      // program with it, until a reader comes; so it fails at once and the pipe is not ready.
      // The writes then block as on any printer device.
      fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
      if (fd_ >= 0) {
        const int flags = ::fcntl(fd_, F_GETFL);
        if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) < 0) Close();
      }
    }
    return fd_ >= 0;
  }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  std::string path_;
  int fd_ = -1;
};

// Writes with SIGPIPE held back, so a command that ended early makes the write fail instead
// of ending the program; a SIGPIPE raised by this write is taken away before the mask returns.
bool WriteWithoutBrokenPipeSignal(int fd, std::string_view bytes) {
  sigset_t pipeSignal, oldMask, pending;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  sigpending(&pending);
  const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &oldMask);
  const bool ok = WriteAll(fd, bytes);
  const int writeError = errno;
  if (!ok && writeError == EPIPE && !alreadyPending) {
    const timespec noWait{0, 0};
    while (sigtimedwait(&pipeSignal, nullptr, &noWait) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
  return ok;
}

// How a printer command that should still be reading its input ended.
std::string EndOfCommand(int status) {
  if (WIFEXITED(status)) {
    const int code = WEXITSTATUS(status);
    // The shell's statuses for a command it did not find or could not run.
    if (code == 127 || code == 126) return "Printer command could not be started.";
    return "Printer command ended with status " + std::to_string(code) + ".";
  }
  if (WIFSIGNALED(status)) return "Printer command ended by signal " + std::to_string(WTERMSIG(status)) + ".";
  return "Printer command ended.";
}

class PipeChannel : public PrinterPort {
 public:
  explicit PipeChannel(std::string command) : command_(std::move(command)) {}
  ~PipeChannel() override { Close(); }

  bool Ready() override {
    if (!Open()) return false;
    if (!CommandGone() && Writable(fd_)) return true;
    if (child_ < 0 || CommandEnded()) Close();
    return false;
  }
  std::string Problem() const override { return problem_; }
  bool Busy() override { return fd_ >= 0 && WouldWait(fd_); }

  bool Write(std::string_view bytes) override {
    if (!Open()) return false;
    if (WriteWithoutBrokenPipeSignal(fd_, bytes)) return true;
    Close();
    return false;
  }

 private:
  bool Open() {
    if (fd_ >= 0) return true;
    if (command_.empty()) return false;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const char* argv[] = {"sh", "-c", command_.c_str(), nullptr};
    pid_t child = -1;
    const int failed = posix_spawn(&child, "/bin/sh", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[0]);
    if (failed != 0) {
      ::close(ends[1]);
      return false;
    }
    child_ = child;
    fd_ = ends[1];
    problem_.clear();
    // A printer command reads until its input is closed; one that ends at once (not found,
    // not runnable) is known a moment after the start, before anything is sent to it.
    constexpr int StartWaitMs = 200, StepMs = 5;
    for (int waited = 0; waited < StartWaitMs; waited += StepMs) {
      if (CommandGone()) {
        Close();
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(StepMs));
    }
    return true;
  }

  // True when the command has ended (it is then waited for and its end described).
  bool CommandGone() {
    if (child_ <= 0) return false;
    int status = 0;
    pid_t ended;
    do {
      ended = ::waitpid(child_, &status, WNOHANG);
    } while (ended < 0 && errno == EINTR);
    if (ended != child_) return false;
    child_ = -1;
    problem_ = EndOfCommand(status);
    return true;
  }

  bool CommandEnded() {
    pollfd p{fd_, POLLOUT, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & (POLLERR | POLLHUP));
  }

  // Closing the pipe ends the command's input; it is waited for so that what it printed is
  // complete when the program ends.
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (child_ > 0) {
      int status = 0;
      pid_t ended;
      do {
        ended = ::waitpid(child_, &status, 0);
      } while (ended < 0 && errno == EINTR);
      if (ended == child_ && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) problem_ = EndOfCommand(status);
    }
    child_ = -1;
  }

  std::string command_;
  int fd_ = -1;
  pid_t child_ = -1;
  std::string problem_;
};

}  // namespace

std::unique_ptr<PrinterPort> OpenPrinterChannel(const char* setting, const std::string& startDirectory) {
  const std::string_view text = setting ? setting : "";
  if (!text.empty() && text.front() == '|') return std::make_unique<PipeChannel>(std::string(text.substr(1)));
  std::string path = text.empty() ? std::string("lcnet.prn") : std::string(text);
  if (path.front() != '/') {
    std::string directory = startDirectory;
    if (!directory.empty() && directory.back() != '/') directory += '/';
    path = directory + path;
  }
  return std::make_unique<FileChannel>(std::move(path));
}

}  // namespace lcnet
