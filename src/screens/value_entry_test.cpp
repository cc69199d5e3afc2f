/*
 * Drives the value field editor and the branch dialogues with scripted keys, then compares stored
 * text and value, screen cells, beeps and the saved flag. The fixture's helpers queue the keys,
 * open the field's window and place the cursor before the editor starts, because the editor reads
 * keys until Enter or Esc and takes its row from the cursor. A script without a closing Enter ends
 * in ScriptEnd, which lets a test look at a field still being edited. Other tests call the tidying
 * function directly or check how list rows are drawn.
 */
#include "screens/value_entry.h"

#include <string>
#include <utility>
#include <vector>

#include "model/eng_number.h"
#include "screens/parts_display.h"
#include "ui/screen_state.h"
#include "ui/screen_test_fixture.h"
#include "ui/text_window.h"
#include "ui/window_layout.h"

namespace lcnet {
namespace {

std::string K(KeyCode key) { return std::string(1, static_cast<char>(key)); }

// Repeats the editor's labels, because its own helper is local to its source file; a label changed
// there must be changed here too.
std::string FieldLabel(const std::string& name) {
  if (name == "Ri") return "Rin=";
  if (name == "Ro") return "Rout=";
  if (name == "fQ") return "Q freq=";
  return name + "=";
}

const std::string Ohm(1, OhmSign);
const std::string Enter = K(Key::Enter);

class ValueEntryTest : public ScreenTest {
 protected:
  ValueEntryTest() {
    DrawPartsFrame();
    LadderSaved = true;
  }

  static bool IsHeading(int position) { return position >= 8; }

  // Opens the window of the field's row: list row 1 or the heading line.
  static void OpenFieldRow(int position) {
    OpenWindow(IsHeading(position) ? HeadingLine : WideArea);
    // The editor takes its row from the cursor when it is constructed, so the cursor must be on
    // row 1 by then.
    GotoXY(1, 1);
  }

  // The screen text from the field's label on: list row 1 (screen row 5) or the heading line.
  std::string Shown(int position, std::size_t length) const {
    // Indexed by position: 1 to 6 are list columns and 8 to 10 heading columns, while 0 and 7 are
    // no fields.
    static constexpr int Columns[] = {0, 13, 24, 35, 47, 59, 69, 79, 1, 15, 29};
    // Column 1 of the list window is screen column 2, so position 1 at list column 13 is found at
    // screen column 14.
    const int screenColumn =
        IsHeading(position) ? HeadingLine.left + Columns[position] - 1 : Columns[position] + 1;
    return console.TextAt(screenColumn, IsHeading(position) ? 3 : 5, static_cast<int>(length));
  }

  ComponentValue TypeIntoEnterValue(int position, const std::string& name,
                                    const std::string& keys) {
    console.Type(keys);
    OpenFieldRow(position);
    // The old content is there to be ignored: the entry starts from an empty text, so a stray
    // "old" would show up in the result.
    ComponentValue value{123, "old"};
    EnterValue(position, name, value);
    return value;
  }

  ComponentValue TypeIntoEditValue(int position, const std::string& name, const std::string& text,
                      const std::string& keys) {
    ComponentValue value{ParseEngValue(text), text};
    console.Type(keys);
    OpenFieldRow(position);
    EditValue(position, name, value);
    return value;
  }
};

// The shown text runs from the label through the unit to the blank after it, so leftovers of the
// typed text behind the field are noticed. The beeps count the refused keys.
struct EntryCase {
  int position;
  std::string name, keys;
  std::string text;
  long double value;
  std::string shown;
  int beeps;
};

// The cases cover letter case, tidying and refused keys. An m stays milli, even if typed as M,
// unless the field is wider than ten places: 10m gives 10M in the Q freq field but 10M gives 10m
// in Rout. The last place of a field takes no digit: Qc has 69 - 62 - 2 + 1 = 6 places, so of
// 1234567 the 6 and the 7 beep and 12345 remains. Enter on an empty text is refused with a beep as
// well.
TEST_F(ValueEntryTest, EnterValueStoresTheTidiedTextAndItsValue) {
  const std::vector<EntryCase> cases{
      {1, "C", "4.7k\r", "4.7K", 4700, "C=4.7KF ", 0},
      {1, "C", "4.7K\r", "4.7K", 4700, "C=4.7KF ", 0},
      {10, "fQ", "10m\r", "10M", 10e6L, "Q freq=10MHz ", 0},
      {10, "fQ", "1.5g\r", "1.5G", 1.5e9L, "Q freq=1.5GHz ", 0},
      {1, "R", "10m\r", "10m", 10e-3L, "R=10m" + Ohm + " ", 0},
      {8, "Ri", "10m\r", "10m", 10e-3L, "Rin=10m" + Ohm + " ", 0},
      {9, "Ro", "10M\r", "10m", 10e-3L, "Rout=10m" + Ohm + " ", 0},
      {1, "C", "0.000\r", "0", ZeroSubstitute, "C=0F ", 0},
      {1, "L", "0k\r", "0", ZeroSubstitute, "L=0H ", 0},
      {1, "C", ".5u\r", "0.5u", 0.5e-6L, "C=0.5uF ", 0},
      {1, "C", "2.2n\r", "2.2n", 2.2e-9L, "C=2.2nF ", 0},
      {1, "C", "100p\r", "100p", 100e-12L, "C=100pF ", 0},
      {1, "C", "007.50\r", "7.5", 7.5L, "C=7.5F ", 0},
      {5, "Ql", "00.5\r", "0.5", 0.5L, "Ql=0.5 ", 0},
      // Refused characters beep and change nothing.
      {1, "C", "1..5\r", "1.5", 1.5L, "C=1.5F ", 1},
      {1, "C", "5k3\r", "5K", 5000, "C=5KF ", 1},
      {1, "C", "5k.\r", "5K", 5000, "C=5KF ", 1},
      {1, "C", "5kk\r", "5K", 5000, "C=5KF ", 1},
      {1, "C", "12" + K(Key::Left) + "k\r", "12", 12, "C=12F ", 1},
      {1, "C", "\r1\r", "1", 1, "C=1F ", 1},
      {1, "C", K(Key::Esc) + "1\r", "1", 1, "C=1F ", 1},
      {1, "C", "1" + K(Key::Home) + "\r", "1", 1, "C=1F ", 1},
      // The last place of the field takes only a prefix letter.
      {5, "Qc", "1234567\r", "12345", 12345, "Qc=12345 ", 2},
      {5, "Qc", "12345u\r", "12345u", 12345e-6L, "Qc=12345u ", 0},
      {1, "C", "1234567\r", "123456", 123456, "C=123456F ", 1},
      {1, "C", "123456u\r", "123456u", 123456e-6L, "C=123456uF ", 0},
      {8, "Ri", ".12345k\r", "0.1234K", 123.4L, "Rin=0.1234K" + Ohm + " ", 0},
      // Seven characters fill any field; in insert mode more are dropped silently.
      {10, "fQ", "12345678\r", "1234567", 1234567, "Q freq=1234567Hz ", 0},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.name + " " + c.keys);
    // The console keeps a running total over the cases, so each case counts from its own start.
    const int beepsBefore = console.Beeps();
    const ComponentValue value = TypeIntoEnterValue(c.position, c.name, c.keys);
    EXPECT_EQ(value.text, c.text);
    // The tolerance is relative because the typed values run from 1e-10 to 1.5e9; a fixed one
    // would be too loose for the small ones or too tight for the large.
    EXPECT_NEAR(value.value, c.value, c.value * 1e-15L);
    EXPECT_EQ(Shown(c.position, c.shown.size()), c.shown);
    EXPECT_EQ(console.Beeps() - beepsBefore, c.beeps);
  }
}

TEST_F(ValueEntryTest, EscEndsOnlyTheHeadingFieldsWithTheTextEsc) {
  for (const auto& [position, name] :
       std::vector<std::pair<int, std::string>>{{8, "Ri"}, {9, "Ro"}, {10, "fQ"}}) {
    SCOPED_TRACE(name);
    // Esc is accepted with text already typed, and the 12 is dropped in favour of the text "Esc"
    // and the value 0.
    const ComponentValue value = TypeIntoEnterValue(position, name, "12" + K(Key::Esc));
    EXPECT_EQ(value.text, "Esc");
    EXPECT_EQ(value.value, 0);
    EXPECT_EQ(console.Beeps(), 0);
  }
  // The field is left as typed: nothing is redrawn.
  EXPECT_EQ(console.TextAt(14, 3, 50).substr(0, 9), "Rin=12   ");
}

TEST_F(ValueEntryTest, TypedTextIsShownWithTheCursorAfterIt) {
  console.Type("12");
  OpenFieldRow(1);
  ComponentValue value;
  // With no Enter in the script the editor asks for one key too many, and the exception leaves the
  // picture as it was during typing.
  EXPECT_THROW(EnterValue(1, "Cs", value), ScriptEnd);
  EXPECT_EQ(console.TextAt(14, 5, 6), "Cs=12 ");
  EXPECT_EQ(console.AttrAt(14, 5), 0x0B);
  // The label starts at screen column 14 and takes three columns, so the text starts at 17 and the
  // place after two digits is 19.
  EXPECT_EQ(console.CursorColumn(), 19);
  EXPECT_EQ(console.CursorRow(), 5);
}

struct EditCase {
  int position;
  std::string name, start, keys;
  std::string text;
  int beeps;
};

// An edit starts with the cursor on the first character, so left and 3 turn 12 into 312. End goes
// to the last character, not behind it: in 4.7k, End and Backspace remove the 7, and tidying makes
// 4.k into 4k. A prefix letter is therefore refused after End alone and accepted after End and
// Right.
TEST_F(ValueEntryTest, EditValueEditsThePresentText) {
  const std::string ins = K(Key::Ins), left = K(Key::Left), right = K(Key::Right),
                    end = K(Key::End), del = K(Key::Del), backspace = K(Key::Backspace);
  const std::vector<EditCase> cases{
      {1, "C", "4.7k", Enter, "4.7k", 0},
      {1, "C", "4.7k", end + backspace + Enter, "4k", 0},
      {1, "C", "4.7k", del + Enter, "0.7k", 0},
      {1, "C", "12", right + right + "3\r", "123", 0},
      {1, "C", "12", right + right + right + right + "3\r", "123", 0},
      {1, "C", "12", left + "3\r", "312", 0},
      {1, "C", "12", backspace + "3\r", "312", 0},
      {1, "C", "47k", end + "5\r", "47k", 1},
      {1, "C", "47k", end + right + "5.\r", "47k", 2},
      {1, "C", "47", end + "k\r", "47", 1},
      {1, "C", "47", end + right + "k\r", "47K", 0},
      // Replace mode overwrites, and appends at the end of the text.
      {1, "C", "4.7k", ins + "5" + ins + Enter, "5.7k", 0},
      {1, "C", "12", ins + right + right + "3" + ins + Enter, "123", 0},
      {1, "C", "47k", ins + end + "." + ins + Enter, "47k", 1},
      // The seventh place takes only a prefix letter, whatever the field's width.
      {5, "Qc", "12345", end + right + "67\r", "123456", 1},
      {1, "C", "123456", end + right + "7k\r", "123456K", 1},
      {8, "Ri", "123456", end + right + "7m\r", "123456m", 1},
      // Seven characters: insert mode drops the character, replace mode cuts it off.
      {10, "fQ", "1234567", "8\r", "1234567", 0},
      {10, "fQ", "1234567", ins + end + right + "8" + ins + Enter, "1234567", 0},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name + " " + c.start);
    const int beepsBefore = console.Beeps();
    const ComponentValue value = TypeIntoEditValue(c.position, c.name, c.start, c.keys);
    EXPECT_EQ(value.text, c.text);
    // Exact equality holds here because both sides come from the same reader and the same text.
    EXPECT_EQ(value.value, ParseEngValue(c.text));
    EXPECT_EQ(console.Beeps() - beepsBefore, c.beeps);
    // Every case presses Ins twice or not at all. The mode is shared program state, so a case that
    // left it switched would alter the ones after it.
    EXPECT_TRUE(InsertMode);
  }
}

TEST_F(ValueEntryTest, OnlyChangesOfTheTextMakeTheLadderUnsaved) {
  // The flag beside the keys tells whether the ladder still counts as saved afterwards. Moving the
  // cursor, switching the mode and a refused character keep it; inserting or deleting clears it,
  // even though Enter then stores the text.
  const std::vector<std::pair<std::string, bool>> cases{
      {Enter, true},
      {K(Key::Left) + K(Key::Right) + K(Key::End) + Enter, true},
      {K(Key::Ins) + K(Key::Ins) + Enter, true},
      {K(Key::End) + "5\r", true},  // refused
      {"5\r", false},
      {K(Key::Right) + K(Key::Backspace) + Enter, false},
      {K(Key::Del) + Enter, false},
  };
  for (const auto& [keys, saved] : cases) {
    // The editor clears this flag but never sets it, so it has to be set again for each case.
    LadderSaved = true;
    TypeIntoEditValue(1, "C", "4.7k", keys);
    EXPECT_EQ(LadderSaved, saved) << keys.size() << " keys";
  }
}

// The mode word stands on screen row 3, outside the list window, so showing it must give back both
// the window and the cursor place. The cursor is expected at column 16, right behind the label C=
// that starts at 14.
TEST_F(ValueEntryTest, InsTogglesTheModeAndTheCursorShapeInTheField) {
  console.Type(K(Key::Ins));
  ComponentValue value{1, "1"};
  OpenFieldRow(1);
  EXPECT_THROW(EditValue(1, "C", value), ScriptEnd);
  EXPECT_FALSE(InsertMode);
  EXPECT_EQ(console.TextAt(71, 3, 7), "REPLACE");
  EXPECT_EQ(GetCursorShape(), ReplaceCursor);
  EXPECT_EQ(CurrentWindow, WideArea);
  EXPECT_EQ(console.CursorColumn(), 16);
  EXPECT_EQ(console.CursorRow(), 5);
}

// Tidying drops needless zeros and completes a bare point. The text is held to seven characters
// with the added zero and the prefix counted: .123456 becomes 0.123456, which is cut to 0.12345. A
// prefix after a zero is dropped, so K alone gives 0.
TEST_F(ValueEntryTest, TidyingTheText) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"007.50", "7.5"},   {"00.5", "0.5"},  {"0047", "47"},      {"000", "0"},
      {"100", "100"},      {"10.0", "10"},   {"5.", "5"},         {".", "0"},
      {".5u", "0.5u"},     {"0.000", "0"},   {"0K", "0"},         {"0.0u", "0"},
      {"5.K", "5K"},       {"K", "0"},       {"1.000G", "1G"},    {"0.1", "0.1"},
      {".12345K", "0.1234K"}, {".123456", "0.12345"}, {"10.50m", "10.5m"},
  };
  for (const auto& [typed, tidied] : cases) {
    EXPECT_EQ(TidyValueText(typed, 7), tidied) << typed;
  }
  // The "0" put in front never pushes the prefix out: the number loses its last digit instead.
  EXPECT_EQ(TidyValueText(".12345K", 8), "0.1234K");
  // Without its prefix the text has six characters, not width - 1 = 5, so no digit is taken
  // beforehand: 0.12345 is cut to six characters to make room for the u.
  EXPECT_EQ(TidyValueText(".12345u", 6), "0.1234u");
  // Here the five characters do equal width - 1, so the 4 goes before the zero is added: .1234
  // becomes .123 and then 0.123K.
  EXPECT_EQ(TidyValueText(".1234K", 6), "0.123K");
}

// Sign and exponent are taken off, the digits between them are tidied, and the parts are joined
// again. A zero goes before a bare point if the whole stays within seven characters: -.12E3 has
// six and becomes -0.12E3, while -.123E4 already has seven and stays. In 0E5k the digits are zero,
// so the prefix goes but the exponent stays.
TEST_F(ValueEntryTest, TidyingKeepsTheSignAndTheExponentOfAValueFromAFile) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"-2.5n", "-2.5n"}, {"-2.5p", "-2.5p"}, {"-100k", "-100k"}, {"-0.50u", "-0.5u"},
      {"-.5m", "-0.5m"},  {"-0", "0"},        {"-0k", "0"},       {"2E12", "2E12"},
      {"-1.5E12", "-1.5E12"}, {"2.50E12", "2.5E12"}, {"2E12k", "2E12k"}, {"0E5k", "0E5"},
      {"1E-15k", "1E-15k"}, {"-.12E3", "-0.12E3"}, {"-.123E4", "-.123E4"},
      // Texts that are no number stay as they are, for Enter to refuse.
      {"E12", "E12"}, {"1.5E", "1.5E"}, {"-", "-"}, {"-k", "-"}, {"1E.15", "1E.15"},
  };
  for (const auto& [shown, tidied] : cases) {
    EXPECT_EQ(TidyValueText(shown, 7), tidied) << shown;
  }
}

// A prefix is dropped when the number is below 1e-9, which holds for any negative number. The test
// must therefore see the digits without the sign, or -2.5n would turn into -2.5 on a plain Enter.
TEST_F(ValueEntryTest, AnUnchangedNegativeValueKeepsItsPrefixInEveryFieldKind) {
  const std::vector<std::pair<int, std::string>> fields{
      {1, "C"}, {1, "L"}, {2, "Cs"}, {1, "R"}, {5, "Qc"}, {6, "Ql"}, {8, "Ri"}, {9, "Ro"},
      {10, "fQ"}};
  for (const auto& [position, name] : fields) {
    for (const std::string text : {"-2.5n", "-4.7k", "-1.5E12"}) {
      SCOPED_TRACE(name + " " + text);
      const ComponentValue value = TypeIntoEditValue(position, name, text, Enter);
      EXPECT_EQ(value.text, text);
      EXPECT_EQ(value.value, ParseEngValue(text));
    }
  }
}

TEST_F(ValueEntryTest, EnterOnATextThatIsNoNumberBeepsAndLeavesTheFieldForCorrection) {
  const std::string left = K(Key::Left), right = K(Key::Right), end = K(Key::End),
                    del = K(Key::Del), backspace = K(Key::Backspace);
  struct Case {
    int position;
    std::string name, start, keys, shown;
  };
  // Each case edits a valid text into one the reader refuses, for example 1E15 with a point
  // inserted at the third place gives 1E.15. The text -k also stays on the screen as it is,
  // although tidying alone would shorten it to a minus sign, because a refused Enter does not take
  // over the tidied text.
  const std::vector<Case> cases{
      {8, "Ri", "2E12", del, "E12"},
      {1, "C", "1.5E12", end + right + backspace + backspace, "1.5E"},
      {1, "C", "-2", end + right + backspace, "-"},
      {1, "L", "-2k", right + del, "-k"},
      {5, "Qc", "1E15", right + right + ".", "1E.15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start + " -> " + c.shown);
    const int beepsBefore = console.Beeps();
    ComponentValue value{ParseEngValue(c.start), c.start};
    console.Type(c.keys + Enter);
    OpenFieldRow(c.position);
    // The field still waits for keys when the script ends: nothing ended the program.
    EXPECT_THROW(EditValue(c.position, c.name, value), ScriptEnd);
    EXPECT_EQ(console.Beeps() - beepsBefore, 1);
    // The caller's value is written after the text has been read as a number, so a refused Enter
    // leaves the start text in it.
    EXPECT_EQ(value.text, c.start);
    const std::size_t labelLength = FieldLabel(c.name).size();
    EXPECT_EQ(Shown(c.position, labelLength + c.shown.size() + 1),
              FieldLabel(c.name) + c.shown + " ");
  }
  // Corrected, the text is taken.
  ComponentValue value{2e12L, "2E12"};
  // Del leaves E12 and the first Enter is refused. The cursor is still on the first place, so the
  // 5 goes in front and the second Enter accepts 5E12.
  console.Type(K(Key::Del) + Enter + "5" + Enter);
  OpenFieldRow(8);
  EditValue(8, "Ri", value);
  EXPECT_EQ(value.text, "5E12");
  EXPECT_EQ(value.value, 5e12L);
}

TEST_F(ValueEntryTest, SevenCharactersInTheLastFieldLeaveTheFrameStanding) {
  // The digit 7 typed below is refused at the seventh place, so the first round stores six
  // characters. The second round adds a prefix letter there and stores seven.
  for (const std::string& keys : {std::string(Enter), K(Key::End) + K(Key::Right) + "k\r"}) {
    // A fresh frame for each round keeps damage from the first out of the second.
    DrawPartsFrame();
    ComponentValue value{ParseEngValue("123456"), "123456"};
    console.Type(K(Key::End) + K(Key::Right) + "7" + keys);
    OpenFieldRow(6);
    EditValue(6, "Ql", value);
    // The text starts at list column 72, so seven characters end at 78, which is screen column 79.
    // A blank written after them as the unit would replace the frame at column 80.
    EXPECT_EQ(console.TextAt(80, 5, 1), "\xBA") << value.text;
  }
}

class ValueDialogueTest : public ValueEntryTest {
 protected:
  ValueDialogueTest() {
    TheLadder.count = 3;
    TheLadder.Line(1) = {ArmType::Shunt, 'A', {}};
    TheLadder.Line(1).values[0] = {1e-9L, "1n"};
    // This structure uses all six slots, and each slot's text is its own number plus one, so a
    // value stored in the wrong slot can be told apart.
    TheLadder.Line(2) = {ArmType::Series, 'M', {}};
    const char* texts[] = {"1", "2", "3", "4", "5", "6"};
    for (int slot = 0; slot < BranchSlots; ++slot) {
      TheLadder.Line(2).values[slot] = {ParseEngValue(texts[slot]), texts[slot]};
    }
    // The dialogues do not draw the line number or the arm, so the rows must be on the screen
    // before one starts.
    ShowLadder();
  }
  std::string Row(int screenRow) const { return console.TextAt(1, screenRow, 80); }
};

TEST_F(ValueDialogueTest, EntryDialogueBlanksTheRowAndEntersEveryFieldInScreenOrder) {
  // The row was drawn with six values and now has two fields, so whatever the entry dialogue fails
  // to blank would show between them.
  TheLadder.Line(2).structure = 'D';
  console.Type("2.2u\r100\r");
  EntryDialogue(2);
  const Branch& line = TheLadder.Line(2);
  EXPECT_EQ(line.values[0].text, "2.2u");
  EXPECT_NEAR(line.values[0].value, 2.2e-6L, 1e-20L);
  EXPECT_EQ(line.values[1].text, "100");
  EXPECT_EQ(Row(6), "\xBA 2 \xB3Ser\xB3 D \xB3L=2.2uH" + std::string(39, ' ') + "Ql=100" +
                        std::string(14, ' ') + "\xBA");
  EXPECT_EQ(console.AttrAt(13, 6), 0x0E);
  EXPECT_EQ(console.TextAt(1, 25, 80),
            std::string(ValuePrompt) + std::string(80 - ValuePrompt.size(), ' '));
  EXPECT_EQ(console.AttrAt(1, 25), 0x1F);

  TheLadder.Line(2).structure = 'M';
  console.Type("10\r20\r30\r40\r50\r60\r");
  EntryDialogue(2);
  // The fields are visited from left to right on the screen, not by slot: the slots come in the
  // order 0, 2, 4, 5, 1, 3. The second value typed, 20, therefore lands in slot 2 and the fifth,
  // 50, in slot 1.
  const char* expected[] = {"10", "50", "20", "60", "30", "40"};
  for (int slot = 0; slot < BranchSlots; ++slot) EXPECT_EQ(line.values[slot].text, expected[slot]);
}

TEST_F(ValueDialogueTest, EditDialogueStartsFromThePresentTexts) {
  // Del and 9 replace the 1 of the first field. Four fields are confirmed unchanged, and the last
  // on the screen is slot 3, where a 7 typed at the first place turns 4 into 74.
  console.Type(K(Key::Del) + "9\r" + Enter + Enter + Enter + Enter + "7\r");
  LadderSaved = true;
  EditDialogue(2);
  const char* expected[] = {"9", "2", "3", "74", "5", "6"};
  for (int slot = 0; slot < BranchSlots; ++slot) {
    EXPECT_EQ(TheLadder.Line(2).values[slot].text, expected[slot]) << slot;
  }
  EXPECT_FALSE(LadderSaved);
  EXPECT_EQ(console.TextAt(1, 25, ValuePrompt.size()), ValuePrompt);
}

TEST_F(ValueDialogueTest, EditDialogueBeepsAtEscInAComponentField) {
  // The refused Esc does not end the field, so six Enters are still needed for the six fields.
  console.Type(K(Key::Esc) + Enter + Enter + Enter + Enter + Enter + Enter);
  EditDialogue(2);
  EXPECT_EQ(console.Beeps(), 1);
  EXPECT_EQ(TheLadder.Line(2).values[0].text, "1");
}

TEST_F(ValueEntryTest, DrawLinePlacesEveryStructuresValues) {
  struct Case {
    StructureCode code;
    std::vector<std::pair<int, std::string>> fields;  // list column, text
  };
  const std::string c1 = "C=1F", l1 = "L=1H", c3 = "C=3F", l3 = "L=3H", ql2 = "Ql=2", qc2 = "Qc=2",
                    ql4 = "Ql=4", qc4 = "Qc=4";
  // The digit in each text is the slot number plus one, so C=3F at column 24 means that slot 2 is
  // drawn there. Together the rows fix both the column and the slot of each value.
  const std::vector<Case> cases{
      {'A', {{13, c1}}},
      {'B', {{13, l1}}},
      {'C', {{13, c1}, {59, qc2}}},
      {'D', {{13, l1}, {59, ql2}}},
      {'E', {{13, l1}, {24, "C=2F"}}},
      {'F', {{13, c1}, {24, "L=2H"}}},
      {'G', {{13, l1}, {24, c3}, {59, ql2}}},
      {'H', {{13, c1}, {24, "L=2H"}, {59, "Ql=3"}}},
      {'I', {{13, l1}, {24, c3}, {59, ql2}, {69, qc4}}},
      {'J', {{13, c1}, {24, l3}, {59, qc2}, {69, ql4}}},
      {'K', {{13, l1}, {24, c3}, {35, "Cs=5F"}, {59, ql2}, {69, qc4}}},
      {'L', {{13, l1}, {24, c3}, {35, "Ls=5H"}, {59, ql2}, {69, qc4}}},
      {'M', {{13, l1}, {24, c3}, {35, "Lp=5H"}, {47, "Cp=6F"}, {59, ql2}, {69, qc4}}},
      {'N', {{13, c1}, {24, l3}, {35, "Cp=5F"}, {59, qc2}, {69, ql4}}},
      {'O', {{13, c1}, {24, l3}, {35, "Lp=5H"}, {59, qc2}, {69, ql4}}},
      {'P', {{13, c1}, {24, l3}, {35, "Cs=5F"}, {47, "Ls=6H"}, {59, qc2}, {69, ql4}}},
      {'Q', {{13, l1}, {24, c3}, {35, "Cs=5F"}, {47, "Ls=6H"}, {59, ql2}, {69, qc4}}},
      {'R', {{13, c1}, {24, l3}, {35, "Lp=5H"}, {47, "Cp=6F"}, {59, qc2}, {69, ql4}}},
      {'S', {{13, "R=1" + Ohm}}},
  };
  TheLadder.count = 2;
  Branch& branch = TheLadder.Line(1);
  for (int slot = 0; slot < BranchSlots; ++slot) {
    branch.values[slot].text = std::to_string(slot + 1);
  }
  for (const Case& c : cases) {
    branch.structure = c.code;
    // The arm is picked from the parity of the letter's code so that both kinds get drawn: A is 65
    // and gives a series arm, B is 66 and gives a shunt arm.
    branch.arm = c.code % 2 ? ArmType::Series : ArmType::Shunt;
    ShowLine(1);
    // These 66 characters are list columns 13 to 78, the whole value part of the row. The same row
    // is drawn again for each structure, so values left over from the one before would be found.
    std::string expected(66, ' ');
    for (const auto& [column, text] : c.fields) expected.replace(column - 13, text.size(), text);
    EXPECT_EQ(console.TextAt(14, 5, 66), expected) << c.code;
    EXPECT_EQ(console.TextAt(2, 5, 12), std::string(" 1 \xB3") + (c.code % 2 ? "Ser" : "Sh ") +
                                            "\xB3 " + static_cast<char>(c.code) + " \xB3")
        << c.code;
  }
}

TEST_F(ValueEntryTest, DrawLineOfALineWithoutStructureDrawsNothing) {
  OpenWindow(WideArea);
  WriteXY("kept", 1, 2);
  // The cursor goes back to the start of the marker word, so anything drawn from there would
  // overwrite it.
  GotoXY(1, 2);
  TheLadder.Line(4) = EmptyBranch;
  DrawLine(4);
  EXPECT_EQ(console.TextAt(2, 6, 5), "kept ");
}

}  // namespace
}  // namespace lcnet
