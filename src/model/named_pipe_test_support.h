// A named pipe for tests of the file services, which must never open one: should a regression
// open it and wait for a writer, the pipe is opened for writing after a time-out and closed
// again, so the wait ends (with an empty read) and the test fails instead of hanging.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace lcnet {

class NamedPipeForTest {
 public:
  explicit NamedPipeForTest(std::string path,
                            std::chrono::milliseconds timeOut = std::chrono::seconds(3))
      : path_(std::move(path)) {
    made_ = ::mkfifo(path_.c_str(), 0600) == 0;
    rescuer_ = std::thread([this, timeOut] {
      const auto deadline = std::chrono::steady_clock::now() + timeOut;
      while (!stop_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (std::chrono::steady_clock::now() < deadline) continue;
        // Succeeds only while someone has the pipe open (or waits to) for reading.
        const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
          opened_ = true;
          ::close(fd);
        }
      }
    });
  }
  NamedPipeForTest(const NamedPipeForTest&) = delete;
  NamedPipeForTest& operator=(const NamedPipeForTest&) = delete;
  ~NamedPipeForTest() {
    stop_ = true;
    rescuer_.join();
    ::unlink(path_.c_str());
  }

  bool Made() const { return made_; }
  // True when something waited on the pipe for reading past the time-out.
  bool WasOpened() const { return opened_; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  bool made_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<bool> opened_{false};
  std::thread rescuer_;
};

}  // namespace lcnet
