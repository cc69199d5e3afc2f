/*
 * Runs the filter design form over the current screen and replaces TheLadder with the result.
 * DesignBox walks through the fields in enum order, skipping those the current choices make
 * inactive; RunChoice or RunNumber edits one field in the shared DesignFields and tells it to go
 * on, go back or quit. After the last field the texts become a FilterRequest, and only a
 * successful design leads to the question about unsaved work and the replacement. Each way out
 * restores the saved screen first.
 */
#include "screens/design_box.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "core/fixed_text.h"
#include "model/design/filter_design.h"
#include "model/eng_number.h"
#include "model/ladder.h"
#include "model/ladder_file.h"
#include "screens/stored_files.h"
#include "screens/file_messages.h"
#include "screens/parts_display.h"
#include "ui/beep.h"
#include "ui/keyboard.h"
#include "ui/prompt_line.h"
#include "ui/screen_state.h"
#include "ui/text_window.h"
#include "ui/window_layout.h"

namespace lcnet {

namespace {

constexpr WindowLayout DesignLayout{15, 5, 17, 50, 4, SingleFrame};
constexpr int LabelColumn = 3;
constexpr int ValueColumn = 17;
constexpr int HintRow = 15;

constexpr std::string_view ChoicePrompt =
    " Space - next choice   Enter - accept   \x18 - back                   Esc - Quit ";
constexpr std::string_view NumberPrompt =
    " Use k, M, G, m, u, n, p, not exponents   Enter - accept  \x18 - back   Esc - Quit";
// The parts window's own question before its ladder is replaced.
constexpr std::string_view SaveQuestion = "    File not saved, Save?    ";

// The order matters three times: it is the order of visiting, the screen row (see Row) and the
// index into DesignFields::texts. A field that decides whether another is active, or what it
// accepts, must come before it, so that the dependent field is passed again after a change.
enum Field { Type, Response, Order, Cutoff, Bandwidth, Ripple, Stopband, StopbandLoss, Rin, Rout, First, Rounding,
             FieldCount };

constexpr std::array<std::string_view, 4> TypeNames{"Butterworth", "Chebyshev", "Bessel", "Elliptic"};
constexpr std::array<std::string_view, 4> ResponseNames{"Low-pass", "High-pass", "Band-pass", "Band-stop"};
constexpr std::array<std::string_view, 2> FirstNames{"Shunt", "Series"};
constexpr std::array<std::string_view, 7> RoundingNames{"None", "E6", "E12", "E24", "E48", "E96", "E192"};
// Runs parallel to RoundingNames: choice 3 shows "E24" and requests 24, while "None" requests 0.
constexpr std::array<int, 7> RoundingSeries{0, 6, 12, 24, 48, 96, 192};

// The choices are indexes into the name tables; type and response are also cast straight to
// FilterFamily and FilterResponse, so those enums and the tables must keep the same order. The
// entries of `texts` that belong to choice fields stay empty.
struct DesignFields {
  int type = 0, response = 0, first = 0, rounding = 0;
  std::array<std::string, FieldCount> texts;  // of the number fields
  bool stopbandAccepted = false;  // until then the stopband follows the response and the band
};

bool IsBand(const DesignFields& f) { return f.response >= 2; }
bool NeedsRipple(const DesignFields& f) { return f.type == 1 || f.type == 3; }
bool ByLoss(const DesignFields& f) { return f.texts[Order] == "0"; }

// Decides what is visited, drawn as a value and put into the request. A Butterworth of order 5 has
// neither stopband field, an elliptic of order 5 has the stopband but not its loss, and order "0"
// brings in both for each family.
bool IsActive(const DesignFields& f, int field) {
  switch (field) {
    case Bandwidth: return IsBand(f);
    case Ripple: return NeedsRipple(f);
    case Stopband: return f.type == 3 || ByLoss(f);
    case StopbandLoss: return ByLoss(f);
    default: return true;
  }
}

bool IsChoice(int field) { return field == Type || field == Response || field == First || field == Rounding; }

std::string_view Label(const DesignFields& f, int field) {
  switch (field) {
    case Type: return "Type";
    case Response: return "Response";
    case Order: return "Order";
    case Cutoff: return IsBand(f) ? "Centre" : "Cut-off";
    case Bandwidth: return "Bandwidth";
    case Ripple: return "Ripple";
    case Stopband: return IsBand(f) ? "Stop width" : "Stopband";
    case StopbandLoss: return "Stop loss";
    case Rin: return "Rin";
    case Rout: return "Rout";
    case First: return "First arm";
    default: return "Rounding";
  }
}

std::string_view Unit(int field) {
  switch (field) {
    case Cutoff:
    case Bandwidth:
    case Stopband: return "Hz";
    case Ripple:
    case StopbandLoss: return "dB";
    case Rin:
    // OhmSign is a single character without a terminating null, so the length is given by hand.
    case Rout: return std::string_view(&OhmSign, 1);
    default: return "";
  }
}

std::string_view Hint(int field) {
  switch (field) {
    case Order: return "0: the least order for the stopband loss";
    case Stopband: return "the edge, or the width about the centre";
    case Rout: return "0: the load the design needs";
    case Rounding: return "Enter designs the ladder";
    default: return "";
  }
}

std::string ChoiceText(const DesignFields& f, int field) {
  switch (field) {
    case Type: return std::string(TypeNames[static_cast<std::size_t>(f.type)]);
    case Response: return std::string(ResponseNames[static_cast<std::size_t>(f.response)]);
    case First: return std::string(FirstNames[static_cast<std::size_t>(f.first)]);
    default: return std::string(RoundingNames[static_cast<std::size_t>(f.rounding)]);
  }
}

// Turns ZeroSubstitute back into a true 0, so that the test for Rout above zero in SpecOf can tell
// "0" from a real load. The parse result is not looked at: by the time a request is built, the
// active number fields have passed Acceptable.
long double Number(const std::string& text) {
  long double value = 0;
  TryParseEngValue(text, value);
  return value == ZeroSubstitute ? 0 : value;
}

// A stopband on the right side of the pass band: twice the cut-off, half of it, three times
// the bandwidth or a third of it.
std::string DefaultStopband(const DesignFields& f) {
  // A cut-off of 1M gives 2 MHz for low-pass and 500 kHz for high-pass; a bandwidth of 100k gives
  // 300 kHz for band-pass and about 33.3 kHz for band-stop.
  switch (f.response) {
    case 0: return FormatEngValue(2 * Number(f.texts[Cutoff]));
    case 1: return FormatEngValue(Number(f.texts[Cutoff]) / 2);
    case 2: return FormatEngValue(3 * Number(f.texts[Bandwidth]));
    default: return FormatEngValue(Number(f.texts[Bandwidth]) / 3);
  }
}

// Type (0) lands on row 2 and Rounding (11) on row 13, two rows above HintRow; a further field
// needs room here.
int Row(int field) { return 2 + field; }

void DrawField(const DesignFields& f, int field) {
  const int row = Row(field);
  WriteXY(FitText(std::string(Label(f, field)), ValueColumn - LabelColumn), LabelColumn, row);
  std::string value;
  if (!IsActive(f, field)) {
    value = "-";
  } else if (IsChoice(field)) {
    value = ChoiceText(f, field);
  } else {
    // Only the display is computed here; DesignBox stores the default in `texts` when the field is
    // reached.
    const bool followsBand = field == Stopband && !f.stopbandAccepted;
    value = (followsBand ? DefaultStopband(f) : f.texts[static_cast<std::size_t>(field)]) + std::string(Unit(field));
  }
  WriteXY(FitText(value, DesignLayout.width - 2 - ValueColumn), ValueColumn, row);
}

void DrawBox(const DesignFields& f) {
  static constexpr PlacedText Texts[] = {{17, 1, " Filter Design "}, {12, 17, " Enter - next, Esc - Quit "}};
  ShowWindowWith(DesignLayout, Texts);
  for (int field = 0; field < FieldCount; ++field) DrawField(f, field);
}

void ShowHint(int field) {
  WriteXY(FitText(std::string(Hint(field)), DesignLayout.width - 2 - LabelColumn), LabelColumn, HintRow);
}

enum class Step { Next, Back, Quit };

// Space changes the field itself, so a new choice stays even when the user leaves with the up key.
// RunNumber differs: it edits a copy.
Step RunChoice(DesignFields& f, int field) {
  ShowPrompt(ChoicePrompt);
  for (;;) {
    DrawField(f, field);
    GotoXY(ValueColumn, Row(field));
    const KeyCode key = ReadKeyIn(KeySet{Key::Space, Key::Enter, Key::Esc, Key::Up});
    if (key == Key::Enter) return Step::Next;
    if (key == Key::Esc) return Step::Quit;
    if (key == Key::Up) return Step::Back;
    int& choice = field == Type ? f.type : field == Response ? f.response : field == First ? f.first : f.rounding;
    // These counts must match the sizes of the name tables, since ChoiceText indexes them
    // unchecked. The remainder wraps the choice: rounding 6 (E192) goes on to 0 (None).
    const int count = field == Type ? 4 : field == Response ? 4 : field == First ? 2 : 7;
    choice = (choice + 1) % count;
    // The fields a choice brings in or takes out change with it.
    for (int other = 0; other < FieldCount; ++other) DrawField(f, other);
  }
}

// The value of a number field: an engineering number above zero; the order a whole number
// up to the family's limit (0 for the least order); Rout zero or more.
bool Acceptable(const DesignFields& f, int field, const std::string& text) {
  if (field == Order) {
    // At most two characters, all digits, reach std::stoi, so it can neither throw nor overflow.
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const int order = std::stoi(text);
    const FilterFamily family = static_cast<FilterFamily>(f.type);
    // An elliptic design refuses order 1 but still takes 0.
    return order == 0 || (order <= FamilyOrderLimit(family) && (family != FilterFamily::Elliptic || order >= 2));
  }
  long double value = 0;
  if (!TryParseEngValue(text, value) || !std::isfinite(value)) return false;
  if (field == Rout) return value >= 0;
  // Compared with ZeroSubstitute and not with 0, because Number would read that value as zero.
  return value > ZeroSubstitute;
}

// Edits a copy of the stored text. Only Enter on an acceptable value writes it back; a refused
// value beeps and stays open for correction, and the up key redraws the stored value in place of
// the abandoned edit.
Step RunNumber(DesignFields& f, int field) {
  ShowPrompt(NumberPrompt);
  std::string& stored = f.texts[static_cast<std::size_t>(field)];
  std::string text = stored;
  for (;;) {
    WriteXY(FitText(text + std::string(Unit(field)), DesignLayout.width - 2 - ValueColumn), ValueColumn, Row(field));
    GotoXY(ValueColumn + static_cast<int>(text.size()), Row(field));
    KeySet allowed{Key::Enter, Key::Esc, Key::Up, Key::Backspace};
    // As in the value fields of the list: one point, and nothing after a prefix letter.
    const bool endsInPrefix = !text.empty() && std::string_view("pnumkKMG").find(text.back()) != std::string_view::npos;
    // After "100k" only Backspace, Enter, Esc and the up key are left; after "1.5" digits and
    // prefixes still go, but no second point.
    if (text.size() < EngTextLength && !endsInPrefix) {
      allowed.AddRange('0', '9');
      if (field != Order) {
        allowed.Add("pnumkKMG");
        if (text.find('.') == std::string::npos) allowed.Add('.');
      }
    }
    const KeyCode key = ReadKeyInExact(allowed);
    if (key == Key::Esc) return Step::Quit;
    if (key == Key::Up) {
      DrawField(f, field);
      return Step::Back;
    }
    if (key == Key::Backspace) {
      if (!text.empty()) text.pop_back();
    } else if (key == Key::Enter) {
      if (Acceptable(f, field, text)) {
        stored = text;
        return Step::Next;
      }
      Beep();
    } else {
      text += static_cast<char>(key);
    }
  }
}

// Sets only what applies to the chosen design; members for inactive fields keep the defaults of
// FilterRequest. The texts must have been accepted, as std::stoi throws on anything that is not a
// number.
FilterRequest SpecOf(const DesignFields& f) {
  FilterRequest request;
  request.family = static_cast<FilterFamily>(f.type);
  request.response = static_cast<FilterResponse>(f.response);
  request.order = std::stoi(f.texts[Order]);
  (IsBand(f) ? request.centreHz : request.cutoffHz) = Number(f.texts[Cutoff]);
  if (IsBand(f)) request.bandwidthHz = Number(f.texts[Bandwidth]);
  if (NeedsRipple(f)) request.rippleDb = Number(f.texts[Ripple]);
  if (IsActive(f, Stopband)) request.stopbandHz = Number(f.texts[Stopband]);
  if (IsActive(f, StopbandLoss)) request.stopbandLossDb = Number(f.texts[StopbandLoss]);
  request.rin = Number(f.texts[Rin]);
  // A Rout of 0 leaves request.rout unset, which stands for the load the design needs.
  if (Number(f.texts[Rout]) > 0) request.rout = Number(f.texts[Rout]);
  request.seriesFirst = f.first == 1;
  request.preferredSeries = RoundingSeries[static_cast<std::size_t>(f.rounding)];
  return request;
}

// The negated comparison also sends a NaN to the fallback.
std::string TextOr(const ComponentValue& value, std::string_view fallback) {
  return value.text.empty() || !(value.value > 0) ? std::string(fallback) : value.text;
}

// The stopband text is left empty, because it depends on the response and the band and is worked
// out when needed.
DesignFields StartingFields() {
  DesignFields f;
  // Moved in whole: GCC 12 warns falsely of an overlap when a literal is assigned here.
  f.texts[Order] = std::string("5");
  f.texts[Cutoff] = TextOr(TheLadder.qFreq, "1M");
  f.texts[Bandwidth] = std::string("100k");
  f.texts[Ripple] = std::string("0.1");
  f.texts[StopbandLoss] = std::string("40");
  f.texts[Rin] = TextOr(TheLadder.rin, "50");
  f.texts[Rout] = TextOr(TheLadder.rout, "50");
  return f;
}

// The parts window's question and save; false when the save was asked for and failed.
bool SavedIfWanted() {
  // A ladder with a count of 1 or less is replaced without asking.
  if (LadderSaved || TheLadder.count <= 1) return true;
  if (AskYesNo(SaveQuestion) != 'Y') return true;
  const LadderSaveResult result = SaveLadder();
  if (result.Ok()) return true;
  // Keeps the ladder marked as unsaved after the failure, so the question comes up again next
  // time.
  LadderSaved = false;
  ShowMessage(LadderSaveMessage(result.error));
  return false;
}

}  // namespace

// Returns true only when TheLadder has been replaced; on quitting or a failed save the result is
// false and no design is taken over.
bool DesignBox() {
  ScreenState underneath;
  SaveScreenState(underneath);
  DesignFields fields = StartingFields();
  DrawBox(fields);
  int field = 0;
  for (;;) {
    ShowHint(field);
    if (field == Stopband && !fields.stopbandAccepted) {
      // Must be in `texts` before RunNumber copies it for editing. Until the user accepts a
      // stopband, each visit works it out afresh from the present cut-off or bandwidth.
      fields.texts[Stopband] = DefaultStopband(fields);
      DrawField(fields, field);
    }
    const Step step = IsChoice(field) ? RunChoice(fields, field) : RunNumber(fields, field);
    if (step == Step::Quit) {
      RestoreScreenState(underneath);
      return false;
    }
    if (step == Step::Back) {
      // Type is active in every design, so the search backwards ends at 0 at the latest. For a
      // low-pass Butterworth of order 5, going back from Rin passes four inactive fields and stops
      // at Cutoff.
      do field = field == 0 ? 0 : field - 1;
      while (field > 0 && !IsActive(fields, field));
      continue;
    }
    if (field == Stopband) fields.stopbandAccepted = true;
    // An order of 0 brings in the stopband fields.
    for (int other = 0; other < FieldCount; ++other) DrawField(fields, other);
    do ++field;
    while (field < FieldCount && !IsActive(fields, field));
    if (field < FieldCount) continue;
    // Designed before anything is asked or replaced: a design that fails leaves the old ladder
    // alone and returns to the first field with all entries kept.
    const DesignOutcome outcome = DesignFilter(SpecOf(fields));
    if (!outcome.design) {
      Beep();
      ShowMessage(outcome.error);
      field = 0;
      continue;
    }
    if (!SavedIfWanted()) {
      RestoreScreenState(underneath);
      return false;
    }
    // The assignment below overwrites the whole ladder, so the file name is carried across by
    // hand.
    const std::string fileName = TheLadder.fileName;
    TheLadder = outcome.design->ladder;
    TheLadder.fileName = fileName;
    LadderSaved = false;
    LadderPresent = true;
    // The frame and the title stay; the list is drawn anew, rows of lines past the new count
    // emptied.
    RestoreScreenState(underneath);
    ShowLadder();
    for (int line = TheLadder.count + 1; line <= ListLinesShown; ++line) ShowLine(line);
    return true;
  }
}

}  // namespace lcnet
