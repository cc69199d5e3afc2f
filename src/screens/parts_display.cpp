/*
 * Draws the parts window and maps branch lines to screen rows. ListRow does the mapping from the
 * shared TopLine; ShowLine uses it to scroll when the line is not visible, blanks the row and
 * leaves the cursor there for DrawLine, which takes its row from the cursor. Coordinates count
 * from the window open at the time, so DrawLine also relies on its caller for the window.
 */
#include "screens/parts_display.h"

#include <algorithm>
#include <string>

#include "model/ladder.h"
#include "core/fixed_text.h"
#include "ui/window_scroll.h"
#include "ui/screen_state.h"
#include "ui/text_window.h"

namespace lcnet {

std::uint8_t TopLine = 1;

const WindowLayout HeadingLine{14, 3, 1, 50, 5, NoFrame};

namespace {

constexpr char Rule = '\xB3';
constexpr int FrameColour = 3;
constexpr int HeadingColour = 5;
constexpr int IndicatorColour = 7;
// Screen column 80 of a list row is the frame's right edge, so rows are blanked up to 79.
constexpr int ListLastColumn = 78;

// The row of a line counted without scrolling.
int GroupedRow(int line) { return line + (line - 1) / 5; }

void WriteColumnRules(int row) {
  WriteAt(std::string(1, Rule) + "   ", FrameColour, 4, row);
  WriteAt(std::string(1, Rule) + "   ", FrameColour, 8, row);
  WriteAt(std::string(1, Rule), FrameColour, 12, row);
}

// Scrolls ListArea and redraws the rules on the rows that came free; the window open before
// is open again afterwards.
void ScrollList(int direction, int rows) {
  const WindowLayout kept = CurrentWindow;
  OpenWindow(ListArea);
  ScrollWindow(direction, rows);
  // Scrolling up by 2 frees rows 18 and 19, scrolling down by 2 frees rows 1 and 2.
  const int first = direction == ScrollUp ? ListRows - rows + 1 : 1;
  for (int row = first; row < first + rows; ++row) WriteColumnRules(row);
  OpenWindow(kept);
}

void BlankListRow(int row) {
  WriteXY("   ", 1, row);
  WriteColumnRules(row);
  WriteXY(std::string(ListLastColumn - 12, ' '), 13, row);
}

void WriteHeadingValue(std::string_view label, const ComponentValue& value,
                       std::string_view unit, int column) {
  WriteXY(std::string(label) + value.text + std::string(unit), column, 1);
}

}  // namespace

int ListRow(int line) { return GroupedRow(line) - GroupedRow(TopLine) + 1; }

void DrawPartsFrame() {
  ShowWindow(FullScreen);
  ShowWindow(MainFrame);
  WriteXY(std::string(1, '\xC7') + std::string(78, '\xC4') + '\xB6', 1, 3);
  for (const int column : {5, 9, 13}) {
    for (int row = 2; row <= 22; ++row) WriteXY(std::string(1, Rule), column, row);
    // Comes after the loop, which would otherwise put a plain rule over the crossing on row 3.
    WriteXY("\xC5", column, 3);
  }
  WriteAt("#", HeadingColour, 3, 2);
  WriteAt("S/S", HeadingColour, 6, 2);
  WriteAt("Str", HeadingColour, 10, 2);
  WriteAt("INSERT ", IndicatorColour, 71, 2);
  ShowWindow(HeadingLine);
  WriteXY("Rin=", 1, 1);
  WriteXY("Rout=", 15, 1);
  WriteXY("Q freq=", 29, 1);
}

void ShowLadder() {
  TopLine = 1;
  ShowWindow(HeadingLine);
  const std::string ohm(1, OhmSign);
  WriteHeadingValue("Rin=", TheLadder.rin, ohm, 1);
  WriteHeadingValue("Rout=", TheLadder.rout, ohm, 15);
  WriteHeadingValue("Q freq=", TheLadder.qFreq, "Hz", 29);
  OpenWindow(WideArea);
  const int last = std::min<int>(TheLadder.count, ListLinesShown);
  for (int line = 1; line <= last; ++line) ShowLine(line);
}

void ShowLine(int line) {
  OpenWindow(WideArea);
  int row = ListRow(line);
  if (row > ListRows) {
    ScrollList(ScrollUp, row - ListRows);
    ++TopLine;
    row = ListRows;
  } else if (row < 1) {
    ScrollList(ScrollDown, 1 - row);
    --TopLine;
    row = 1;
  }
  // Needed even when nothing is drawn afterwards: DrawLine returns at once for a line without
  // structure, and the old values would stay.
  BlankListRow(row);
  GotoXY(1, row);
  DrawLine(line);
}

void DrawLine(int line) {
  const Branch& branch = TheLadder.Line(line);
  if (!IsStructureLetter(branch.structure)) return;
  const int row = WhereY();
  WriteXY(IntToText(static_cast<std::int16_t>(line), 2), 1, row);
  WriteXY(IsSeries(branch) ? "Ser" : "Sh ", 5, row);
  WriteXY(std::string(1, static_cast<char>(branch.structure)), LetterColumn, row);
  // Structure C, for example, has its first slot at position 1, column 13, and its second at
  // position 5, column 59.
  ForEachField(line, [&](int position, int slotIndex) {
    WriteXY(SlotLineText(branch, slotIndex), PositionColumns[position], row);
  });
}

void ToggleInsertMode() {
  WindowState kept;
  SaveWindowState(kept);
  OpenWindow(MainFrame);
  if (InsertMode) {
    InsertMode = false;
    SetCursorShape(ReplaceCursor);
    WriteAt("REPLACE", IndicatorColour, 71, 2);
  } else {
    InsertMode = true;
    WriteAt("INSERT ", IndicatorColour, 71, 2);
    SetCursorShape(InsertCursor);
  }
  RestoreWindowState(kept);
}

void ResetPartsDisplayState() { TopLine = 1; }

}  // namespace lcnet
