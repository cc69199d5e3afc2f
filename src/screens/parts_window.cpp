#include "screens/parts_window.h"
#include "core/fixed_text.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "model/eng_number.h"
#include "model/ladder_analysis.h"
#include "model/file_names.h"
#include "screens/file_dialog.h"
#include "screens/file_messages.h"
#include "screens/notes_editor.h"
#include "model/ladder.h"
#include "model/ladder_file.h"
#include "model/ladder_reverse.h"
#include "screens/design_box.h"
#include "screens/parts_display.h"
#include "screens/parts_printout.h"
#include "screens/parts_prompt.h"
#include "screens/value_entry.h"
#include "ui/keyboard.h"
#include "screens/parts_help.h"
#include "ui/prompt_line.h"
#include "ui/screen_state.h"
#include "ui/text_window.h"
#include "ui/window_layout.h"
#include "screens/stored_files.h"
#include "platform/file_layer.h"

namespace lcnet {

std::uint8_t CurrentLine = 0;
bool StructureLetterTyped = false;

namespace {

// The arrows are the code page 437 characters 1Bh and 1Ah.
const std::string ArmPrompt = std::string("  \x1B\x1A") +
                              "  - Toggle SErial/SHunt with SpaceBar, then Enter     F3 - view structures";
const std::string StructurePrompt =
    std::string("   \x1B\x1A") +
    "  -  Enter Arm Structure by letter                 F3 - view structures ";
constexpr std::string_view ResistancePrompt =
    " Use Ohms, KOhms, mOhms etc, not exponents                  Esc - Quit ";
constexpr std::string_view NewQFreqPrompt =
    " Use Hz, kHz, MHz, GHz etc, not exponents            Esc - Quit ";
constexpr std::string_view ChangedQFreqPrompt = " Use Hz, kHz, MHz, GHz etc, not exponents            ";
constexpr std::string_view SaveQuestion = "    File not saved, Save?    ";
// A field left with Esc carries this text instead of a value.
constexpr std::string_view CancelledText = "Esc";

constexpr int NumberColumn = 1;
constexpr int CommandColumnX = 2;
constexpr int ArmColumnX = 5;
constexpr int StructureColumnX = 10;

// What one run of the window decides as it goes; PartsWindow starts it afresh and hands it
// to the column editors.
struct PartsVisit {
  // Set by F8: the column editors of the current line return at once.
  bool leaving = false;
  // F7, F8 or F9 once the window is being left; 0 while it runs.
  KeyCode leavingKey = 0;
  // Left in the arm or structure column: the line cycle steps back one column.
  bool back = false;
};

int Count() { return TheLadder.count; }
Branch& Current() { return TheLadder.Line(CurrentLine); }

bool IsLeaving(KeyCode key) {
  return key == Key::F7 || key == Key::F8 || key == Key::F9 || key == Key::Esc;
}

// No room for another line: every line, the last one included, holds a branch.
bool LadderFull() { return Count() == MaxBranches && TheLadder.Line(Count()).structure != 0; }

bool IsShown(int line) { return line >= TopLine && line < TopLine + ListLinesShown; }

std::string_view ArmText(ArmType arm) { return arm == ArmType::Series ? "Ser" : "Sh "; }

void WriteLineNumber(int line) {
  if (IsShown(line)) WriteXY(IntToText(static_cast<std::int16_t>(line), 2), NumberColumn, ListRow(line));
}

// ShowLine leaves the entry line's row blank; its number is written separately.
void WriteEntryLineNumber() {
  if (Count() - TopLine < ListLinesShown) WriteLineNumber(Count());
}

void WriteHeadingLine() {
  OpenWindow(HeadingLine);
  ClearWindow();
  const std::string ohm(1, OhmSign);
  WriteXY("Rin=" + TheLadder.rin.text + ohm, 1, 1);
  WriteXY("Rout=" + TheLadder.rout.text + ohm, 15, 1);
  WriteXY("Q freq=" + TheLadder.qFreq.text + "Hz", 29, 1);
}

// The save of F2 and of the save question. A failed save leaves the ladder marked unsaved,
// so the question is asked again before the edits could be lost.
bool SaveWithMessage() {
  const LadderSaveResult result = SaveLadder();
  if (result.Ok()) return true;
  LadderSaved = false;
  ShowMessage(LadderSaveMessage(result.error));
  return false;
}

// False when the user asked for the save and it failed: the caller stays in the window.
bool AskToSave() {
  if (LadderSaved || Count() <= 1) return true;
  if (AskYesNo(SaveQuestion) != 'Y') return true;
  return SaveWithMessage();
}

// Rin, Rout and Q freq of a new ladder; false when one of them was left with Esc.
bool EnterNewHeading() {
  WindowState kept;
  SaveWindowState(kept);
  OpenWindow(HeadingLine);
  ShowPrompt(ResistancePrompt);
  EnterValue(8, "Ri", TheLadder.rin);
  bool entered = TheLadder.rin.text != CancelledText;
  if (entered) {
    GotoXY(1, 1);
    EnterValue(9, "Ro", TheLadder.rout);
    entered = TheLadder.rout.text != CancelledText;
  }
  if (entered) {
    ShowPrompt(NewQFreqPrompt);
    GotoXY(1, 1);
    EnterValue(10, "fQ", TheLadder.qFreq);
    entered = TheLadder.qFreq.text != CancelledText;
  }
  RestoreWindowState(kept);
  return entered;
}

// Edits a copy, so that Esc keeps the value as it was.
bool ChangeHeadingValue(int position, const std::string& name, ComponentValue& stored) {
  ComponentValue working = stored;
  GotoXY(1, 1);
  EditValue(position, name, working);
  if (working.text == CancelledText) return false;
  stored = working;
  return true;
}

void ChangeHeadingValues() {
  WindowState kept;
  SaveWindowState(kept);
  OpenWindow(HeadingLine);
  ShowPrompt(ResistancePrompt);
  bool changed = ChangeHeadingValue(8, "Ri", TheLadder.rin) && ChangeHeadingValue(9, "Ro", TheLadder.rout);
  if (changed) {
    ShowPrompt(ChangedQFreqPrompt);
    changed = ChangeHeadingValue(10, "fQ", TheLadder.qFreq);
  }
  // The abandoned field still shows what was typed into it.
  if (!changed) WriteHeadingLine();
  RestoreWindowState(kept);
}

void StepUp() {
  --CurrentLine;
  ShowLine(CurrentLine);
}

void StepDown() {
  ++CurrentLine;
  ShowLine(CurrentLine);
  WriteEntryLineNumber();
}

// Opens an empty line at `line`, moving the lines from there down by one; a full ladder
// takes none.
void InsertEmptyLine(int line) {
  if (LadderFull()) return;
  for (int i = Count(); i > line; --i) TheLadder.Line(i) = TheLadder.Line(i - 1);
  if (Count() < MaxBranches) {
    ++TheLadder.count;
    TheLadder.Line(Count()) = EmptyBranch;
  }
  TheLadder.Line(line) = EmptyBranch;
  ShowLine(line);
  for (int i = line + 1; i <= Count() && IsShown(i); ++i) ShowLine(i);
  WriteLineNumber(line);
}

void DeleteCurrentLine() {
  // The entry line stays; a line a file cut short left without structure goes like any other.
  if (Current().structure == 0 && CurrentLine == Count()) return;
  if (TheLadder.Line(Count()).structure == 0) --TheLadder.count;
  for (int i = CurrentLine; i < Count(); ++i) TheLadder.Line(i) = TheLadder.Line(i + 1);
  TheLadder.Line(Count()) = EmptyBranch;
  // Every line from here down moved up, the former entry line's row included.
  for (int i = CurrentLine; i <= Count() + 1 && i <= MaxBranches && IsShown(i); ++i) ShowLine(i);
}

bool CanBeCopied(int line) {
  return line >= 1 && line <= Count() && IsStructureLetter(TheLadder.Line(line).structure);
}

// The number of the line to copy, typed in the number column of the new line. A first digit
// is taken when it begins the number of a line that can be copied, so that lines 10 to 99 can
// be named even when the line of their first digit is the new, empty one; Enter is taken when
// the digits name such a line.
int ReadCopySource(int row) {
  std::string digits;
  GotoXY(CommandColumnX, row);
  for (;;) {
    KeySet allowed{Key::Backspace, Key::Left};
    const int typed = digits.empty() ? 0 : std::stoi(digits);
    if (CanBeCopied(typed)) allowed.Add(Key::Enter);
    if (digits.size() < 2) {
      for (int digit = 0; digit <= 9; ++digit) {
        const int number = typed * 10 + digit;
        bool begins = CanBeCopied(number);
        if (digits.empty()) {
          for (int next = 0; next <= 9 && !begins; ++next) begins = CanBeCopied(number * 10 + next);
        }
        if (begins) allowed.Add(static_cast<KeyCode>('0' + digit));
      }
    }
    const KeyCode key = ReadKeyIn(allowed);
    if (key == Key::Enter) return typed;
    if (key == Key::Backspace || key == Key::Left) {
      if (!digits.empty()) digits.pop_back();
    } else {
      digits += static_cast<char>(key);
    }
    WriteXY(digits + std::string(3 - digits.size(), ' '), NumberColumn, row);
    GotoXY(NumberColumn + static_cast<int>(digits.size()), row);
  }
}

void CopyLineHere() {
  if (LadderFull()) return;
  // The number cannot be cancelled, so there must be a line to name.
  bool anyCopyable = false;
  for (int i = 1; i <= Count() && !anyCopyable; ++i) anyCopyable = CanBeCopied(i);
  if (!anyCopyable) return;
  SetCursorShape(ReplaceCursor);
  InsertEmptyLine(CurrentLine);
  const int source = ReadCopySource(ListRow(CurrentLine));
  Current() = TheLadder.Line(source);
  ShowLine(CurrentLine);
  SetCursorShape(InsertCursor);
}

ArmType ArmColumn(PartsVisit& visit);
void StructureColumn(PartsVisit& visit);

// The new line cannot be left empty: arm and structure are asked until it has a structure.
void InsertNewLine(PartsVisit& visit) {
  if (LadderFull() || CurrentLine >= Count()) return;
  InsertEmptyLine(CurrentLine);
  WriteXY(ArmText(ArmType::Series), ArmColumnX, ListRow(CurrentLine));
  do {
    Current().arm = ArmColumn(visit);
    StructureColumn(visit);
  } while (Current().structure == 0);
  visit.back = false;
}

// F5: the network seen from its output, shown anew with the entry line after it.
void ReverseTheParts() {
  ReverseLadder(TheLadder);
  DrawPartsFrame();
  ShowLadder();
  CurrentLine = static_cast<std::uint8_t>(std::min(Count(), ListLinesShown));
  if (Count() < MaxBranches) ++TheLadder.count;
}

KeySet CommandKeys() {
  KeySet allowed{Key::CtrlF, Key::Enter, Key::Esc, Key::F3, Key::F4, Key::F8, Key::Right, DesignKey};
  if (Count() > 1) {
    allowed = allowed | KeySet{Key::CtrlD, Key::CtrlN, Key::CtrlR, Key::CtrlY, Key::F1,
                               Key::F2,    Key::F5,    Key::F6,    Key::F7,    Key::F9,
                               Key::Up,    Key::PgUp,  Key::Down,  Key::PgDn};
  }
  return allowed;
}

bool EndsCommandColumn(KeyCode key) {
  return key == Key::Enter || key == Key::Right || key == Key::F7 || key == Key::F8 ||
         key == Key::F9;
}

bool MakesUnsaved(KeyCode key) {
  return key == Key::CtrlD || key == Key::CtrlF || key == Key::Enter || key == Key::CtrlN ||
         key == Key::CtrlY || key == Key::Right;
}

// The prompt, insert mode and the cursor in the command column of the current line, with the
// keyboard emptied before the command is read.
void AwaitCommand() {
  ShowPrompt(PartsPrompt);
  if (!InsertMode) ToggleInsertMode();
  OpenWindow(WideArea);
  GotoXY(CommandColumnX, ListRow(CurrentLine));
  FlushKeys();
}

// Up and Down by one line, PgUp and PgDn to the first and the last line.
void MoveAmongLines(KeyCode key) {
  switch (key) {
    case Key::Up:
      if (CurrentLine > 1) StepUp();
      break;
    case Key::Down:
      if (CurrentLine < Count()) StepDown();
      break;
    case Key::PgUp:
      while (CurrentLine > 1) StepUp();
      break;
    case Key::PgDn:
      while (CurrentLine < Count()) StepDown();
      break;
    default:
      break;
  }
}

// F8: the window is left once the ladder is saved or its saving declined; a failed save keeps
// the user in the command column (0).
KeyCode LeaveForAnotherFile(PartsVisit& visit) {
  if (!AskToSave()) return 0;
  visit.leaving = true;
  return Key::F8;
}

// Carries out one command key and returns it, or 0 when it is to count as no key.
KeyCode RunCommand(PartsVisit& visit, KeyCode key) {
  switch (key) {
    case Key::Up:
    case Key::Down:
    case Key::PgUp:
    case Key::PgDn:
      MoveAmongLines(key);
      break;
    case Key::F1:
      PartsHelp();
      break;
    case Key::F2:
      if (!LadderSaved && Count() > 1) SaveWithMessage();
      break;
    case Key::F3:
      StructureList();
      break;
    case Key::F4:
      NotesEditor();
      break;
    case Key::F5:
      ReverseTheParts();
      break;
    case Key::F6:
      PrintParts();
      break;
    case Key::F8:
      return LeaveForAnotherFile(visit);
    case Key::CtrlR:
      ChangeHeadingValues();
      break;
    case Key::CtrlY:
      DeleteCurrentLine();
      break;
    case Key::CtrlD:
      CopyLineHere();
      break;
    case Key::CtrlN:
      InsertNewLine(visit);
      break;
    case Key::CtrlF:
      RenameFileDialog();
      break;
    case DesignKey:
      if (DesignBox()) CurrentLine = 1;
      break;
    case Key::Esc:
      if (AskToSave()) ConfirmExit("");
      break;
    default:
      break;
  }
  return key;
}

// Runs until Enter or Right (on to the arm column) or F7, F8, F9 (the window is left).
KeyCode CommandColumn(PartsVisit& visit) {
  KeyCode key = 0;
  do {
    AwaitCommand();
    key = RunCommand(visit, ReadKeyIn(CommandKeys()));
    if (MakesUnsaved(key)) LadderSaved = false;
    OpenWindow(WideArea);
    WriteEntryLineNumber();
  } while (!EndsCommandColumn(key));
  if (key != Key::Enter && key != Key::Right) visit.leavingKey = key;
  return key;
}

ArmType ArmColumn(PartsVisit& visit) {
  visit.back = false;
  ArmType arm = Current().arm;
  if (visit.leaving) return arm;
  ShowPrompt(ArmPrompt);
  OpenWindow(WideArea);
  const int row = ListRow(CurrentLine);
  if (Current().structure == 0) {
    WriteXY(ArmText(arm), ArmColumnX, row);
  } else {
    ShowLine(CurrentLine);
  }
  for (;;) {
    GotoXY(ArmColumnX, row);
    switch (ReadKeyIn({Key::Enter, Key::Space, Key::F3, Key::Left, Key::Right})) {
      case Key::Space:
        arm = arm == ArmType::Series ? ArmType::Shunt : ArmType::Series;
        WriteXY(ArmText(arm), ArmColumnX, row);
        break;
      case Key::F3:
        StructureList();
        return arm;
      case Key::Left:
        visit.back = true;
        if (Current().structure == 0) {
          arm = ArmType::Series;
          WriteXY("   ", ArmColumnX, row);
        }
        return arm;
      default:  // Enter, Right
        return arm;
    }
  }
}

void StructureColumn(PartsVisit& visit) {
  if (visit.leaving) return;
  const bool hasStructure = IsStructureLetter(Current().structure);
  KeySet allowed{Key::Enter, Key::F3, Key::Right};
  allowed.AddRange('A', 'S');
  if (hasStructure) allowed.Add(Key::Left);
  if (visit.back) {
    visit.back = false;
    return;
  }
  ShowPrompt(StructurePrompt);
  OpenWindow(WideArea);
  const int row = ListRow(CurrentLine);
  for (;;) {
    GotoXY(StructureColumnX, row);
    const KeyCode key = ReadKeyIn(allowed);
    if (key >= 'A' && key <= 'S') {
      if (key == Current().structure) {
        EditDialogue(CurrentLine);
      } else {
        Current().structure = key;
        StructureLetterTyped = true;
        EntryDialogue(CurrentLine);
      }
      return;
    }
    switch (key) {
      case Key::Enter:
      case Key::Right:
        if (hasStructure) {
          EditDialogue(CurrentLine);
          return;
        }
        break;  // an empty line needs a letter
      case Key::F3:
        StructureList();
        break;
      case Key::Left:
        visit.back = true;
        return;
      default:
        break;
    }
  }
}

// The user stays on a line until done with it. Finishing the last line ends the cycle, so that
// the edit loop appends a new entry line; a last line still without a structure, or a step
// back to its arm column, does not.
void LineCycle(PartsVisit& visit) {
  visit.back = false;
  for (;;) {
    if (!visit.back && IsLeaving(CommandColumn(visit))) return;
    Current().arm = ArmColumn(visit);
    StructureColumn(visit);
    if (visit.leaving) return;
    if (CurrentLine == Count() && StructureLetterTyped && Current().structure != 0 && !visit.back) {
      return;
    }
  }
}

void EditLoop(PartsVisit& visit) {
  ShowPrompt(PartsPrompt);
  OpenWindow(WideArea);
  if (!LadderPresent) {
    ResetLines(TheLadder);
    CurrentLine = 0;
    TopLine = 1;
    TheLadder.count = 0;
    if (!EnterNewHeading()) {
      visit.leavingKey = Key::F8;
      return;
    }
  }
  while (!IsLeaving(visit.leavingKey)) {
    // Puts back the entry line that the analysis preparation took away, or appends a new one
    // after the last line was finished; a line that holds a branch is never overwritten.
    if (Count() < MaxBranches) ++TheLadder.count;
    if (Count() - 1 == CurrentLine && TheLadder.Line(Count()).structure == 0) {
      ++CurrentLine;
      Current() = EmptyBranch;
    }
    OpenWindow(WideArea);
    if (!IsShown(CurrentLine)) ShowLine(CurrentLine);
    WriteLineNumber(CurrentLine);
    LineCycle(visit);
    LadderPresent = true;
  }
}

void LoadChosenFile() {
  LadderSaved = true;
  LadderPresent = true;
  ResetLines(TheLadder);
  const LadderLoadResult result = LoadLadder();
  if (!result.Ok()) ConfirmExit(result.Message());
  ShowLadder();
  CurrentLine = static_cast<std::uint8_t>(std::min(Count(), ListLinesShown));
}

}  // namespace

void PartsWindow(KeyCode& key) {
  PartsVisit visit;
  if (key != Key::F7 && key != Key::F9) {
    if (FileExists(TheLadder.fileName)) {
      LoadChosenFile();
    } else {
      LadderPresent = false;
    }
  }
  EditLoop(visit);
  if (visit.leavingKey != Key::F8) BuildSections(TheLadder, TheSectionTable);
  key = visit.leavingKey;
}

void ResetPartsWindowState() {
  CurrentLine = 0;
  StructureLetterTyped = false;
}

}  // namespace lcnet
