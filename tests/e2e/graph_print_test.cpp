// F6 on a graph of the real program in tmux with the text presenter: the printer selection
// box over the graph, the page sent to the printer channel (a file here) ending with a form
// feed, the same bytes as the batch command writes for that graph, and the graph back whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "program_screens_test_support.h"

namespace lcnet::e2e {
namespace {

class GraphPrint : public ::testing::Test {
 protected:
  GraphPrint()
      : printer(dir.Path() / "printer.out"),
        session(80, 25,
                InDirectory(dir.Path(), AfterGo(Program("TERM=tmux-256color LCNET_GRAPHICS=text LCNET_PRINTER=" +
                                                            ShellQuote(printer.string()),
                                                        "shunt")))) {}

  void SetUp() override {
    std::ofstream(dir.Path() / "shunt.lad", std::ios::binary) << OneBranchFile;
    Go(dir.Path());
    ASSERT_NO_FATAL_FAILURE(OpenThePartsWindow(session));
  }

  // An attenuation graph of 1 to 10 kHz, computed and drawn.
  void ShowAttenuationGraph() const {
    ASSERT_NO_FATAL_FAILURE(AskForFrequencyGraph(session, "a", "1k", "10k"));
    ASSERT_TRUE(Shows(session, "Freq 5.4")) << session.Screen();
    ASSERT_TRUE(Gone(session, "Esc to abort")) << session.Screen();
  }

  TemporaryDirectory dir;
  std::filesystem::path printer;
  TmuxSession session;
};

TEST_F(GraphPrint, F6SendsThePageToThePrinterAndPutsTheGraphBack) {
  ShowAttenuationGraph();
  const std::string graph = BelowTheTitle(session.Screen());

  session.SendKeys({"F6"});
  ASSERT_TRUE(Shows(session, "Select Printer           - Esc to Exit")) << session.Screen();
  EXPECT_TRUE(Shows(session, "Press J for HP LaserJet or DeskJet")) << session.Screen();
  session.SendKeys({"Enter"});
  ASSERT_TRUE(Shows(session, "Press Enter when Printer Ready")) << session.Screen();
  EXPECT_TRUE(Shows(session, "Epson Generic NLQ type")) << session.Screen();
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitUntil([&] {
    const std::string bytes = ReadFile(printer);
    return !bytes.empty() && bytes.back() == '\f';
  })) << session.Screen();
  EXPECT_TRUE(session.WaitUntil([&] { return BelowTheTitle(session.Screen()) == graph; })) << session.Screen();
  EXPECT_GT(std::filesystem::file_size(printer), 10000u);

  // The batch command writes the same bytes for the same graph on the same printer.
  RunCapturing({"/bin/sh", "-c",
                "cd " + ShellQuote(dir.Path().string()) + " && " + ShellQuote(LCNET_BINARY) +
                    " --graph shunt --function A --start 1k --stop 10k --print batch.prn"});
  EXPECT_TRUE(ReadFile(dir.Path() / "batch.prn") == ReadFile(printer));

  // Esc at the selection prints nothing more, and the graph keys still work.
  const std::uintmax_t printed = std::filesystem::file_size(printer);
  session.SendKeys({"F6"});
  ASSERT_TRUE(Shows(session, "Select Printer")) << session.Screen();
  session.SendKeys({"Escape"});
  EXPECT_TRUE(session.WaitUntil([&] { return BelowTheTitle(session.Screen()) == graph; })) << session.Screen();
  session.SendKeys({"End"});
  EXPECT_TRUE(Shows(session, "Freq 9.9")) << session.Screen();
  EXPECT_EQ(std::filesystem::file_size(printer), printed);
  session.SendKeys({"Escape"});
  EXPECT_TRUE(session.WaitUntil([&] { return session.Row(25).rfind(CommandPrompt, 0) == 0; }))
      << session.Screen();
}

}  // namespace
}  // namespace lcnet::e2e
