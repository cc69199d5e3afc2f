#include "screens/notes_editor.h"

#include <algorithm>
#include <string>

#include "model/file_names.h"
#include "screens/file_messages.h"
#include "model/notes_file.h"
#include "platform/save_file.h"
#include "model/ladder.h"
#include "screens/parts_display.h"
#include "platform/console.h"
#include "ui/beep.h"
#include "ui/clock.h"
#include "ui/keyboard.h"
#include "ui/printer_ready.h"
#include "ui/prompt_line.h"
#include "ui/screen_state.h"
#include "ui/text_window.h"
#include "ui/window_layout.h"
#include "screens/stored_files.h"
#include "platform/file_layer.h"

namespace lcnet {

std::uint8_t LastTextRow = FirstTextRow;

void ResetNotesEditorState() { LastTextRow = FirstTextRow; }

namespace {

constexpr char CarriageReturn = 13;
constexpr char LineFeed = 10;
constexpr int RowWidth = 80;
constexpr int RuleColour = 3;
constexpr int TypingLimit = 1600;  // no character is typed at this position or later
constexpr int WarningColumn = 75;  // typing that reaches this column beeps: the row is nearly full

// The text of the help box (rows 1 and 18 lie on the frame).
constexpr PlacedText HelpTexts[] = {
    {17, 1, "   Help "},
    {3, 3, "Use \"Enter\" for each new line"},
    {3, 5, "Use backspace, delete, insert keys"},
    {3, 7, "\x18\x19\x1A\x1B   Move Cursor"},
    {3, 9, "Home (End)  Move to start (end) of line"},
    {3, 11, "Ctrl Home (End)  Go to top (bottom)"},
    {3, 13, "Ctrl Y   Delete line"},
    {3, 15, "Ctrl \x1A(\x1B)  Move to next (previous) word "},
    {3, 18, " Esc to Continue "},
};

const KeySet& EditorKeys() {
  static const KeySet keys = KeySet{Key::Backspace, Key::Enter, Key::CtrlY, Key::Esc,
                                    Key::F1,        Key::F2,    Key::F6,    Key::Home,
                                    Key::Up,        Key::Left,  Key::Right, Key::End,
                                    Key::Down,      Key::Ins,   Key::Del,   Key::CtrlLeft,
                                    Key::CtrlRight, Key::CtrlEnd, Key::CtrlHome}
                                 .AddRange(32, 126);
  return keys;
}

// The characters a line end at the position takes: 13 with the 10 after it, or a 13 alone
// (a notes file cut off between the two); 0 when there is no line end there.
int LineEndLength(const NotesBuffer& text, int position) {
  if (text.At(position) != CarriageReturn) return 0;
  return text.At(position + 1) == LineFeed ? 2 : 1;
}

// The window row on which the end of the text would stand, counted as the editor lays text
// out: a row ends at column 80 or at a line end.
int EndRow(const NotesBuffer& text) {
  int column = 1, row = FirstTextRow;
  for (int position = 1; text.At(position) != 0;) {
    if (const int lineEnd = LineEndLength(text, position)) {
      position += lineEnd;
      column = 1;
      ++row;
    } else {
      ++position;
      if (column == RowWidth) {
        column = 1;
        ++row;
      } else {
        ++column;
      }
    }
  }
  return row;
}

void HelpBoxScreen() {
  ScreenState kept;
  SaveScreenState(kept);
  ShowWindowWith(HelpBox, HelpTexts);
  do {
    UpdateClock();
  } while (ReadRawKey() != Key::Esc);
  RestoreScreenState(kept);
}

void PrintNotes(const NotesBuffer& text) {
  constexpr std::string_view NotReadyQuestion = "Printer not Ready, Continue ";
  if (!AwaitPrinterAsking(NotReadyQuestion)) return;
  PrintAsTakenAsking(NotesPrintout(text), NotReadyQuestion);
}

// One visit of the editor. The cursor position and the screen cursor (window column and row)
// always move together: the character at the position is the one shown under the cursor.
class Editor {
 public:
  void Run();

 private:
  char Here() const { return text_.At(position_); }
  bool AtRowEnd() const { return column_ == RowWidth || Here() == CarriageReturn || Here() == 0; }

  void Step();
  void StepRightTo(int column);
  void GoToTop();
  void Left();
  void Right();
  void Home();
  void EndOfRow();
  void WordLeft();
  void WordRight();
  bool Down();
  void Up();
  void TopOfText();
  void BottomOfText();

  bool IsShown(int row) const { return row >= top_ && row <= BottomRow(); }
  int BottomRow() const { return top_ + (LastWindowRow - FirstTextRow); }
  int WindowRow(int row) const { return row - top_ + FirstTextRow; }
  void ShowGlyph(int column, int row, char c) const;
  void ClearFrom(int column, int row) const;
  void DrawFrom(int position, int column, int row);
  void Redraw();
  void FollowCursor();
  void NoteLastRow();

  void TypeCharacter(char c);
  void NewLine();
  void Backspace();
  void DeleteAtCursor();
  void DeleteRow();
  bool Save();
  void Dispatch(KeyCode key);

  NotesBuffer text_;
  std::string unread_;  // what the file holds past the loaded text, kept by every save
  std::string fileName_;
  int position_ = 1;
  // Rows count through the whole text, the first text row being FirstTextRow; the window
  // shows the rows from top_ on and scrolls to keep the cursor in sight.
  int column_ = 1, row_ = FirstTextRow;
  int top_ = FirstTextRow;
  int lastRow_ = FirstTextRow;  // the row on which the text ends
  // The file exists: it was read at opening or written since; an empty text then empties it.
  bool fileExists_ = false;
};

void Editor::Step() {
  const int advance = Here() == CarriageReturn ? LineEndLength(text_, position_) : 1;
  if (AtRowEnd()) {
    column_ = 1;
    ++row_;
  } else {
    ++column_;
  }
  position_ += advance;
}

void Editor::StepRightTo(int column) {
  while (column_ < column && !AtRowEnd()) Step();
}

void Editor::GoToTop() {
  position_ = 1;
  column_ = 1;
  row_ = FirstTextRow;
}

void Editor::Left() {
  if (column_ == 1) return;
  --column_;
  --position_;
}

void Editor::Right() {
  if (!AtRowEnd()) Step();
}

void Editor::Home() {
  while (column_ > 1) Left();
}

void Editor::EndOfRow() {
  while (!AtRowEnd()) Right();
}

void Editor::WordLeft() {
  if (column_ == 1) return;
  do {
    Left();
  } while (text_.At(position_ - 1) != ' ' && column_ != 1);
}

void Editor::WordRight() {
  if (AtRowEnd()) return;
  do {
    Right();
  } while (text_.At(position_ - 1) != ' ' && !AtRowEnd());
}

bool Editor::Down() {
  if (row_ >= lastRow_) return false;
  const int remembered = column_;
  const int start = row_;
  while (row_ == start && Here() != 0) Step();
  StepRightTo(remembered);
  return row_ != start;
}

// The position of an earlier row is found by walking down from the top of the text.
void Editor::Up() {
  if (row_ == FirstTextRow) return;
  const int remembered = column_;
  const int target = row_ - 1;
  Home();
  GoToTop();
  while (row_ < target && Down()) {
  }
  StepRightTo(remembered);
}

void Editor::TopOfText() {
  if (row_ == FirstTextRow) return;
  const int remembered = column_;
  GoToTop();
  StepRightTo(remembered);
}

void Editor::BottomOfText() {
  while (row_ < lastRow_ && Down()) {
  }
}

// Written into the cell itself: the text layer would scroll the window after the last cell.
// Rows out of the window's sight are not drawn.
void Editor::ShowGlyph(int column, int row, char c) const {
  if (!IsShown(row)) return;
  const int offset =
      Console::CellOffset(NotesWindow.left + column - 1, NotesWindow.top + WindowRow(row) - 1);
  auto& cells = TheConsole().Cells();
  cells[offset] = static_cast<std::uint8_t>(c);
  cells[offset + 1] = TextAttribute();
}

void Editor::ClearFrom(int column, int row) const {
  if (!IsShown(row)) return;
  GotoXY(column, WindowRow(row));
  ClearToEndOfLine();
}

// Draws the text from a position standing at (column, row) to its end or to the window's last
// row, each row reached cleared before it is written, and clears the rows below the end.
void Editor::DrawFrom(int position, int column, int row) {
  ClearFrom(column, row);
  for (; text_.At(position) != 0 && row <= BottomRow();) {
    if (const int lineEnd = LineEndLength(text_, position)) {
      position += lineEnd;
      column = 1;
      ClearFrom(1, ++row);
    } else {
      ShowGlyph(column, row, text_.At(position));
      ++position;
      if (column < RowWidth) {
        ++column;
      } else {
        column = 1;
        ClearFrom(1, ++row);
      }
    }
  }
  while (row < BottomRow()) ClearFrom(1, ++row);
  NoteLastRow();
}

void Editor::Redraw() { DrawFrom(position_, column_, row_); }

void Editor::NoteLastRow() {
  lastRow_ = EndRow(text_);
  LastTextRow = static_cast<std::uint8_t>(std::clamp(WindowRow(lastRow_), FirstTextRow, LastWindowRow));
}

// After each key: a cursor out of sight scrolls the window just far enough, and the window is
// drawn again from its first row.
void Editor::FollowCursor() {
  if (IsShown(row_)) return;
  top_ = row_ < top_ ? row_ : row_ - (LastWindowRow - FirstTextRow);
  int position = 1, column = 1, row = FirstTextRow;
  while (row < top_ && text_.At(position) != 0) {
    const int lineEnd = LineEndLength(text_, position);
    position += lineEnd != 0 ? lineEnd : 1;
    if (lineEnd != 0 || column == RowWidth) {
      column = 1;
      ++row;
    } else {
      ++column;
    }
  }
  DrawFrom(position, 1, top_);
}

void Editor::TypeCharacter(char c) {
  if (position_ >= TypingLimit) return;
  const bool replacing = !InsertMode && Here() != 0 && Here() != CarriageReturn;
  if (replacing) {
    text_.Put(position_, c);
  } else if (!text_.Insert(position_, c)) {
    // Inserting, extending the text, or a character typed over a line end (which stays),
    // into a full buffer.
    Beep();
    return;
  }
  ShowGlyph(column_, row_, c);
  ++position_;
  if (column_ < RowWidth) {
    ++column_;
  } else {
    column_ = 1;
    ++row_;
  }
  if (!replacing) Redraw();
  if (column_ == WarningColumn) Beep();
}

void Editor::NewLine() {
  NotesBuffer candidate = text_;
  if (!candidate.HasRoomFor(2) || !candidate.Insert(position_, CarriageReturn) ||
      !candidate.Insert(position_ + 1, LineFeed)) {
    Beep();
    return;
  }
  text_ = candidate;
  // The text after the cursor moves down with the new line: its old place is cleared.
  ClearFrom(column_, row_);
  position_ += 2;
  column_ = 1;
  ++row_;
  Redraw();
}

void Editor::DeleteAtCursor() {
  const bool lineEnd = Here() == CarriageReturn;
  text_.Erase(position_);
  if (lineEnd && Here() == LineFeed) text_.Erase(position_);
  Redraw();
}

void Editor::Backspace() {
  if (position_ == 1) return;
  if (text_.At(position_ - 1) == LineFeed && text_.At(position_ - 2) == CarriageReturn) {
    // At the start of a line: the line joins the one above.
    position_ -= 2;
    text_.Erase(position_, 2);
    Up();
    Redraw();
    EndOfRow();
  } else if (column_ > 1) {
    Left();
    DeleteAtCursor();
  } else {
    // The row above ended at column 80 (or at a line end without its 10): its last cell is
    // the character before the cursor.
    Up();
    EndOfRow();
    DeleteAtCursor();
  }
}

void Editor::DeleteRow() {
  const int remembered = column_;
  EndOfRow();
  const int first = position_ - (column_ - 1);
  const int rowEnd = Here() == 0 ? 0 : Here() == CarriageReturn ? LineEndLength(text_, position_) : 1;
  text_.Erase(first, position_ - first + rowEnd);
  position_ = first;
  column_ = 1;
  Redraw();
  StepRightTo(remembered);
}

bool Editor::Save() {
  if (text_.Empty() && !fileExists_) return true;
  SaveFile file;
  if (!OpenForWriting(fileName_, file)) {
    ShowPrompt(NotesPrompt);
    return false;
  }
  if (!WriteNotes(file, text_, unread_)) {
    ShowMessage(DiskFileError);
    ShowPrompt(NotesPrompt);
    return false;
  }
  fileExists_ = true;
  return true;
}

void Editor::Dispatch(KeyCode key) {
  switch (key) {
    case Key::Backspace: Backspace(); break;
    case Key::Enter: NewLine(); break;
    case Key::CtrlY: DeleteRow(); break;
    case Key::F1: HelpBoxScreen(); break;
    case Key::F2: Save(); break;
    case Key::F6: PrintNotes(text_); break;
    case Key::Home: Home(); break;
    case Key::Up: Up(); break;
    case Key::Left: Left(); break;
    case Key::Right: Right(); break;
    case Key::End: EndOfRow(); break;
    case Key::Down: Down(); break;
    case Key::Ins:
      ToggleInsertMode();
      ShowEditCursor();
      break;
    case Key::Del: DeleteAtCursor(); break;
    case Key::CtrlLeft: WordLeft(); break;
    case Key::CtrlRight: WordRight(); break;
    case Key::CtrlEnd: BottomOfText(); break;
    case Key::CtrlHome: TopOfText(); break;
    default: TypeCharacter(static_cast<char>(key)); break;
  }
}

void Editor::Run() {
  ScreenState kept;
  SaveScreenState(kept);
  ShowWindow(NotesWindow);
  ShowPrompt(NotesPrompt);
  WriteAt(std::string(RowWidth - 1, '\xC4'), RuleColour, 1, 1);
  GotoXY(1, FirstTextRow);
  LastTextRow = FirstTextRow;
  InsertMode = false;
  ToggleInsertMode();
  ShowEditCursor();
  fileName_ = NotesFileName(TheLadder.fileName);
  if (FileExists(fileName_) && LoadNotes(fileName_, text_, unread_)) {
    fileExists_ = true;
    Redraw();
    BottomOfText();
    EndOfRow();
    FollowCursor();
  }
  // A save on leaving that fails keeps the editor open with the text; Esc straight after it
  // tries once more and leaves whatever the outcome.
  bool leavingFailed = false;
  for (;;) {
    GotoXY(column_, WindowRow(row_));
    const KeyCode key = ReadKeyInExact(EditorKeys());
    if (key == Key::Esc) {
      if (Save() || leavingFailed) break;
      leavingFailed = true;
      continue;
    }
    leavingFailed = false;
    Dispatch(key);
    FollowCursor();
  }
  RestoreScreenState(kept);
}

}  // namespace

void NotesEditor() { Editor().Run(); }

}  // namespace lcnet
