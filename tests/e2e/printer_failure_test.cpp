// Printing in the real program in tmux to a printer that fails: a printer file on a full disk
// (/dev/full) and a printer command that cannot be started (the shell's status 127). The
// parts list asks its not-ready question instead of losing the printout without a word; the
// graph's printer box says that the command could not be started.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "program_screens_test_support.h"

namespace lcnet::e2e {
namespace {

constexpr const char* MissingCommand = "|lcnet-no-such-printer-command -o raw";

std::string CommandWithPrinter(const TemporaryDirectory& dir, const std::string& printer) {
  std::ofstream(dir.Path() / "shunt.lad", std::ios::binary) << OneBranchFile;
  return InDirectory(dir.Path(), AfterGo(Program("TERM=tmux-256color LCNET_GRAPHICS=text LCNET_PRINTER=" +
                                                     ShellQuote(printer),
                                                 "shunt")));
}

class PartsListOnAFailingPrinter : public ::testing::TestWithParam<const char*> {};

TEST_P(PartsListOnAFailingPrinter, AsksTheNotReadyQuestionAndNGivesUp) {
  TemporaryDirectory dir;
  TmuxSession session(80, 25, CommandWithPrinter(dir, GetParam()));
  Go(dir.Path());
  ASSERT_NO_FATAL_FAILURE(OpenThePartsWindow(session));
  session.SendKeys({"F6"});
  ASSERT_TRUE(Shows(session, "Printer Not Ready!, type Y when ready, N to abort (Y/N)?")) << session.Screen();
  session.SendText("y");
  ASSERT_TRUE(Shows(session, "Printer Not Ready!")) << session.Screen();
  session.SendText("n");
  EXPECT_TRUE(Gone(session, "Printer Not Ready!")) << session.Screen();
  EXPECT_TRUE(session.WaitUntil([&] { return session.Row(25).rfind(CommandPrompt, 0) == 0; })) << session.Screen();
}

INSTANTIATE_TEST_SUITE_P(Printers, PartsListOnAFailingPrinter, ::testing::Values("/dev/full", MissingCommand),
                         [](const auto& info) { return info.index == 0 ? std::string("FullDisk") : std::string("MissingCommand"); });

TEST(GraphOnAPrinterCommandThatCannotStart, ThePrinterBoxSaysSoAndOnlyEscLeaves) {
  TemporaryDirectory dir;
  TmuxSession session(80, 25, CommandWithPrinter(dir, MissingCommand));
  Go(dir.Path());
  ASSERT_NO_FATAL_FAILURE(OpenThePartsWindow(session));
  ASSERT_NO_FATAL_FAILURE(AskForFrequencyGraph(session, "a", "1k", "10k"));
  // The marker's read-out comes with the finished curve; before it the prompt may not be there
  // yet, and a key sent while the curve is computed is dropped.
  ASSERT_TRUE(Shows(session, "Freq 5.4")) << session.Screen();
  ASSERT_TRUE(Gone(session, "Esc to abort")) << session.Screen();
  session.SendKeys({"F6"});
  ASSERT_TRUE(Shows(session, "Press J for HP LaserJet or DeskJet")) << session.Screen();
  session.SendText("j");
  ASSERT_TRUE(Shows(session, "Printer command could not be started.")) << session.Screen();
  EXPECT_TRUE(Shows(session, "Printer not ready!  - Press Esc")) << session.Screen();
  EXPECT_EQ(session.Screen().find("Press Enter when Printer Ready"), std::string::npos) << session.Screen();
  session.SendKeys({"Escape"});
  EXPECT_TRUE(Gone(session, "Printer command could not be started.")) << session.Screen();
}

}  // namespace
}  // namespace lcnet::e2e
