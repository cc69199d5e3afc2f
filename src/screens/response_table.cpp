#include "screens/response_table.h"

#include <string>
#include <string_view>

#include "model/eng_number.h"
#include "model/ladder_analysis.h"
#include "model/response_rows.h"
#include "model/ladder.h"
#include "ui/clock.h"
#include "ui/frequency_unit.h"
#include "ui/keyboard.h"
#include "ui/printer_ready.h"
#include "ui/prompt_line.h"
#include "ui/window_scroll.h"
#include "ui/screen_state.h"
#include "ui/text_window.h"
#include "ui/window_layout.h"

namespace lcnet {

bool ShowImmittance = false;
bool ShowImpedance = false;
bool PrintTable = false;

void ResetResponseTableSettings() {
  ShowImmittance = false;
  ShowImpedance = false;
  PrintTable = false;
}

namespace {

constexpr long double DialogueCancelled = 0;

constexpr std::string_view RadianHeading =
    "  FREQ(Rad/s)  ATTEN(dB)   PHASE(Rad)    DELAY(Sec)    RET LOSS(dB)  VSWR";
constexpr std::string_view HertzHeading =
    "  FREQ(Hz)     ATTEN(dB)   PHASE(Deg)    DELAY(Sec)    RET LOSS(dB)  VSWR";
constexpr int ImmittanceHeadingColumn = 57;
constexpr int HeadingColour = 5;
constexpr int PrinterErrorColour = 0;
constexpr int EntryColour = 3;
constexpr int PagingColour = 6;

// Screen columns of the row texts inside the list area.
constexpr int FrequencyColumn = 4, AttenuationColumn = 16, PhaseColumn = 28, DelayColumn = 42,
              Column5Column = 56, Column6Column = 69;

ReflectionColumns ChosenColumns() { return {ShowImmittance, ShowImpedance}; }

KeyCode AskOnTitleLine(std::string_view question, const KeySet& answers) {
  ShowWindow(TitleLine);
  WriteXY(question, 1, 1);
  return ReadKeyIn(answers);
}

// In the title line, which is the current window; true for R. The line is cleared first, so no
// letter of the question before stands beside it.
bool RetryChosen() {
  ClearWindow();
  WriteAt("Printer Error, (A)bort or (R)etry", PrinterErrorColour, 2, 1);
  return ReadKeyIn({'A', 'R', Key::Esc}) == 'R';
}

// Asked while the rows are written: the screen is given back as it was.
bool PrinterGivenUpDuringTable() {
  ScreenState kept;
  SaveScreenState(kept);
  OpenWindow(TitleLine);
  const bool retry = RetryChosen();
  RestoreScreenState(kept);
  return !retry;
}

// Until the printer is ready or the user gives up; giving up leaves PrintTable off, and so does
// giving up a printer that stops taking the header.
void PrintTableHeader() {
  if (!AwaitPrinter(RetryChosen)) return;
  PrintTable = PrintAsTaken(
      PrintedTableHeader(TheLadder.fileName, ShownDateText(), UseRadians, ChosenColumns()),
      [] { return !RetryChosen(); });
}

// The questions before the table. Returns the frequency scale, or 0 when Esc was pressed.
long double AskTableQuestions() {
  KeyCode key = AskOnTitleLine("Use (R)adians or (H)ertz?", {'R', 'H', Key::Esc});
  if (key == Key::Esc) return DialogueCancelled;
  UseRadians = key == 'R';
  const long double scale = UseRadians ? RadianScale : HertzScale;
  key = AskOnTitleLine("Include (V)SWR or (I)mmittance?", {'V', 'I', Key::Esc});
  if (key == Key::Esc) return DialogueCancelled;
  ShowImmittance = key == 'I';
  if (ShowImmittance) {
    key = AskOnTitleLine("Include (I)mpedance or (A)dmittance?", {'I', 'A', Key::Esc});
    if (key == Key::Esc) return DialogueCancelled;
    ShowImpedance = key == 'I';
  }
  key = AskOnTitleLine("Print Results ? -  (Y) / (N) ", {'Y', 'N', Key::Esc});
  if (key == Key::Esc) return DialogueCancelled;
  if (key == 'Y') PrintTableHeader();
  return scale;
}

long double ResponseTableDialog() {
  PrintTable = false;
  ShowPrompt(" ESC to exit  ");
  WindowState window;
  SaveWindowState(window);
  SetCursorShape(InsertCursor);
  const long double scale = AskTableQuestions();
  RestoreWindowState(window);
  return scale;
}

// 0 for Esc, else the number typed (at most two digits).
int AskFrequencyCount() {
  WriteXY("Input number of freqs ", 2, 1);
  if (ShowImmittance) ShowPrompt("                 Esc  - exit ");
  const int column = WhereX();
  const int row = WhereY();
  const KeySet keys = KeySet{Key::Backspace, Key::Enter, Key::Esc}.AddRange('0', '9');
  std::string digits;
  for (;;) {
    const KeyCode key = ReadKeyIn(keys);
    if (key == Key::Esc) {
      digits.clear();
      break;
    }
    if (key == Key::Enter) {
      if (!digits.empty()) break;
    } else if (key == Key::Backspace) {
      if (!digits.empty()) digits.pop_back();
    } else if (digits.size() < 2) {
      digits += static_cast<char>(key);
    }
    WriteXY(digits + "  ", column, row);
    GotoXY(column + static_cast<int>(digits.size()), row);
  }
  ShowWindow(TitleLine);
  return digits.empty() ? 0 : std::stoi(digits);
}

// A frequency of at most 7 characters that ends with a blank or a prefix letter; a typed m
// means mega here, as there are no millihertz to enter. Esc gives "-1".
EngText EnterFrequencyText() {
  const int column = WhereX();
  const int row = WhereY();
  EngText text;
  const auto show = [&] {
    WriteAt(text + "  ", EntryColour, column, row);
    GotoXY(column + static_cast<int>(text.size()), row);
  };
  show();
  for (;;) {
    KeySet keys = KeySet{Key::Backspace, Key::Enter, Key::Esc, Key::Space}.AddRange('0', '9');
    keys.Add("KMG");
    if (text.find('.') == EngText::npos) keys.Add('.');
    const KeyCode key = ReadKeyIn(keys);
    if (key == Key::Esc) return "-1";
    if (key == Key::Backspace) {
      if (!text.empty()) text.pop_back();
      show();
      continue;
    }
    const char typed = key == Key::Enter ? ' ' : key == 'K' ? 'k' : static_cast<char>(key);
    const bool ends = typed == ' ' || typed == 'k' || typed == 'M' || typed == 'G';
    if (ends && text.empty()) continue;
    if (text.size() < EngTextLength) text += typed;
    if (text.front() == '.') text = "0" + text;
    show();
    if (ends) return text;
  }
}

struct FrequencyRangeEntry {
  int count = 0;
  long double start = 0;
  long double stop = 0;
};

FrequencyRangeEntry AskFrequencyRange() {
  WindowState window;
  SaveWindowState(window);
  ShowWindow(TitleLine);
  FrequencyRangeEntry range;
  range.count = AskFrequencyCount();
  if (range.count == 0) return range;
  ShowPrompt(UseRadians ? "                                       Esc to exit  "
                        : " Enter Freq using k, M, G, etc, do not use exponents - Esc to exit");
  if (range.count == 1) {
    WriteXY("Frequency ", 2, 1);
    range.start = ParseEngValue(EnterFrequencyText());
    range.stop = range.start;
  } else {
    WriteXY("Start Frequency ", 2, 1);
    range.start = ParseEngValue(EnterFrequencyText());
    if (range.start < 0) return range;
    ShowWindow(TitleLine);
    WriteXY("Stop Frequency ", 2, 1);
    range.stop = ParseEngValue(EnterFrequencyText());
  }
  RestoreWindowState(window);
  return range;
}

void PutTableRow(const TableRow& row, int line, int number) {
  WriteXY(row.frequency, FrequencyColumn, line);
  WriteXY(row.attenuation, AttenuationColumn, line);
  WriteXY(row.phase, PhaseColumn, line);
  WriteXY(row.delay, DelayColumn, line);
  WriteXY(row.column5, Column5Column, line);
  WriteXY(row.column6, Column6Column, line);
  // A printer that stops taking the rows, or whose write fails, can be given up, and the table
  // goes on on the screen only.
  if (PrintTable && !PrintAsTaken(PrintedTableRow(row, number), PrinterGivenUpDuringTable)) {
    PrintTable = false;
  }
}

void ShowPagingMessage() {
  WindowState window;
  SaveWindowState(window);
  OpenWindow(TitleLine);
  WriteXY(std::string(30, ' '), 2, 1);
  WriteAt("Press Space Bar for more", PagingColour, 2, 1);
  RestoreWindowState(window);
}

// Ranges until Esc, a count of 0 or a negative frequency.
void RunTableLoop(long double scale) {
  const ReflectionColumns columns = ChosenColumns();
  TablePosition position;
  for (;;) {
    const FrequencyRangeEntry range = AskFrequencyRange();
    if (range.start < 0 || range.stop < 0 || range.count == 0) return;
    for (const long double w : RangeFrequencies(range.count, range.start, range.stop, scale)) {
      if (PageIsFull(position)) {
        ShowPagingMessage();
        if (ReadKeyIn({Key::Space, Key::Esc}) == Key::Esc) return;
        ScrollWindow(ScrollUp, PagingScrollCount(position));
        MoveToLastLine(position);
      }
      PutTableRow(ComputeTableRow(TheLadder, TheSectionTable, w, scale, columns), position.line,
                  position.number);
      AdvanceTablePosition(position);
    }
  }
}

}  // namespace

void ShowResponseTable() {
  ScreenState screen;
  SaveScreenState(screen);
  UseRadians = true;
  ShowWindow(FullScreen);
  UpdateClock();
  ShowWindow(MainFrame);
  WriteXY("\xC7" + std::string(78, '\xC4') + "\xB6", 1, 3);
  const long double scale = ResponseTableDialog();
  if (scale != DialogueCancelled) {
    WriteAt(UseRadians ? RadianHeading : HertzHeading, HeadingColour, 2, 2);
    if (ShowImmittance) {
      WriteAt(ShowImpedance ? "Real   IMP    Imag" : "Real   ADM    Imag", HeadingColour,
              ImmittanceHeadingColumn, 2);
    }
    OpenWindow(ListArea);
    RunTableLoop(scale);
  }
  RestoreScreenState(screen);
}

}  // namespace lcnet
