// F6 on a graph of the real program in tmux when the printer channel is a named pipe whose
// reader has stopped reading, as a spooler or a printer gone off line does: Esc still stops
// the page, the printer is reported as not responding, and the graph and its keys come back.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "program_screens_test_support.h"

namespace lcnet::e2e {
namespace {

std::string BelowTheTitle(const std::string& screen) { return screen.substr(screen.find('\n') + 1); }

class GraphPrintStall : public ::testing::Test {
 protected:
  GraphPrintStall()
      : printer(dir.Path() / "printer.fifo"),
        session(80, 25,
                InDirectory(dir.Path(), AfterGo(Program("TERM=tmux-256color LCNET_GRAPHICS=text LCNET_PRINTER=" +
                                                            ShellQuote(printer.string()),
                                                        "shunt")))) {}

  void SetUp() override {
    std::ofstream(dir.Path() / "shunt.lad", std::ios::binary) << OneBranchFile;
    ASSERT_EQ(::mkfifo(printer.c_str(), 0600), 0);
    // A reader that holds the pipe open and never reads; its buffer is kept small, so that a
    // page fills it whatever the printer.
    reader = ::open(printer.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ::fcntl(reader, F_SETPIPE_SZ, 4096);
    Go(dir.Path());
    ASSERT_NO_FATAL_FAILURE(OpenThePartsWindow(session));
  }
  void TearDown() override {
    if (reader >= 0) ::close(reader);
  }

  TemporaryDirectory dir;
  std::filesystem::path printer;
  TmuxSession session;
  int reader = -1;
};

TEST_F(GraphPrintStall, EscStopsAPageThePrinterDoesNotTakeAndTheGraphComesBack) {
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

}  // namespace
}  // namespace lcnet::e2e
