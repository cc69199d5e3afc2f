#include "screens/value_entry.h"
#include "core/fixed_text.h"

#include <algorithm>
#include <array>

#include "model/eng_number.h"
#include "screens/parts_display.h"
#include "ui/beep.h"
#include "ui/keyboard.h"
#include "ui/prompt_line.h"
#include "ui/screen_state.h"
#include "ui/text_window.h"
#include "ui/window_layout.h"

namespace lcnet {

namespace {

constexpr int LabelColour = 5;
constexpr int RuleColour = 3;
constexpr int RuleColumn = 12;
// The last list column blanked; column 79 of WideArea is the frame's right edge.
constexpr int ListLastColumn = 78;
constexpr std::size_t MaxTextLength = 7;
// A field wider than this is the Q freq field, where a typed M means mega.
constexpr int MegaFieldWidth = 10;


// Every letter the number reader takes as a prefix, so that nothing is ever typed after one.
bool IsPrefixLetter(char c) {
  return c != '\0' && std::string_view("pPnNuUmkKMG").find(c) != std::string_view::npos;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool HoldsPoint(const std::string& text) { return text.find('.') != std::string::npos; }

std::string FieldLabel(const std::string& name) {
  if (name == "Ri") return "Rin=";
  if (name == "Ro") return "Rout=";
  if (name == "fQ") return "Q freq=";
  return name + "=";
}

// Q fields have no unit and get one blank instead.
std::string FieldUnit(const std::string& name) {
  if (name == "fQ") return "Hz";
  const std::string_view unit = LabelUnit(name);
  return unit.empty() ? std::string(" ") : std::string(unit);
}

bool IsHeadingField(const std::string& name) {
  return name == "Ri" || name == "Ro" || name == "fQ";
}

char TypedCase(KeyCode key, int width) {
  switch (key) {
    case 'U': return 'u';
    case 'N': return 'n';
    case 'P': return 'p';
    case 'M': return width > MegaFieldWidth ? 'M' : 'm';
    default: return static_cast<char>(key);
  }
}

class FieldEditor {
 public:
  FieldEditor(int position, const std::string& name, bool fresh)
      : name_(name), fresh_(fresh), row_(WhereY()) {
    const std::string label = FieldLabel(name);
    WriteAt(label, LabelColour, PositionColumns[position], row_);
    x_ = PositionColumns[position] + static_cast<int>(label.size());
    unit_ = FieldUnit(name);
    const bool hasUnit = unit_ != " ";
    width_ = PositionColumns[position + 1] - x_ - 2 + (hasUnit ? 0 : 1);
    fieldEnd_ = PositionColumns[position + 1] - 1;
  }

  void Run(ComponentValue& value) {
    text_ = fresh_ ? std::string() : value.text;
    for (;;) {
      GotoXY(x_ + place_ - 1, row_);
      const KeyCode key = ReadKeyIn(AllowedKeys());
      if (key == Key::Esc) {
        value.text = "Esc";
        value.value = 0;
        return;
      }
      if (key == Key::Enter) {
        if (Finish(value)) return;
        continue;
      }
      if (!EditingKey(key)) TypeCharacter(key);
    }
  }

 private:
  int Length() const { return static_cast<int>(text_.size()); }

  KeySet AllowedKeys() const {
    KeySet allowed;
    const int lastPlace = fresh_ ? width_ : static_cast<int>(MaxTextLength);
    if (place_ != lastPlace) {
      allowed.AddRange('0', '9');
      if (!HoldsPoint(text_)) allowed.Add('.');
    }
    if (IsHeadingField(name_)) allowed.Add(Key::Esc);
    if (!text_.empty()) {
      allowed.Add(Key::Enter).Add("GKMNPU");
      for (const KeyCode key :
           {Key::Backspace, Key::Left, Key::Right, Key::End, Key::Ins, Key::Del}) {
        allowed.Add(key);
      }
    }
    return allowed;
  }

  bool EditingKey(KeyCode key) {
    switch (key) {
      case Key::Backspace:
        if (place_ > 1) {
          text_.erase(place_ - 2, 1);
          --place_;
          Redraw();
          LadderSaved = false;
        }
        return true;
      case Key::Del:
        if (place_ <= Length()) text_.erase(place_ - 1, 1);
        Redraw();
        LadderSaved = false;
        return true;
      case Key::Left:
        if (place_ > 1) --place_;
        return true;
      case Key::Right:
        if (place_ <= Length()) ++place_;
        return true;
      case Key::End:
        place_ = std::max(1, Length());
        return true;
      case Key::Ins:
        ToggleInsertMode();
        ShowEditCursor();
        return true;
      default:
        return false;
    }
  }

  void TypeCharacter(KeyCode key) {
    const char last = text_.empty() ? '\0' : text_.back();
    const bool prefix = !IsDigit(static_cast<char>(key)) && key != '.';
    if (key == '.' && HoldsPoint(text_)) return Beep();
    // Nothing may follow a prefix letter, or the text would no longer read as a number.
    if (!prefix && IsPrefixLetter(last) && place_ >= Length()) return Beep();
    if (prefix && (place_ <= Length() || IsPrefixLetter(last))) return Beep();
    if (Length() == static_cast<int>(MaxTextLength) && InsertMode) return;
    LadderSaved = false;
    const char typed = TypedCase(key, width_);
    if (!InsertMode && place_ <= Length()) text_.erase(place_ - 1, 1);
    text_.insert(text_.begin() + std::min(place_ - 1, Length()), typed);
    if (text_.size() > MaxTextLength) text_.resize(MaxTextLength);
    Redraw();
    // A character cut off at the seventh place leaves the cursor just after the text.
    place_ = std::min(place_ + 1, Length() + 1);
  }

  void BlankField() { WriteXY(std::string(fieldEnd_ - x_ + 1, ' '), x_, row_); }

  void Redraw() {
    BlankField();
    WriteXY(text_, x_, row_);
  }

  // A text from a file can be edited into one that is no number ("E12", "1.5E", "-"): Enter
  // then beeps and the field stays for correction, since the number reader would end the
  // program on it.
  bool Finish(ComponentValue& value) {
    const std::string tidied = TidyValueText(text_, width_);
    long double number = 0;
    if (!TryParseEngValue(tidied, number)) {
      Beep();
      return false;
    }
    text_ = tidied;
    BlankField();
    // Seven characters in the last field fill it: its blank unit would fall on the frame.
    WriteXY((text_ + unit_).substr(0, fieldEnd_ - x_ + 1), x_, row_);
    value.text = text_;
    value.value = number;
    return true;
  }

  std::string name_;
  bool fresh_;
  int row_;
  int x_ = 1;
  int width_ = 1;
  int fieldEnd_ = 1;
  std::string unit_;
  std::string text_;
  int place_ = 1;  // the cursor's place in the text, from 1
};

void RunDialogue(int line, bool fresh) {
  ShowPrompt(ValuePrompt);
  OpenWindow(WideArea);
  const int row = ListRow(line);
  if (fresh) {
    WriteAt(std::string(1, '\xB3'), RuleColour, RuleColumn, row);
    WriteXY(std::string(ListLastColumn - RuleColumn, ' '), RuleColumn + 1, row);
  }
  Branch& branch = TheLadder.Line(line);
  WriteXY(std::string(1, static_cast<char>(branch.structure)), LetterColumn, row);
  ForEachField(line, [&](int position, int slotIndex) {
    GotoXY(PositionColumns[position], row);
    const std::string name(SlotLabel(branch.structure, slotIndex));
    if (fresh) {
      EnterValue(position, name, branch.values[slotIndex]);
    } else {
      EditValue(position, name, branch.values[slotIndex]);
    }
  });
}

}  // namespace

std::string TidyValueText(std::string text, int width) {
  char prefix = '\0';
  if (!text.empty() && IsPrefixLetter(text.back())) {
    prefix = text.back();
    text.pop_back();
  }
  // A value read from a file may carry a sign, and one of a tera or more an exponent. The rules
  // are for the digits between them: a negative value keeps its prefix as a positive one does.
  std::string sign, exponent;
  if (!text.empty() && text.front() == '-') {
    sign = "-";
    text.erase(0, 1);
  }
  if (const auto e = text.find_first_of("Ee"); e != std::string::npos) {
    exponent = text.substr(e);
    text.erase(e);
  }
  const bool plain = sign.empty() && exponent.empty();
  long double number = 0;
  if (!TryParseDecimal(text, number)) number = 0;
  if (number < 1e-9L) prefix = '\0';
  if (number == 0 && !text.empty()) sign.clear();  // a zero keeps no sign either
  if (plain && (text.empty() || text.front() == '.')) {
    if (prefix != '\0' && static_cast<int>(text.size()) == width - 1) text.pop_back();
    text = "0" + text;
    if (text.size() > MaxTextLength) text.resize(MaxTextLength);
  } else if (!plain && !text.empty() && text.front() == '.' &&
             sign.size() + text.size() + exponent.size() + (prefix != '\0') < MaxTextLength) {
    // Beside a sign or an exponent a "0" that finds no room is left out, not a digit.
    text = "0" + text;
  }
  if (HoldsPoint(text)) {
    while (text.back() == '0') text.pop_back();
    while (text.size() > 1 && text[0] == '0' && text[1] != '.') text.erase(0, 1);
  } else {
    while (text.size() > 1 && text[0] == '0') text.erase(0, 1);
  }
  if (!text.empty() && text.back() == '.') text.pop_back();
  text = sign + text + exponent;
  if (prefix != '\0') {
    // The "0" put in front of a point may leave no room: the last digit goes, not the prefix.
    if (text.size() >= MaxTextLength) text.resize(MaxTextLength - 1);
    text += prefix;
  }
  return text;
}

void EnterValue(int position, const std::string& name, ComponentValue& value) {
  FieldEditor(position, name, true).Run(value);
}

void EditValue(int position, const std::string& name, ComponentValue& value) {
  FieldEditor(position, name, false).Run(value);
}

void EntryDialogue(int line) { RunDialogue(line, true); }

void EditDialogue(int line) { RunDialogue(line, false); }
}  // namespace lcnet
