/*
 * Checks how the parts list is drawn on a test console: frame and heading, the grouping of lines
 * by five, scrolling, and the insert mode display. A test fills the global TheLadder, mostly
 * through SetLine or CapacitorLadder, then calls DrawPartsFrame before ShowLadder or ShowLine and
 * reads back characters and attributes. TopLine, CurrentWindow and InsertMode are shared with the
 * drawing code, so several tests set them on purpose to see whether a call resets or keeps them.
 */
#include "screens/parts_display.h"
#include "core/fixed_text.h"

#include <initializer_list>
#include <string>

#include "model/eng_number.h"
#include "model/ladder.h"
#include "ui/screen_state.h"
#include "ui/screen_test_fixture.h"
#include "ui/text_window.h"

namespace lcnet {
namespace {

constexpr std::uint8_t FrameAttribute = 0x0E;    // colour 3
constexpr std::uint8_t HeadingAttribute = 0x0B;  // colour 5
constexpr std::uint8_t NormalAttribute = 0x07;   // colour 7
const std::string Rule = "\xB3";

// Sets the typed text and the number parsed from it together, so that the two cannot disagree in a
// test.
void SetValue(ComponentValue& value, const std::string& text) {
  value.text = text;
  value.value = ParseEngValue(text);
}

// Fills the value slots from 0 in the order of the texts, so there must be no more texts than
// slots; slots beyond the last text keep what they held. TheLadder.count is not touched, so the
// caller sets it afterwards.
void SetLine(int line, ArmType arm, StructureCode code, std::initializer_list<std::string> texts) {
  Branch& branch = TheLadder.Line(line);
  branch.arm = arm;
  branch.structure = code;
  int slot = 0;
  for (const std::string& text : texts) SetValue(branch.values[slot++], text);
}

// Lines 1..lines of capacitors "1n".."<lines>n", then the entry line.
void CapacitorLadder(int lines) {
  for (int line = 1; line <= lines; ++line) {
    SetLine(line, ArmType::Shunt, 'A', {std::to_string(line) + "n"});
  }
  // The count includes the entry line: CapacitorLadder(20) gives a count of 21.
  TheLadder.count = static_cast<std::uint8_t>(lines + 1);
}

class PartsDisplayTest : public ScreenTest {
 protected:
  // Screen row of a list row.
  static int ScreenRow(int listRow) { return WideArea.top + listRow - 1; }
  // The list-area text of a list row (screen columns 2..79).
  std::string ListText(int listRow) const { return console.TextAt(2, ScreenRow(listRow), 78); }
  // True when the list row starts with capacitor line `line` of CapacitorLadder.
  bool ShowsCapacitorLine(int listRow, int line) const {
    const std::string start = IntToText(static_cast<std::int16_t>(line), 2) + " " + Rule + "Sh " +
                              Rule + " A " + Rule + "C=" + std::to_string(line) + "nF ";
    return ListText(listRow).substr(0, start.size()) == start;
  }
};

TEST_F(PartsDisplayTest, FrameAndSmallLadderMatchTheScreenLayout) {
  SetValue(TheLadder.rin, "50");
  SetValue(TheLadder.rout, "75");
  SetValue(TheLadder.qFreq, "10M");
  SetLine(1, ArmType::Shunt, 'A', {"1.5n"});
  SetLine(2, ArmType::Series, 'D', {"2.2u", "100"});
  SetLine(3, ArmType::Shunt, 'M', {"1u", "80", "2.5n", "500", "470n", "3.3n"});
  SetLine(4, ArmType::Series, 'S', {"4.7k"});
  // Four branches and the entry line.
  TheLadder.count = 5;

  DrawPartsFrame();
  ShowLadder();

  EXPECT_EQ(console.ScreenDifference(LCNET_SOURCE_DIR "/src/screens/testdata/parts_small.txt"), "");
  EXPECT_EQ(CurrentWindow, WideArea);
  struct Cell {
    int column, row;
    std::uint8_t attribute;
  };
  // Colours are checked at chosen cells. List row 1 is screen row 5, so row 7 here is the third
  // branch and row 23 is list row 19, the lowest one.
  for (const Cell& cell : {Cell{1, 2, FrameAttribute}, Cell{5, 3, FrameAttribute},
                           Cell{5, 4, FrameAttribute}, Cell{80, 4, FrameAttribute},
                           Cell{13, 23, FrameAttribute}, Cell{3, 3, HeadingAttribute},
                           Cell{10, 3, HeadingAttribute}, Cell{14, 3, HeadingAttribute},
                           Cell{42, 3, HeadingAttribute}, Cell{71, 3, NormalAttribute},
                           Cell{77, 3, NormalAttribute}, Cell{2, 5, HeadingAttribute},
                           Cell{5, 5, FrameAttribute}, Cell{6, 5, HeadingAttribute},
                           Cell{14, 7, HeadingAttribute}, Cell{1, 1, NormalAttribute}}) {
    EXPECT_EQ(console.AttrAt(cell.column, cell.row), cell.attribute)
        << "column " << cell.column << " row " << cell.row;
  }
}

// The old title, the Rin value and the replace mode are set beforehand, so that the checks show
// what DrawPartsFrame clears, leaves out and resets. It ends with the heading window open, so a
// caller must open the list area itself before writing there.
TEST_F(PartsDisplayTest, DrawPartsFrameShowsOnlyTheLabelsAndClearsTheTitle) {
  WriteXY("FILENAME old.lad", 1, 1);
  SetValue(TheLadder.rin, "50");
  InsertMode = false;
  DrawPartsFrame();
  EXPECT_EQ(console.TextAt(1, 1, 50), std::string(50, ' '));
  // The blanks put Rin= at screen column 14, Rout= at 28 and Q freq= at 42; labels and blanks add
  // up to the 50 columns read.
  EXPECT_EQ(console.TextAt(14, 3, 50), "Rin=" + std::string(10, ' ') + "Rout=" +
                                           std::string(9, ' ') + "Q freq=" + std::string(15, ' '));
  EXPECT_EQ(console.TextAt(71, 3, 7), "INSERT ");
  EXPECT_EQ(CurrentWindow, HeadingLine);
}

TEST_F(PartsDisplayTest, LinesAreGroupedByFive) {
  struct Case {
    int topLine, line, row;
  };
  for (const Case& c : {Case{1, 1, 1}, Case{1, 5, 5}, Case{1, 6, 7}, Case{1, 10, 11},
                        Case{1, 11, 13}, Case{1, 16, 19}, Case{1, 17, 20}, Case{2, 17, 19},
                        Case{6, 21, 19}, Case{6, 5, -1}, Case{6, 6, 1}}) {
    TopLine = static_cast<std::uint8_t>(c.topLine);
    EXPECT_EQ(ListRow(c.line), c.row) << "top " << c.topLine << " line " << c.line;
  }
}

TEST_F(PartsDisplayTest, ShowLadderDrawsSixteenLinesWithAnEmptyRowAfterEveryFifth) {
  CapacitorLadder(20);
  DrawPartsFrame();
  TopLine = 7;
  ShowLadder();
  EXPECT_EQ(TopLine, 1);
  EXPECT_EQ(ListText(6), "   " + Rule + "   " + Rule + "   " + Rule + std::string(66, ' '));
  EXPECT_TRUE(ShowsCapacitorLine(7, 6));
  EXPECT_TRUE(ShowsCapacitorLine(19, 16));
  EXPECT_EQ(console.TextAt(80, ScreenRow(19), 1), "\xBA");
}

TEST_F(PartsDisplayTest, ShowLineOfLineSeventeenScrollsOneRowUp) {
  CapacitorLadder(20);
  DrawPartsFrame();
  ShowLadder();
  ShowLine(17);
  EXPECT_EQ(TopLine, 2);
  EXPECT_TRUE(ShowsCapacitorLine(1, 2));
  EXPECT_EQ(ListText(5).substr(0, 16), "   " + Rule + "   " + Rule + "   " + Rule + "    ");
  EXPECT_TRUE(ShowsCapacitorLine(19, 17));
  EXPECT_EQ(console.AttrAt(13, ScreenRow(19)), FrameAttribute);
  // The frame outside the scrolled area stays.
  EXPECT_EQ(console.TextAt(80, ScreenRow(19), 1), "\xBA");
  EXPECT_EQ(CurrentWindow, WideArea);
}

TEST_F(PartsDisplayTest, ScrollingAcrossAGroupBoundaryRedrawsTheRulesOnTheEmptyRow) {
  CapacitorLadder(30);
  DrawPartsFrame();
  ShowLadder();
  for (int line = 17; line <= 21; ++line) ShowLine(line);
  EXPECT_EQ(TopLine, 6);
  const std::string emptyRow = "   " + Rule + "   " + Rule + "   " + Rule + std::string(66, ' ');
  EXPECT_EQ(ListText(18), emptyRow);
  EXPECT_EQ(console.AttrAt(9, ScreenRow(18)), FrameAttribute);
  EXPECT_TRUE(ShowsCapacitorLine(19, 21));
  EXPECT_TRUE(ShowsCapacitorLine(1, 6));

  for (int line = 20; line >= 5; --line) ShowLine(line);
  EXPECT_EQ(TopLine, 5);
  EXPECT_TRUE(ShowsCapacitorLine(1, 5));
  EXPECT_EQ(ListText(2), emptyRow);
  EXPECT_EQ(console.AttrAt(5, ScreenRow(2)), FrameAttribute);
  EXPECT_TRUE(ShowsCapacitorLine(3, 6));
  EXPECT_TRUE(ShowsCapacitorLine(19, 20));
}

TEST_F(PartsDisplayTest, ShowLineBlanksTheRowOfALineWithoutStructure) {
  CapacitorLadder(3);
  DrawPartsFrame();
  ShowLadder();
  // Without a structure even the line number goes; just the three rules stay on the row.
  TheLadder.Line(2) = EmptyBranch;
  ShowLine(2);
  EXPECT_EQ(ListText(2), "   " + Rule + "   " + Rule + "   " + Rule + std::string(66, ' '));
}

// The mode is written on the heading line while the list area is open, so the toggle has to put
// the window and the cursor position back afterwards.
TEST_F(PartsDisplayTest, ToggleInsertModeShowsTheModeAndSetsTheCursorShape) {
  DrawPartsFrame();
  OpenWindow(WideArea);
  GotoXY(20, 4);
  ToggleInsertMode();
  EXPECT_FALSE(InsertMode);
  EXPECT_EQ(console.TextAt(71, 3, 7), "REPLACE");
  EXPECT_EQ(console.AttrAt(71, 3), NormalAttribute);
  EXPECT_EQ(GetCursorShape(), ReplaceCursor);
  EXPECT_EQ(CurrentWindow, WideArea);
  EXPECT_EQ(WhereX(), 20);
  EXPECT_EQ(WhereY(), 4);

  ToggleInsertMode();
  EXPECT_TRUE(InsertMode);
  EXPECT_EQ(console.TextAt(71, 3, 7), "INSERT ");
  EXPECT_EQ(GetCursorShape(), InsertCursor);
  // The mode word itself is in NormalAttribute, yet the current attribute afterwards is
  // HeadingAttribute.
  EXPECT_EQ(TextAttribute(), HeadingAttribute);
}

}  // namespace
}  // namespace lcnet
