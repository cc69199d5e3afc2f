/*
 * Checks the printed parts list at three levels: the words for one branch, the bytes of a whole
 * ladder, and the dialogue PrintParts holds with a printer that is off, stalls or fails. The
 * fixture supplies a scripted console and a printer port that records what it is sent; tests of a
 * troubled printer put their own port in its place before calling PrintParts. A script that runs
 * out while an answer is awaited throws ScriptEnd, which leaves the question on the screen to be
 * read.
 */
#include "screens/parts_printout.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/printer/test_printer_ports.h"
#include "ui/clock.h"
#include "ui/screen_state.h"
#include "ui/screen_test_fixture.h"
#include "ui/text_window.h"
#include "ui/window_layout.h"

namespace lcnet {
namespace {

// The question as it appears on the screen. PrintParts passes it without the closing " (Y/N)? ",
// which is added where the question is asked, so the two texts differ on purpose.
constexpr std::string_view NotReadyQuestion =
    "Printer Not Ready!, type Y when ready, N to abort (Y/N)? ";
constexpr CursorShape ShapeFoundAtStart = 0x0D0E;

// Binary mode keeps every CR, LF and form feed as stored. A file that cannot be opened gives an
// empty string and no error, so a caller should rule that out before trusting a comparison.
std::string ReadBytes(const std::string& name) {
  std::ifstream file(std::string(LCNET_SOURCE_DIR) + "/src/screens/testdata/" + name,
                     std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Fills the value slots from the first one on and leaves the others as constructed. There is no
// bounds check, so pass no more texts than a branch has slots; six is the most used here. Only the
// texts are set, since the printout reads nothing else from a slot.
Branch MakeBranch(ArmType arm, StructureCode code, std::vector<std::string> texts) {
  Branch branch;
  branch.arm = arm;
  branch.structure = code;
  for (std::size_t slot = 0; slot < texts.size(); ++slot) branch.values[slot].text = texts[slot];
  return branch;
}

class PartsPrintoutTest : public ScreenTest {
 protected:
  // The shape is set to the insert cursor after StartCursor has been changed, so a test that later
  // finds ShapeFoundAtStart knows that PrintParts set it. The window and the cursor position 2, 3
  // are what the tests expect back once the question is gone. PrintParts takes its date from the
  // clock code, hence the update.
  PartsPrintoutTest() {
    SetPrinterPort(&printer);
    StartCursor = ShapeFoundAtStart;
    SetCursorShape(InsertCursor);
    OpenWindow(WideArea);
    GotoXY(2, 3);
    UpdateClock();
  }
  // The port set last is either the member below or a local of the test body, and neither outlives
  // the test, so the pointer must not be left behind for the next one.
  ~PartsPrintoutTest() override { SetPrinterPort(nullptr); }

  // Series and shunt, lossless and lossy, simple and compound structures, a resistor, more
  // than nine lines and the entry line at the end.
  static void EnterMixedLadder() {
    Ladder& ladder = TheLadder;
    ladder.fileName = "filters/bandpass.lad";
    ladder.rin.text = "50";
    ladder.rout.text = "4.7k";
    ladder.qFreq.text = "10M";
    const ArmType ser = ArmType::Series, sh = ArmType::Shunt;
    const Branch lines[] = {
        MakeBranch(ser, 'A', {"100p"}),
        MakeBranch(sh, 'B', {"1.5u"}),
        MakeBranch(ser, 'C', {"22p", "500"}),
        MakeBranch(sh, 'D', {"2.2u", "150"}),
        MakeBranch(ser, 'E', {"680n", "47p"}),
        MakeBranch(sh, 'F', {"33p", "4.7u"}),
        MakeBranch(ser, 'H', {"33p", "4.7u", "80"}),
        MakeBranch(sh, 'K', {"1u", "90", "10n", "400", "2.2n"}),
        MakeBranch(ser, 'P', {"10p", "300", "1u", "120", "5p", "2u"}),
        MakeBranch(sh, 'S', {"220"}),
        MakeBranch(ser, 'M', {"1u", "90", "10n", "400", "3.3u", "4.7n"}),
    };
    int line = 0;
    for (const Branch& branch : lines) ladder.Line(++line) = branch;
    // The entry line counts as a line of the ladder: eleven branches and this one make count 12,
    // yet the printout ends with branch 11.
    ladder.Line(++line) = EmptyBranch;
    ladder.count = static_cast<std::uint8_t>(line);
  }

  MemoryPrinterPort printer;
};

TEST_F(PartsPrintoutTest, PrintsEveryByteOfTheMixedLadder) {
  EnterMixedLadder();
  PrintParts();
  const std::string expected = ReadBytes("printout_mixed.txt");
  // Stops here if the stored printout could not be read, as a missing file would otherwise show up
  // only as a puzzling difference in bytes.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(printer.Bytes(), expected);
  EXPECT_EQ(console.Shape(), ShapeFoundAtStart);
}

struct PartsCase {
  StructureCode code;
  const char* parts;
};

// Slot n holds the text "n0n", so each piece shows which slot it came from.
TEST(PartsText, SpellsOutEachStructureWithTheTextsOfItsSlots) {
  // The order of the pieces is not the order of the slots: 'E' names slot 2 before slot 1, and 'M'
  // ends with slot 6 before slot 5. The last two rows lie outside 'A' to 'S' and must give an
  // empty text, because such a code has no template to look up.
  const PartsCase cases[] = {
      {'A', "C= 101F"},
      {'B', "L= 101H"},
      {'C', "C= 101F  Q= 202"},
      {'D', "L= 101H  Q= 202"},
      {'E', "C= 202F  L= 101H (Parallel)"},
      {'F', "L= 202H  C= 101F (Series)"},
      {'G', "C= 303F  L= 101H  Q= 202 (Parallel)"},
      {'H', "L= 202H  Q= 303  C= 101F  (Series)"},
      {'I', "C= 303F  Q= 404  L= 101H  Q= 202 (Parallel)"},
      {'J', "L= 303H  Q= 404  C= 101F  Q= 202 (Series)"},
      {'K', "C= 303F  Q= 404  L= 101H  Q= 202 (Parallel) with series C=505F"},
      {'L', "C= 303F  Q= 404  L= 101H  Q= 202 (Parallel) with series L=505H"},
      {'M', "C= 303F  Q= 404  L= 101H  Q= 202 (Parallel) with series C=606F L=505H (parallel)"},
      {'N', "L= 303H  Q= 404  C= 101F  Q= 202 (Series) with parallel C=505F"},
      {'O', "L= 303H  Q= 404  C= 101F  Q= 202 (Series) with parallel L=505H"},
      {'P', "L= 303H  Q= 404  C= 101F  Q= 202 (Series) with parallel L=606HC=505F (Series)"},
      {'Q', "C= 303F  Q= 404  L= 101H  Q= 202 (Parallel) with series C=505F L=606H (series)"},
      {'R', "L= 303H  Q= 404  C= 101F  Q= 202 (Series) with parallel L=505HC=606F (parallel)"},
      {'S', "R= 101ohms"},
      {0, ""},
      {'T', ""},
  };
  for (const PartsCase& c : cases) {
    // All six slots are filled even for structures that use fewer, so a template that reached for
    // a wrong slot would show its text instead of nothing.
    const Branch branch =
        MakeBranch(ArmType::Series, c.code, {"101", "202", "303", "404", "505", "606"});
    EXPECT_EQ(PartsText(branch), c.parts) << "structure " << static_cast<int>(c.code);
  }
}

TEST(PartsListBytes, ALadderOfOneBranchPrintsOneLineBetweenTheRules) {
  Ladder ladder;
  ladder.fileName = "one.lad";
  ladder.rin.text = "1k";
  ladder.rout.text = "1k";
  ladder.qFreq.text = "1k";
  ladder.Line(1) = MakeBranch(ArmType::Shunt, 'S', {"4.7k"});
  ladder.count = 2;
  const std::string rule(75, '-');
  const std::string expected = "  #   Se/Sh    Parts\r\n" + rule + "\r\n" +
                               "  1    Shunt   R= 4.7kohms\r\n" + std::string(77, '-') +
                               "\r\n\r\f\r\n";
  const std::string bytes = PartsListBytes(ladder, "");
  // Guards the subtraction below: with fewer bytes than expected, the unsigned difference would
  // wrap round to a huge start position.
  ASSERT_GE(bytes.size(), expected.size());
  EXPECT_EQ(bytes.substr(bytes.size() - expected.size()), expected);
  // Four leading control bytes, the seven letters of "one.lad", 41 spaces and CR LF make 54 bytes.
  // The date passed is empty, so the line end follows the spaces at once.
  EXPECT_EQ(bytes.substr(0, 4 + 7 + 41 + 2), "\n\n\r\none.lad" + std::string(41, ' ') + "\r\n");
}

// A full ladder has no room for a further entry line, so its last line may be either a finished
// branch or still the empty one. Count is the same in both cases; only the structure of the last
// line decides whether it is printed.
TEST(PartsListBytes, AFullLadderPrintsItsLastLineUnlessItIsStillEmpty) {
  Ladder ladder;
  for (int line = 1; line <= MaxBranches; ++line) {
    // Each value repeats its line number, so a line found in the printout can be told from its
    // neighbours.
    ladder.Line(line) = MakeBranch(ArmType::Series, 'A', {std::to_string(line) + "n"});
  }
  ladder.count = MaxBranches;
  const std::string last = "  " + std::to_string(MaxBranches) + "    Series  C= " +
                           std::to_string(MaxBranches) + "nF\r\n" + std::string(77, '-');
  EXPECT_NE(PartsListBytes(ladder, "").find(last), std::string::npos);

  ladder.Line(MaxBranches) = EmptyBranch;
  const std::string bytes = PartsListBytes(ladder, "");
  // The closing rule is part of the text searched for, which proves that nothing was printed
  // between the last branch and the rule.
  const std::string lineBefore = "  " + std::to_string(MaxBranches - 1) + "    Series  C= " +
                                 std::to_string(MaxBranches - 1) + "nF\r\n" +
                                 std::string(77, '-');
  EXPECT_NE(bytes.find(lineBefore), std::string::npos);
  EXPECT_EQ(bytes.find("  " + std::to_string(MaxBranches) + "    "), std::string::npos);
}

TEST_F(PartsPrintoutTest, AnOfflinePrinterIsAskedAboutInTheCurrentWindow) {
  OfflinePrinterPort offline;
  SetPrinterPort(&offline);
  EnterMixedLadder();
  EXPECT_THROW(PrintParts(), ScriptEnd);
  // Column 10, row 5 of the list area.
  EXPECT_EQ(console.TextAt(11, 9, static_cast<int>(NotReadyQuestion.size())), NotReadyQuestion);
  // The list area begins at screen column 2, row 5, so its column 10, row 5 is screen column 11,
  // row 9. The question has its own place there, whatever the cursor position was.
  EXPECT_EQ(console.AttrAt(11, 9), 0x4F);
  EXPECT_EQ(console.Shape(), ShapeFoundAtStart);
}

TEST_F(PartsPrintoutTest, TheQuestionRepeatsUntilNAndThenNothingIsPrinted) {
  EnterMixedLadder();
  printer.SetReady(false);
  const ScreenImage before = console.Cells();
  // Both cases of Y lead to the same question again while the printer is not ready, and a small n
  // is enough to give up.
  console.Type("yYn");
  PrintParts();
  EXPECT_TRUE(console.ScriptUsedUp());
  EXPECT_TRUE(printer.Bytes().empty());
  // The question must leave no trace: cells, window and cursor are as before. The cursor shape is
  // the exception, as PrintParts sets it before it looks at the printer.
  EXPECT_TRUE(console.Cells() == before);
  EXPECT_EQ(CurrentWindow, WideArea);
  EXPECT_EQ(WhereX(), 2);
  EXPECT_EQ(WhereY(), 3);
  EXPECT_EQ(console.Shape(), ShapeFoundAtStart);
}

TEST_F(PartsPrintoutTest, OtherAnswersAreIgnoredAndYStillAsksWhileThePrinterIsOff) {
  OfflinePrinterPort offline;
  SetPrinterPort(&offline);
  // If Esc were taken for N here, PrintParts would return and nothing would be thrown. Esc has a
  // meaning only later, once printing has begun.
  console.Type("x").Type(Key::Esc).Type("Y");
  EXPECT_THROW(PrintParts(), ScriptEnd);  // waiting for the third answer
  EXPECT_TRUE(console.ScriptUsedUp());
  EXPECT_EQ(console.TextAt(11, 9, static_cast<int>(NotReadyQuestion.size())), NotReadyQuestion);
}

TEST_F(PartsPrintoutTest, PrintsOnceThePrinterIsSwitchedOnAndYIsAnswered) {
  PrinterSwitchedOnLater lateStarter(2);
  SetPrinterPort(&lateStarter);
  EnterMixedLadder();
  // Two answers are needed: the first Y still finds the printer off and brings the question back,
  // the second lets the printout start. ScriptUsedUp confirms that both were read.
  console.Type("YY");
  PrintParts();
  EXPECT_TRUE(console.ScriptUsedUp());
  EXPECT_EQ(lateStarter.Bytes(), ReadBytes("printout_mixed.txt"));
}

TEST_F(PartsPrintoutTest, APrinterThatStopsTakingThePrintoutIsGivenUpWithEscAndN) {
  // This port passes the first readiness check and then takes nothing, so the wait happens inside
  // the printing and no question appears until Esc is pressed.
  PrinterGoingBusy stalled(0, -1);
  SetPrinterPort(&stalled);
  EnterMixedLadder();
  const ScreenImage before = console.Cells();
  // Another key beeps; Esc asks, Y waits on, Esc asks again and N gives up.
  console.Type("x").Type(Key::Esc).Type("Y").Type(Key::Esc).Type("n");
  PrintParts();
  EXPECT_TRUE(console.ScriptUsedUp());
  EXPECT_EQ(console.Beeps(), 1);
  // Answering Y means waiting on, not forcing the data out: no byte may be sent while the port
  // reports busy.
  EXPECT_FALSE(stalled.WrittenWhileBusy());
  EXPECT_TRUE(stalled.Bytes().empty());
  EXPECT_TRUE(console.Cells() == before);
  EXPECT_EQ(console.Shape(), ShapeFoundAtStart);
}

// A printer file on a full disk (/dev/full) opens but takes nothing: the printout asks the
// not-ready question, N gives up; room made, Y sends the whole printout again.
TEST_F(PartsPrintoutTest, AFailedWriteAsksTheNotReadyQuestion) {
  PrinterFailingWrites full(-1);
  SetPrinterPort(&full);
  EnterMixedLadder();
  console.Type("y");
  EXPECT_THROW(PrintParts(), ScriptEnd);
  EXPECT_EQ(console.TextAt(11, 9, static_cast<int>(NotReadyQuestion.size())), NotReadyQuestion);
  console.Type("yn");
  PrintParts();
  EXPECT_TRUE(console.ScriptUsedUp());
  // Each call tries once, and each Y tries again. The first call fails twice before its script
  // runs out, the second twice before the n, which makes four.
  EXPECT_EQ(full.FailedWrites(), 4);
  EXPECT_TRUE(full.Bytes().empty());

  // This port fails once, so a single y is enough. The bytes must match the stored printout
  // exactly, with no piece of the failed attempt in front.
  PrinterFailingWrites emptied(1);
  SetPrinterPort(&emptied);
  console.Type("y");
  PrintParts();
  EXPECT_TRUE(console.ScriptUsedUp());
  EXPECT_EQ(emptied.Bytes(), ReadBytes("printout_mixed.txt"));
}

TEST_F(PartsPrintoutTest, APrinterThatComesBackGetsTheWholePrintout) {
  PrinterGoingBusy slow(0, 3);
  SetPrinterPort(&slow);
  EnterMixedLadder();
  // No keys are scripted, so any question would end in ScriptEnd. The test passes only if
  // PrintParts waits out the busy spell by itself and then sends everything once.
  PrintParts();
  EXPECT_FALSE(slow.WrittenWhileBusy());
  EXPECT_EQ(slow.Bytes(), ReadBytes("printout_mixed.txt"));
}

}  // namespace
}  // namespace lcnet
