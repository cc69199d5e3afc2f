// Printing in the real program in tmux when the printer channel is a named pipe whose reader
// has stopped reading, as a spooler or a printer gone off line does. On a graph, Esc still
// stops the page, the printer is reported as not responding, and the graph and its keys come
// back. In the response table, once the printer stops taking rows, Esc asks "Printer Error,
// (A)bort or (R)etry", and Abort lets the table go on on the screen only.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "program_screens_test_support.h"

namespace lcnet::e2e {
namespace {

// What a list line of the table shows inside the frame (a row begins with the three bytes of
// the frame's vertical line), without the blanks around it.
std::string ListLine(const TmuxSession& session, int line) {
  const std::string row = session.Row(4 + line);
  const std::string text = row.size() > 3 ? row.substr(3, 77) : std::string();
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

class PrintStall : public ::testing::Test {
 protected:
  PrintStall()
      : printer(dir.Path() / "printer.fifo"),
        session(80, 25,
                InDirectory(dir.Path(), AfterGo(Program("TERM=tmux-256color LCNET_GRAPHICS=text LCNET_PRINTER=" +
                                                            ShellQuote(printer.string()),
                                                        "shunt")))) {}

  void SetUp() override {
    std::ofstream(dir.Path() / "shunt.lad", std::ios::binary) << OneBranchFile;
    ASSERT_EQ(::mkfifo(printer.c_str(), 0600), 0);
    // A reader that holds the pipe open and never reads; its buffer is kept to one page, so
    // that a graph page fills it whatever the printer.
    reader = ::open(printer.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ::fcntl(reader, F_SETPIPE_SZ, 4096);
    Go(dir.Path());
    ASSERT_NO_FATAL_FAILURE(OpenThePartsWindow(session));
  }
  void TearDown() override {
    if (reader >= 0) ::close(reader);
  }

  // Fills what room the pipe has left, as a printer that takes nothing more would leave it.
  void FillThePipe() const {
    const int filler = ::open(printer.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(filler, 0);
    const std::string byte(1, 'x');
    while (::write(filler, byte.data(), byte.size()) > 0) {
    }
    ::close(filler);
  }

  TemporaryDirectory dir;
  std::filesystem::path printer;
  TmuxSession session;
  int reader = -1;
};

TEST_F(PrintStall, OnAGraphEscStopsAPageThePrinterDoesNotTakeAndTheGraphComesBack) {
  ASSERT_NO_FATAL_FAILURE(AskForFrequencyGraph(session, "a", "1k", "10k"));
  ASSERT_TRUE(Shows(session, "Freq 5.4")) << session.Screen();
  ASSERT_TRUE(Gone(session, "Esc to abort")) << session.Screen();
  const std::string graph = BelowTheTitle(session.Screen());

  session.SendKeys({"F6"});
  ASSERT_TRUE(Shows(session, "Press J for HP LaserJet or DeskJet")) << session.Screen();
  session.SendText("j");
  ASSERT_TRUE(Shows(session, "Press Enter when Printer Ready")) << session.Screen();
  session.SendKeys({"Enter"});
  ASSERT_TRUE(Shows(session, "Printing.......")) << session.Screen();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(Shows(session, "Printer not responding.")) << session.Screen();
  session.SendKeys({"Escape"});
  EXPECT_TRUE(session.WaitUntil([&] { return BelowTheTitle(session.Screen()) == graph; })) << session.Screen();

  const std::string marker = session.Row(1);
  session.SendKeys({"Right"});
  EXPECT_TRUE(session.WaitUntil([&] { return session.Row(1) != marker; }))
      << "the marker moves again:\n" << session.Screen();
  session.SendKeys({"Escape"});
  EXPECT_TRUE(session.WaitUntil([&] { return session.Row(25).rfind(CommandPrompt, 0) == 0; })) << session.Screen();
}

TEST_F(PrintStall, InTheTableEscGivesUpAPrinterThatStopsTakingRowsAndTheTableGoesOn) {
  session.SendKeys({"F9"});
  ASSERT_TRUE(session.WaitForTextAt("Use (R)adians or (H)ertz?", 1, 1)) << session.Screen();
  session.SendText("rvy");
  ASSERT_TRUE(session.WaitForTextAt("Input number of freqs", 2, 1)) << session.Screen();
  ASSERT_NO_FATAL_FAILURE(FillThePipe());
  session.SendText("4");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForTextAt("Start Frequency", 2, 1)) << session.Screen();
  session.SendText("1 4 ");
  // The first row is on the screen; the printer takes it no more.
  ASSERT_TRUE(session.WaitUntil([&] { return !ListLine(session, 1).empty(); })) << session.Screen();
  EXPECT_EQ(ListLine(session, 2), "") << session.Screen();

  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForTextAt("Printer Error, (A)bort or (R)etry", 2, 1)) << session.Screen();
  session.SendText("a");
  ASSERT_TRUE(session.WaitUntil([&] { return ListLine(session, 4).rfind("4", 0) == 0; })) << session.Screen();
  ASSERT_TRUE(session.WaitForTextAt("Input number of freqs", 2, 1)) << session.Screen();

  // Another range goes on the screen only, and Esc ends the table.
  session.SendText("1");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForTextAt("Frequency", 2, 1)) << session.Screen();
  session.SendText("7 ");
  ASSERT_TRUE(session.WaitUntil([&] { return ListLine(session, 5).rfind("7", 0) == 0; })) << session.Screen();
  ASSERT_TRUE(session.WaitForTextAt("Input number of freqs", 2, 1)) << session.Screen();
  session.SendKeys({"Escape"});
  EXPECT_TRUE(session.WaitUntil([&] { return session.Row(25).rfind(CommandPrompt, 0) == 0; })) << session.Screen();
}

}  // namespace
}  // namespace lcnet::e2e
