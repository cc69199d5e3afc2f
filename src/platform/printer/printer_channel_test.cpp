/*
 * Runs the real printer channel against files, named pipes and shell commands, going through
 * OpenPrinterChannel and the port's own methods. Where the written file is compared, the port is
 * destroyed first, because closing it ends a command's input and waits for the command. The named
 * pipe tests play the reader themselves, so they decide when the port can write, would wait or has
 * nobody to write to. A last test covers the memory and offline ports.
 */
#include "platform/printer/printer_channel.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/printer/test_printer_ports.h"

namespace lcnet {
namespace {

namespace fs = std::filesystem;

// Each test has a temporary directory of its own, so files with fixed names such as "lcnet.prn"
// and "lp.fifo" start out absent.
class PrinterChannel : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so the pattern has to be a writable string, and dir_ is
    // taken from it only after the call.
    std::string pattern = (fs::temp_directory_path() / "lcnet-printer-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir_;
};

TEST_F(PrinterChannel, UnsetWritesToTheDefaultFileInTheStartDirectoryAndAppends) {
  const fs::path file = dir_ / "lcnet.prn";
  {
    // The unnamed stream is closed at the end of this statement, so the nine bytes are in the file
    // before the port appends to it.
    std::ofstream(file, std::ios::binary) << "earlier\r\n";
  }
  auto port = OpenPrinterChannel(nullptr, dir_.string());
  EXPECT_TRUE(port->Ready());
  // The length is given because the text holds a zero byte, where a plain literal would end: 4
  // letters, the zero, 3 further bytes and CR LF make 10.
  EXPECT_TRUE(port->Write(std::string_view("page\0\x1b@\xff\r\n", 10)));
  EXPECT_TRUE(port->Write("more"));
  port.reset();
  // 9 bytes from before, 10 from the first write and 4 from the second make 23.
  EXPECT_EQ(Contents(file), std::string("earlier\r\npage\0\x1b@\xff\r\nmore", 23));
}

TEST_F(PrinterChannel, NothingIsCreatedBeforeThePrinterIsUsed) {
  auto port = OpenPrinterChannel(nullptr, dir_.string());
  port.reset();
  EXPECT_FALSE(fs::exists(dir_ / "lcnet.prn"));
}

TEST_F(PrinterChannel, PathSettingIsAppendedToAndRelativePathsStartInTheStartDirectory) {
  fs::create_directory(dir_ / "out");
  // The start directory given here does not exist, so the write could not succeed if an absolute
  // path were joined to it.
  auto absolute = OpenPrinterChannel((dir_ / "out" / "a.prn").c_str(), "/nonexistent");
  auto relative = OpenPrinterChannel("out/b.prn", dir_.string());
  EXPECT_TRUE(absolute->Write("one"));
  EXPECT_TRUE(absolute->Write("two"));
  EXPECT_TRUE(relative->Write("three"));
  absolute.reset();
  relative.reset();
  EXPECT_EQ(Contents(dir_ / "out" / "a.prn"), "onetwo");
  EXPECT_EQ(Contents(dir_ / "out" / "b.prn"), "three");
}

TEST_F(PrinterChannel, UnopenablePathIsNeverReady) {
  // The channel's open creates a missing file but no missing directories, so it fails here, on the
  // question and again on the write.
  auto missingDirectory = OpenPrinterChannel((dir_ / "no" / "such" / "lp0").c_str(), dir_.string());
  EXPECT_FALSE(missingDirectory->Ready());
  EXPECT_FALSE(missingDirectory->Write("lost"));
  auto aDirectory = OpenPrinterChannel(dir_.c_str(), dir_.string());
  EXPECT_FALSE(aDirectory->Ready());
}

// A printer file on a full disk opens and looks ready, but its writes fail, so the printouts
// must look at the writes.
TEST_F(PrinterChannel, AFullDiskIsReadyButItsWritesFail) {
  auto port = OpenPrinterChannel("/dev/full", dir_.string());
  ASSERT_TRUE(port->Ready());
  EXPECT_FALSE(port->Write("line one\r\n"));
  // The failed write closed the descriptor; this question opens the device afresh, and the open
  // succeeds as before.
  EXPECT_TRUE(port->Ready());
  EXPECT_FALSE(port->Write("line one\r\n"));
}

TEST_F(PrinterChannel, NamedPipeIsReadyOnlyWhileItHasAReader) {
  const fs::path fifo = dir_ / "lp.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Should the open wait for a reader, a reader comes and goes after a time-out, so the test
  // fails instead of hanging.
  std::atomic<bool> answered{false}, rescued{false};
  // Runs beside the first Ready, which would otherwise block this thread for good if the open
  // waited.
  std::thread rescuer([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!answered && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (answered) return;
    rescued = true;
    // A non-blocking open for reading returns at once, and its arrival is what would release a
    // writer held in its open.
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
  });
  auto port = OpenPrinterChannel(fifo.c_str(), dir_.string());
  const bool readyWithoutReader = port->Ready();
  // Set before the join, so the rescuer leaves at its next 20 ms step instead of sitting out its
  // three seconds.
  answered = true;
  rescuer.join();
  EXPECT_FALSE(rescued) << "the open waited for a reader";
  EXPECT_FALSE(readyWithoutReader);

  // The same port is asked again now that a reader exists: the failed open left no descriptor
  // behind, so Ready tries once more.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  EXPECT_TRUE(port->Ready());
  EXPECT_TRUE(port->Write("page\f"));
  char bytes[16] = {};
  EXPECT_EQ(::read(reader, bytes, sizeof bytes), 5);
  EXPECT_EQ(std::string(bytes, 5), "page\f");
  ::close(reader);
  // The port still holds its descriptor, so this write meets a pipe without a reader; it must
  // return false, with SIGPIPE held back.
  EXPECT_FALSE(port->Write("the reader has gone"));
}

TEST_F(PrinterChannel, NamedPipeIsBusyWhileItsReaderTakesNothing) {
  const fs::path fifo = dir_ / "lp.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto port = OpenPrinterChannel(fifo.c_str(), dir_.string());
  // Busy does not open the channel, so it answers false until Ready or Write has done so.
  EXPECT_FALSE(port->Busy()) << "nothing is open yet";
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(port->Ready());
  EXPECT_FALSE(port->Busy());
  // The reader stops reading: the pipe fills up (through a writer of the test's own, which
  // does not wait).
  const int filler = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(filler, 0);
  const std::string block(4096, 'x');
  // Ends when the full pipe refuses a block; a blocking filler would hang here instead.
  while (::write(filler, block.data(), block.size()) > 0) {
  }
  EXPECT_TRUE(port->Busy());
  char drained[4096];
  // The port and the filler keep the pipe open for writing, so an empty pipe gives an error rather
  // than end of file; either ends the loop.
  while (::read(reader, drained, sizeof drained) > 0) {
  }
  EXPECT_FALSE(port->Busy());
  ::close(filler);
  ::close(reader);
}

TEST_F(PrinterChannel, PipeSettingFeedsTheCommand) {
  const fs::path file = dir_ / "piped.prn";
  const std::string setting = "|cat > '" + file.string() + "'";
  auto port = OpenPrinterChannel(setting.c_str(), dir_.string());
  EXPECT_TRUE(port->Ready());
  EXPECT_TRUE(port->Write("line one\r\n"));
  EXPECT_TRUE(port->Write(std::string_view("\x1b*\0", 3)));
  port.reset();  // waits for the command to finish
  // 10 bytes of the line and 3 of the escape sequence, its zero included, make 13.
  EXPECT_EQ(Contents(file), std::string("line one\r\n\x1b*\0", 13));
}

TEST_F(PrinterChannel, CommandThatEndedIsNotReadyAndDoesNotEndTheProgram) {
  // The command ends at once without reading, often before the first question whether the
  // port is ready, so only the writes are looked at.
  auto port = OpenPrinterChannel("|exit 3", dir_.string());
  bool broken = false;
  // A write can succeed into the pipe's buffer while the shell is still ending, so one success
  // proves nothing; the pauses add up to at most 200 x 5 ms, one second.
  for (int attempt = 0; attempt < 200 && !broken; ++attempt) {
    broken = !port->Write(std::string(4096, 'x'));
    if (!broken) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(broken);  // reaching here at all means SIGPIPE did not end the process
}

// A printer command ends only when its input is closed; one that ends before (not found, not
// runnable, failed) is not ready, and the port says how it ended.
TEST_F(PrinterChannel, ACommandThatEndsAtOnceIsNotReadyAndSaysHow) {
  // One case for each way a command's end is described: the shell's status for a command not
  // found, another exit status, and a signal, which the shell here sends to itself.
  const std::pair<const char*, const char*> cases[] = {
      {"|lcnet-no-such-printer-command -o raw", "Printer command could not be started."},
      {"|exit 3", "Printer command ended with status 3."},
      {"|kill -KILL $$", "Printer command ended by signal 9."},
  };
  for (const auto& [setting, problem] : cases) {
    auto port = OpenPrinterChannel(setting, dir_.string());
    EXPECT_FALSE(port->Ready()) << setting;
    EXPECT_EQ(port->Problem(), problem);
    // The port closed itself after the failed Ready, so this write starts the command a second
    // time; the text is cleared at that start and must be set again.
    EXPECT_FALSE(port->Write("x")) << setting;
    EXPECT_EQ(port->Problem(), problem);
  }
  // cat reads until its input is closed, so it outlives the wait after the start and leaves no
  // problem text.
  auto running = OpenPrinterChannel("|cat > /dev/null", dir_.string());
  EXPECT_TRUE(running->Ready());
  EXPECT_TRUE(running->Write("x"));
  EXPECT_EQ(running->Problem(), "");
}

TEST_F(PrinterChannel, CommandOutputDoesNotReachTheTerminal) {
  const fs::path file = dir_ / "seen.txt";
  // cat returns only when the port closes the pipe, so the echoes and the touch run while the port
  // is being destroyed.
  const std::string setting = "|cat; echo noise; echo more noise >&2; touch '" + file.string() + "'";
  // Capturing starts before the command does, because a child inherits the standard descriptors as
  // they are when it is started.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  {
    auto port = OpenPrinterChannel(setting.c_str(), dir_.string());
    EXPECT_TRUE(port->Write("x"));
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The touch comes after both echoes, so the file shows that the silence is not due to a command
  // that never got that far.
  EXPECT_TRUE(fs::exists(file));
}

TEST(TestPrinterPorts, MemoryPortRecordsOnlyWhileReady) {
  MemoryPrinterPort port;
  EXPECT_TRUE(port.Ready());
  EXPECT_TRUE(port.Write("ab"));
  port.SetReady(false);
  EXPECT_FALSE(port.Ready());
  EXPECT_FALSE(port.Write("lost"));
  port.SetReady(true);
  EXPECT_TRUE(port.Write(std::string_view("c\0", 2)));
  // "lost" must be missing, while the zero byte written after the port is ready again must be
  // kept: 2 + 2 bytes.
  EXPECT_EQ(port.Bytes(), std::string("abc\0", 4));

  OfflinePrinterPort offline;
  EXPECT_FALSE(offline.Ready());
  EXPECT_FALSE(offline.Write("x"));
}

}  // namespace
}  // namespace lcnet
