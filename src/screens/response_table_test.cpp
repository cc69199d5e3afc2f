/*
 * Drives the response table with scripted keys and checks what it leaves on the screen, in the
 * printer port and in the global settings. A test gives RunTable a string that answers the
 * dialogue from its first question, and the result tells whether the table closed or still waited
 * for a key. While it waits, the table is still on the screen and can be read; once closed, the
 * screen drawn before must be back. The ladder, its section table and the printer port are
 * globals, so the fixture sets them first and a test that needs others replaces them before
 * RunTable.
 */
#include "screens/response_table.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/test_case_names.h"
#include "model/analysis_test_support.h"
#include "model/eng_number.h"
#include "model/ladder_analysis.h"
#include "model/ladder.h"
#include "platform/printer/test_printer_ports.h"
#include "ui/clock.h"
#include "ui/frequency_unit.h"
#include "ui/screen_state.h"
#include "ui/screen_test_fixture.h"
#include "ui/text_window.h"
#include "ui/window_layout.h"

namespace lcnet {
namespace {

using testing_support::MakeLadder;

// Differs from the four attributes below, so a cell the table wrote and did not give back shows up
// by its colour too.
constexpr std::uint8_t UnderneathAttribute = 0x1E;
constexpr std::uint8_t ListAttribute = 0x0B;     // colour 5
constexpr std::uint8_t EntryAttribute = 0x0E;    // colour 3
constexpr std::uint8_t ErrorAttribute = 0x4F;    // colour 0
constexpr std::uint8_t PagingAttribute = 0x8E;   // colour 6
constexpr std::string_view Esc = "\x1b";

std::string Testdata(const std::string& name) {
  return std::string(LCNET_SOURCE_DIR) + "/src/screens/testdata/" + name;
}

// A screen of dots with the clock drawn, the parts list area open and the cursor in replace
// shape inside it: what the table must leave exactly as it found it.
class ResponseTableTest : public ScreenTest {
 protected:
  ResponseTableTest() {
    SetPrinterPort(&printer);
    // Kept as the image the exit tests compare with once the table has closed.
    underneath = DrawScreenUnderneath(UnderneathAttribute);
    // A series 50 ohm resistor between 50 ohm terminations: every row alike but its frequency.
    UseLadder(MakeLadder(50, 50, 1e6L, {{ArmType::Series, 'S', {50}}}));
  }
  ~ResponseTableTest() override {
    // The port is held by pointer and must be dropped before the printer member goes. This also
    // covers tests that set a local port, which is already out of scope when the destructor runs.
    SetPrinterPort(nullptr);
  }

  // The table reads TheSectionTable and does not build it, so the sections must be rebuilt with
  // each change of ladder. The file name is set after the assignment, which would overwrite it;
  // the printed header shows it.
  static void UseLadder(const Ladder& ladder) {
    TheLadder = ladder;
    TheLadder.fileName = "filters/lowpass.lad";
    BuildSections(TheLadder, TheSectionTable);
  }

  // True when the table ended; false when it was still waiting for a key at the end of the
  // script.
  bool RunTable(std::string_view keys) {
    // In the scripts, rvn means radians, VSWR and no printing; h takes hertz, i immittance (then i
    // or a for impedance or admittance) and y prints. A count ends with \r, a frequency with a
    // blank, \r or a prefix letter.
    console.Type(keys);
    try {
      ShowResponseTable();
      return true;
    } catch (const ScriptEnd&) {
      // The exception leaves ShowResponseTable before its RestoreScreenState, which is why the
      // table can still be read from the console afterwards.
      return false;
    }
  }

  // The six texts of a list line as placed on the screen, cut at their starts.
  std::vector<std::string> RowTexts(int line) const {
    // The first list line is screen row 5, just below the rule on row 4, and list column 1 is
    // screen column 2.
    const int row = 4 + line;
    const auto field = [&](int column, int width) {
      std::string text = console.TextAt(1 + column, row, width);
      // For an all-blank field find_last_not_of gives npos, and npos + 1 wraps to 0, so the text
      // comes out empty. An unwritten line is therefore six empty strings.
      return text.substr(0, text.find_last_not_of(' ') + 1);
    };
    // Each width reaches to the start of the next column (4 + 12 = 16, 16 + 12 = 28 and so on), so
    // stray characters between two columns are caught as well.
    return {field(4, 12), field(16, 12), field(28, 14), field(42, 14), field(56, 13),
            field(69, 8)};
  }

  MemoryPrinterPort printer;
  ScreenImage underneath{};
};

// Worked from the fixture's resistor: the load voltage falls from 1/2 to 1/3 of the source, a
// ratio of 1.5 or 3.5218 dB. The input is 100 ohms against 50, so the reflection is 1/3, giving
// 9.5424 dB return loss and a VSWR of 2. Phase and delay are 0 in a purely resistive network.
std::vector<std::string> ResistorRow(std::string frequency) {
  return {std::move(frequency), "3.5218", "0", "0", "9.5424", "2"};
}

TEST_F(ResponseTableTest, FirstPageHoldsSixteenRowsAndThenAsksForSpace) {
  // Fifth-order Butterworth with its 3 dB point at 1000 rad/s.
  UseLadder(testing_support::Butterworth5(50, 1000));
  // Sixteen rows with a blank line after every five fill 19 lines, so the table stops before row
  // 17. No blank follows 2k, as the k already ends the entry.
  EXPECT_FALSE(RunTable("rvn20\r100 2k"));
  EXPECT_EQ(console.ScreenDifference(Testdata("table_first_page.txt")), "");
  EXPECT_EQ(console.TextAt(2, 1, 24), "Press Space Bar for more");
  EXPECT_EQ(console.AttrAt(2, 1), PagingAttribute);
  EXPECT_EQ(console.AttrAt(5, 5), ListAttribute);
  EXPECT_EQ(console.AttrAt(3, 3), ListAttribute);
  EXPECT_EQ(console.Beeps(), 0);
}

TEST_F(ResponseTableTest, LaterRowsScrollOntoTheLastLineWithABlankLineBeforeEachGroup) {
  // Rows 17 to 22 each wait for a Space, hence six of them after the blank that ends the stop
  // frequency.
  EXPECT_FALSE(RunTable("rvn22\r1 22 " + std::string(6, ' ')));
  // Row 16 (line 19 of the first page) has moved up by the six rows since and one more line
  // for the blank before row 21.
  EXPECT_EQ(RowTexts(12), ResistorRow("16"));
  EXPECT_EQ(RowTexts(13), ResistorRow("17"));
  EXPECT_EQ(RowTexts(15), ResistorRow("19"));
  EXPECT_EQ(RowTexts(16), ResistorRow("20"));
  EXPECT_EQ(console.TextAt(2, 21, 77), std::string(77, ' '));
  EXPECT_EQ(RowTexts(18), ResistorRow("21"));
  EXPECT_EQ(RowTexts(19), ResistorRow("22"));
  // The range is done: the next one is asked for.
  EXPECT_EQ(console.TextAt(1, 1, 24), " Input number of freqs  ");
}

TEST_F(ResponseTableTest, EscAtThePagingMessageEndsTheTable) {
  EXPECT_TRUE(RunTable("rvn20\r1 20 " + std::string(Esc)));
  ExpectScreenUnderneathBack(underneath);
}

TEST_F(ResponseTableTest, RangesOfOneUseGoOnFromTheLineReached) {
  EXPECT_FALSE(RunTable("rvn5\r1 5 1\r7k"));
  EXPECT_EQ(RowTexts(5), ResistorRow("5"));
  EXPECT_EQ(console.TextAt(2, 10, 77), std::string(77, ' '));
  EXPECT_EQ(RowTexts(7), ResistorRow("7k"));
}

struct ExitCase {
  const char* name;
  const char* keys;
};

class ResponseTableExit : public ResponseTableTest,
                          public ::testing::WithParamInterface<ExitCase> {};

// Esc at a dialogue question skips the table loop, while Esc, a zero count or a negative frequency
// later on ends it. Both ways must reach the same restore of the screen.
TEST_P(ResponseTableExit, ScreenBeforeTheTableComesBackWhole) {
  EXPECT_TRUE(RunTable(GetParam().keys));
  ExpectScreenUnderneathBack(underneath);
  EXPECT_EQ(console.Beeps(), 0);
}

// Esc at the count discards digits already typed, so hvn1 and Esc counts as 0 and not 1. Esc at a
// frequency returns "-1" whatever was typed, and the negative value ends the loop.
INSTANTIATE_TEST_SUITE_P(
    Exits, ResponseTableExit,
    ::testing::Values(ExitCase{"EscAtTheUnitQuestion", "\x1b"},
                      ExitCase{"EscAtTheColumnQuestion", "h\x1b"},
                      ExitCase{"EscAtTheImmittanceQuestion", "ri\x1b"},
                      ExitCase{"EscAtThePrintQuestion", "rv\x1b"},
                      ExitCase{"EscAtTheFrequencyCount", "hvn1\x1b"},
                      ExitCase{"CountOfZero", "rvn0\r"},
                      ExitCase{"EscAtTheOnlyFrequency", "rvn1\r12\x1b"},
                      ExitCase{"EscAtTheStartFrequency", "rvn3\r\x1b"},
                      ExitCase{"EscAtTheStopFrequency", "rvn3\r1k\x1b"},
                      ExitCase{"EscAfterTwoRanges", "hian2\r1k2k1\r5k\x1b"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResponseTableTest, SettingsStayForTheNextUseAndRadiansAreSetAtEveryEntry) {
  // Set to false first, so that the true found after Esc at the first question can come only from
  // the entry of the table.
  UseRadians = false;
  EXPECT_TRUE(RunTable(Esc));
  EXPECT_TRUE(UseRadians);

  EXPECT_TRUE(RunTable("hian\x1b"));
  EXPECT_FALSE(UseRadians);
  EXPECT_TRUE(ShowImmittance);
  EXPECT_FALSE(ShowImpedance);

  // Esc at the print question cancels the table, yet the answers given before it stay, as each is
  // stored when its key is read.
  EXPECT_TRUE(RunTable("rii\x1b"));
  EXPECT_TRUE(UseRadians);
  EXPECT_TRUE(ShowImpedance);

  // Return loss and VSWR leave the impedance choice as it was.
  EXPECT_TRUE(RunTable("rv\x1b"));
  EXPECT_FALSE(ShowImmittance);
  EXPECT_TRUE(ShowImpedance);
}

struct HeadingCase {
  const char* keys;
  const char* heading;
};

class ResponseTableHeading : public ResponseTableTest,
                             public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(ResponseTableHeading, NamesTheUnitsAndTheChosenColumns) {
  EXPECT_FALSE(RunTable(GetParam().keys));
  // The immittance heading is written over the last two column titles from column 57. Both texts
  // are 18 characters long, so nothing of the return loss heading is left beside it.
  EXPECT_EQ(console.TextAt(2, 3, 73), GetParam().heading);
  EXPECT_EQ(console.TextAt(1, 4, 80),
            "\xC7" + std::string(78, '\xC4') + "\xB6");
}

INSTANTIATE_TEST_SUITE_P(
    Headings, ResponseTableHeading,
    ::testing::Values(
        HeadingCase{"rvn", "  FREQ(Rad/s)  ATTEN(dB)   PHASE(Rad)    DELAY(Sec)    RET LOSS(dB)  VSWR"},
        HeadingCase{"hvn", "  FREQ(Hz)     ATTEN(dB)   PHASE(Deg)    DELAY(Sec)    RET LOSS(dB)  VSWR"},
        HeadingCase{"rian", "  FREQ(Rad/s)  ATTEN(dB)   PHASE(Rad)    DELAY(Sec)    Real   ADM    Imag"},
        HeadingCase{"hiin", "  FREQ(Hz)     ATTEN(dB)   PHASE(Deg)    DELAY(Sec)    Real   IMP    Imag"}),
    [](const auto& info) { return testing_support::TypedName(info.param.keys); });

struct FrequencyEntryCase {
  const char* name;
  const char* typed;      // after "Frequency "
  const char* frequency;  // the row's first column
  int beeps;
};

class FrequencyEntry : public ResponseTableTest,
                       public ::testing::WithParamInterface<FrequencyEntryCase> {};

TEST_P(FrequencyEntry, DigitsOnePointAndAPrefixLetterOrBlankMakeTheFrequency) {
  const FrequencyEntryCase& c = GetParam();
  EXPECT_FALSE(RunTable(std::string("rvn1\r") + c.typed));
  EXPECT_EQ(RowTexts(1)[0], c.frequency);
  // A key outside the accepted set beeps, whereas a character dropped because the text is full
  // does not; the beep count tells the two apart.
  EXPECT_EQ(console.Beeps(), c.beeps);
}

// In 2x-e3 the x, the minus and the e are refused, leaving 23 and three beeps. In 12345678k the
// text is full after 1234567, so neither the 8 nor the k is stored and the row shows 1.2346M.
// Blank, Enter and Backspace on an empty text are accepted keys without effect, hence no beep.
INSTANTIATE_TEST_SUITE_P(
    Entries, FrequencyEntry,
    ::testing::Values(
        FrequencyEntryCase{"TypedMMeansMega", "1m", "1M", 0},
        FrequencyEntryCase{"LowerCaseKIsKilo", "2k", "2k", 0},
        FrequencyEntryCase{"UpperCaseKIsKilo", "3K", "3k", 0},
        FrequencyEntryCase{"GIsGiga", "4g", "4G", 0},
        FrequencyEntryCase{"EnterCountsAsABlank", "33\r", "33", 0},
        FrequencyEntryCase{"PointFirstGetsAZero", ".5 ", "0.500", 0},
        FrequencyEntryCase{"SecondPointRefused", "1..5G", "1.5G", 1},
        FrequencyEntryCase{"OtherKeysRefused", "2x-e3 ", "23", 3},
        FrequencyEntryCase{"EighthCharacterLost", "12345678k", "1.2346M", 0},
        FrequencyEntryCase{"BackspaceRemovesTheLast", "9\b3 ", "3", 0},
        FrequencyEntryCase{"BlankOnEmptyTextIgnored", " \r\b4 ", "4", 0},
        FrequencyEntryCase{"ZeroIsAlmostZero", "0 ", "0", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResponseTableTest, FrequencyCountTakesAtMostTwoDigits) {
  // Enter with no digits is ignored, and the 3 is dropped without a beep because two digits are
  // already there.
  EXPECT_FALSE(RunTable("rvn\r123"));
  EXPECT_EQ(console.TextAt(1, 1, 27), " Input number of freqs 12  ");
  // The question takes columns 2 to 23, the digits 24 and 25, so the cursor stands at 26.
  EXPECT_EQ(console.CursorColumn(), 26);
  EXPECT_EQ(console.Beeps(), 0);
}

TEST_F(ResponseTableTest, FrequencyEntryStandsInItsColourWithTheCursorBehindIt) {
  EXPECT_FALSE(RunTable("rvn1\r.5"));
  EXPECT_EQ(console.TextAt(1, 1, 16), " Frequency 0.5  ");
  EXPECT_EQ(console.AttrAt(12, 1), EntryAttribute);
  // Column 16 is the second of the two blanks written after the text to wipe deleted characters;
  // they carry the entry colour too.
  EXPECT_EQ(console.AttrAt(16, 1), EntryAttribute);
  EXPECT_EQ(console.CursorColumn(), 15);
  EXPECT_EQ(console.CursorRow(), 1);
  EXPECT_EQ(console.Shape(), InsertCursor);
}

struct QuestionCase {
  const char* keys;
  const char* titleLine;
};

class RangeQuestions : public ResponseTableTest,
                       public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(RangeQuestions, OneFrequencyOrAStartAndAStop) {
  EXPECT_FALSE(RunTable(GetParam().keys));
  const std::string expected = GetParam().titleLine;
  EXPECT_EQ(console.TextAt(1, 1, static_cast<int>(expected.size())), expected);
}

// The count goes by value, so 01 asks for one frequency, and 12 rubbed out and replaced by 3 asks
// for a start and a stop. The blanks after the frequency questions come from the empty entry being
// drawn before the first key.
INSTANTIATE_TEST_SUITE_P(Questions, RangeQuestions,
                         ::testing::Values(QuestionCase{"", "Use (R)adians or (H)ertz?"},
                                           QuestionCase{"r", "Include (V)SWR or (I)mmittance?"},
                                           QuestionCase{"ri", "Include (I)mpedance or (A)dmittance?"},
                                           QuestionCase{"rv", "Print Results ? -  (Y) / (N) "},
                                           QuestionCase{"rvn01\r", " Frequency   "},
                                           QuestionCase{"rvn12\b\b3\r", " Start Frequency   "},
                                           QuestionCase{"rvn3\r1k", " Stop Frequency    "}),
                         [](const auto& info) { return testing_support::TypedName(info.param.keys); });

struct PromptCase {
  const char* keys;
  const char* prompt;
};

class ResponseTablePrompt : public ResponseTableTest,
                            public ::testing::WithParamInterface<PromptCase> {};

TEST_P(ResponseTablePrompt, HintsOnTheLastRow) {
  EXPECT_FALSE(RunTable(GetParam().keys));
  const std::string prompt = GetParam().prompt;
  // Compares all 80 columns, so the rest of a longer hint shown earlier would fail the test.
  EXPECT_EQ(console.TextAt(1, 25, 80), prompt + std::string(80 - prompt.size(), ' '));
}

// The count question sets its own hint only when immittance is shown; after rvn the hint of the
// dialogue therefore remains.
INSTANTIATE_TEST_SUITE_P(
    Prompts, ResponseTablePrompt,
    ::testing::Values(
        PromptCase{"", " ESC to exit  "},
        PromptCase{"rvn", " ESC to exit  "},
        PromptCase{"rian", "                 Esc  - exit "},
        PromptCase{"rvn2\r", "                                       Esc to exit  "},
        PromptCase{"hvn2\r",
                   " Enter Freq using k, M, G, etc, do not use exponents - Esc to exit"}),
    [](const auto& info) { return testing_support::TypedName(info.param.keys); });

TEST_F(ResponseTableTest, NetworkBlockedAtDcShowsTheBlockedRowAtAFrequencyEnteredAsZero) {
  UseLadder(MakeLadder(50, 50, 1e6L, {{ArmType::Series, 'A', {1e-9L}}}));
  EXPECT_FALSE(RunTable("hvn1\r0 "));
  // Nothing passes, so attenuation is infinite and the reflection is total: 0 dB return loss and
  // an infinite VSWR.
  EXPECT_EQ(RowTexts(1), (std::vector<std::string>{"0", "Inf", "0", "0", "0", "Inf"}));
}

TEST_F(ResponseTableTest, PrintsTheHeaderAndEveryRowWithTheDateOfTheClock) {
  EXPECT_FALSE(RunTable("hiiy6\r1k6k"));
  EXPECT_TRUE(PrintTable);
  const std::string rule(74, '-');
  std::string expected = "\n\n\r\n   filters/lowpass.lad" + std::string(38, ' ') +
                         "MAR 5, 2024\r\n   " + rule +
                         "\r\n\n\r\n"
                         "  FREQ(Hz)     ATTEN(dB)   PHASE(Deg)    DELAY(Sec)    Real   IMP   Imag\r\n"
                         "  " + rule + "\r\n";
  for (int k = 1; k <= 6; ++k) {
    // The printout is grouped in fives like the screen, so an extra line feed comes before row 6.
    if (k == 6) expected += "\n";
    // The impedance is 50 ohms in series with the 50 ohm load, so 100 real and 0 imaginary at any
    // frequency.
    expected += "  " + std::to_string(k) + "k" + std::string(11, ' ') + "3.5218" +
                std::string(6, ' ') + "0" + std::string(13, ' ') + "0" + std::string(13, ' ') +
                "100" + std::string(11, ' ') + "0\r\n";
  }
  EXPECT_EQ(printer.Bytes(), expected);
  // The screen shows the same rows.
  EXPECT_EQ(RowTexts(7), (std::vector<std::string>{"6k", "3.5218", "0", "0", "100", "0"}));
}

TEST_F(ResponseTableTest, NoPrintingUnlessAskedFor) {
  EXPECT_FALSE(RunTable("rvn2\r1 2 "));
  EXPECT_FALSE(PrintTable);
  EXPECT_EQ(printer.Bytes(), "");
}

TEST_F(ResponseTableTest, PrinterNotReadyIsAskedAboutUntilTheUserGivesUp) {
  OfflinePrinterPort offline;
  SetPrinterPort(&offline);
  EXPECT_FALSE(RunTable("rvyr"));
  // The whole line: nothing of "Print Results ?" stands beside it.
  EXPECT_EQ(console.TextAt(1, 1, 50), " Printer Error, (A)bort or (R)etry" + std::string(16, ' '));
  EXPECT_EQ(console.AttrAt(2, 1), ErrorAttribute);
  EXPECT_EQ(console.Beeps(), 0);
  // Abort: the table runs on the screen only.
  EXPECT_FALSE(RunTable("rvyxa1\r5 "));
  EXPECT_EQ(console.Beeps(), 1);
  EXPECT_FALSE(PrintTable);
  EXPECT_EQ(RowTexts(1), ResistorRow("5"));
  // Esc gives up as well.
  EXPECT_FALSE(RunTable("rvy\x1b" "1\r5 "));
  EXPECT_FALSE(PrintTable);
  EXPECT_EQ(RowTexts(1), ResistorRow("5"));
}

TEST_F(ResponseTableTest, RetryPrintsOnceThePrinterIsReady) {
  PrinterSwitchedOnLater later(2);
  SetPrinterPort(&later);
  // The two r keys answer two printer questions; the third try finds the printer ready.
  EXPECT_FALSE(RunTable("rvyrr1\r5 "));
  EXPECT_TRUE(PrintTable);
  const std::string bytes = later.Bytes();
  // rfind with position 0 can match only at the start, so this checks that the output begins with
  // the header.
  EXPECT_EQ(bytes.rfind("\n\n\r\n   filters/lowpass.lad", 0), 0u);
  EXPECT_NE(bytes.find("  FREQ(R/s)    ATTEN(dB)"), std::string::npos);
  // The last 17 bytes are the end of the row: 6 for the return loss, 8 blanks, the 2 and the line
  // end.
  EXPECT_EQ(bytes.substr(bytes.size() - 17), "9.5424" + std::string(8, ' ') + "2\r\n");
}

TEST_F(ResponseTableTest, APrinterThatStopsTakingRowsIsGivenUpAndTheTableGoesOnScreenOnly) {
  // The header and two rows are taken, then nothing.
  PrinterGoingBusy stalled(3, -1);
  SetPrinterPort(&stalled);
  // Esc breaks off the wait for the busy printer and brings up the question, where the script
  // ends. Row 3 is already visible because a row is drawn before it is printed; row 4 is not
  // reached.
  EXPECT_FALSE(RunTable("rvy5\r1 5 \x1b"));
  EXPECT_EQ(console.TextAt(2, 1, 33), "Printer Error, (A)bort or (R)etry");
  EXPECT_EQ(console.AttrAt(2, 1), ErrorAttribute);
  EXPECT_EQ(RowTexts(3), ResistorRow("3"));
  EXPECT_EQ(RowTexts(4), std::vector<std::string>(6));
  // Retry waits on; Esc asks again and Abort gives the printer up.
  PrinterGoingBusy again(3, -1);
  SetPrinterPort(&again);
  EXPECT_FALSE(RunTable("rvy5\r1 5 \x1br\x1b" "a"));
  EXPECT_TRUE(console.ScriptUsedUp());
  EXPECT_FALSE(again.WrittenWhileBusy());
  EXPECT_FALSE(PrintTable);
  const std::string bytes = again.Bytes();
  EXPECT_EQ(bytes.substr(bytes.size() - 17), "9.5424" + std::string(8, ' ') + "2\r\n");
  // All rows end alike, so the last bytes alone cannot tell which row was printed last; this shows
  // that row 3 was not sent.
  EXPECT_EQ(bytes.find("  3 "), std::string::npos);
  EXPECT_EQ(RowTexts(5), ResistorRow("5"));
  EXPECT_EQ(console.TextAt(1, 1, 24), " Input number of freqs  ");
}

// A printer file on a full disk opens but takes nothing: the header's failed write asks the
// printer question, Abort runs the table on the screen only; room made, Retry prints it all.
TEST_F(ResponseTableTest, AFailedWriteAsksThePrinterQuestion) {
  PrinterFailingWrites full(-1);
  SetPrinterPort(&full);
  EXPECT_FALSE(RunTable("rvy"));
  EXPECT_EQ(console.TextAt(1, 1, 50), " Printer Error, (A)bort or (R)etry" + std::string(16, ' '));
  EXPECT_FALSE(RunTable("rvyra1\r5 "));
  // One failure from the first run, then two from the second: the header and its retry, before a
  // gives up.
  EXPECT_EQ(full.FailedWrites(), 3);
  EXPECT_FALSE(PrintTable);
  EXPECT_EQ(RowTexts(1), ResistorRow("5"));

  // The header goes, the first row fails once and is sent again.
  PrinterFailingWrites emptied(0);
  SetPrinterPort(&emptied);
  EXPECT_FALSE(RunTable("rvy1\r5 "));
  EXPECT_TRUE(PrintTable);
  PrinterFailingWrites once(1);
  SetPrinterPort(&once);
  // The r comes straight after y and before the count, so it answers the question raised by the
  // header's write.
  EXPECT_FALSE(RunTable("rvyr1\r5 "));
  EXPECT_TRUE(PrintTable);
  EXPECT_EQ(once.FailedWrites(), 1);
  // Equal to the output of the port that did not fail, so the retry neither lost nor doubled
  // anything.
  EXPECT_EQ(once.Bytes(), emptied.Bytes());
}

TEST_F(ResponseTableTest, PrintingIsClearedByTheNextDialogue) {
  EXPECT_FALSE(RunTable("rvy1\r5 "));
  EXPECT_TRUE(PrintTable);
  // Two uses in one test: the flag left on by the first must be off after the second, which
  // answers n.
  EXPECT_FALSE(RunTable("rvn1\r5 "));
  EXPECT_FALSE(PrintTable);
}

}  // namespace
}  // namespace lcnet
