/*
 * Drives PartsWindow with keys from a scripted console and checks what it leaves in the globals,
 * on the screen and in a ladder file under a temporary directory. A test writes the chosen file
 * first, or leaves it out so that a new ladder is started, then queues the keys and calls the
 * window. A run ends by returning the key that left the window, with ScriptEnd once the keys are
 * used up, or with ProgramExit. The ladder, the current line and the saved flag outlive a run, so
 * a second run entered with F7 or F9 resumes from the first, while 0 or F8 loads the chosen file
 * again.
 */
#include "screens/parts_window.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/ladder_analysis.h"
#include "core/program_exit.h"
#include "model/ladder.h"
#include "model/ladder_file.h"
#include "model/ladder_file_test_support.h"
#include "screens/parts_display.h"
#include "platform/printer/test_printer_ports.h"
#include "ui/prompt_line.h"
#include "ui/screen_state.h"
#include "ui/screen_test_fixture.h"
#include "screens/stored_files.h"
#include "platform/file_layer.h"

namespace lcnet {
namespace {

// Strings rather than KeyCode values, so that they fit both console.Type and the string lists
// given to K.
constexpr const char* Enter = "\r";
constexpr const char* Esc = "\x1b";

using testing_support::TwoBranchFile;

// Sets the numbers and no texts; the texts the tests compare, such as "1n" for 1e-9, appear once
// the window has loaded the saved file. `values` must not hold more entries than a branch has
// slots.
Branch MakeBranch(ArmType arm, StructureCode code, std::vector<long double> values) {
  Branch branch;
  branch.arm = arm;
  branch.structure = code;
  for (std::size_t i = 0; i < values.size(); ++i) branch.values[i].value = values[i];
  return branch;
}

// "Ser A 1n": arm, structure and the text of the first slot of every line in use.
std::string LinesSummary() {
  std::string summary;
  for (int i = 1; i <= TheLadder.count; ++i) {
    const Branch& branch = TheLadder.Line(i);
    if (!summary.empty()) summary += '|';
    summary += IsSeries(branch) ? "Ser " : "Sh ";
    // A line without structure gives "-" and no value, so an empty line wrongly left in the count
    // shows up in the comparison.
    summary += branch.structure == 0 ? std::string("-") : std::string(1, static_cast<char>(branch.structure));
    if (branch.structure != 0) summary += " " + branch.values[0].text;
  }
  return summary;
}

// Gives each test its own directory and an empty parts frame, with TheLadder.fileName naming a
// file that does not exist yet. Run without writing that file, the window asks for a new ladder.
class PartsWindowTest : public ScreenTest {
 protected:
  PartsWindowTest() {
    char pattern[] = "/tmp/lcpwXXXXXX";  // short: a ladder file name has at most 27 characters
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array. The
    // directory takes 15 characters and "/f.lad" 6, which makes 21 of the 27 allowed.
    directory_ = ::mkdtemp(pattern);
    TheLadder.fileName = directory_ + "/f.lad";
    // The window itself draws the frame only for F5, so it has to be on the screen before a run.
    DrawPartsFrame();
  }
  ~PartsWindowTest() override {
    // Removes whatever stands under the ladder's name too, be it a renamed file or the directory
    // some tests put there.
    std::filesystem::remove_all(directory_);
  }

  void WriteFile(const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the window opens it. Binary mode keeps the \r\n line ends as given.
    std::ofstream(TheLadder.fileName, std::ios::binary) << text;
  }
  std::string FileText() const {
    std::ifstream in(TheLadder.fileName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Writes a ladder of the given branches (Rin 50, Rout 75, Q freq 1 MHz) as the chosen file.
  void WriteLadder(const std::vector<Branch>& branches) {
    // A ladder of its own, so that the branches reach TheLadder only through the window's loading
    // of the file.
    Ladder ladder;
    ladder.fileName = TheLadder.fileName;
    ladder.rin.value = 50;
    ladder.rout.value = 75;
    ladder.qFreq.value = 1e6L;
    ladder.count = static_cast<std::uint8_t>(branches.size());
    // Ladder lines count from 1, the vector from 0.
    for (std::size_t i = 0; i < branches.size(); ++i) ladder.Line(static_cast<int>(i) + 1) = branches[i];
    ASSERT_TRUE(SaveLadder(ladder).Ok());
  }
  void WriteThreeBranches() {
    // The lines load as "Ser A 1n", "Sh B 2u" and "Ser D 3u", all different, so that moved, copied
    // and deleted lines can be told apart. The 50 is the second value of the D line and does not
    // appear in LinesSummary.
    WriteLadder({MakeBranch(ArmType::Series, 'A', {1e-9L}), MakeBranch(ArmType::Shunt, 'B', {2e-6L}),
                 MakeBranch(ArmType::Series, 'D', {3e-6L, 50})});
  }
  void WriteFullLadder() {
    std::vector<Branch> branches;
    for (int i = 1; i <= MaxBranches; ++i) {
      // Odd lines are series and even ones shunt, and each value is its line number, so a test can
      // tell by the text where a line came from.
      branches.push_back(MakeBranch(i % 2 ? ArmType::Series : ArmType::Shunt, 'S', {i * 1.0L}));
    }
    WriteLadder(branches);
  }

  // Runs the window from the main loop's key; a script used up inside it ends the run.
  KeyCode Run(KeyCode key = 0) {
    // PartsWindow takes the key by reference and overwrites it with the key that ended it. On the
    // way in, F7 and F9 resume the ladder in memory; any other key loads the file or starts a new
    // ladder.
    PartsWindow(key);
    return key;
  }
  // Stops the window where it waits for the next key, which leaves prompt, cursor and overlays as
  // the user would see them. Control does not get to BuildSections, so the entry line is still in
  // the count.
  void RunUntilScriptEnds(KeyCode key = 0) { EXPECT_THROW(PartsWindow(key), ScriptEnd); }

  // The first command key of a loaded ladder comes after the flush that precedes it.
  ScriptedConsole& AfterLoad() { return console.Idle(1); }

  std::string directory_;
};

TEST_F(PartsWindowTest, NewLadderTypedFromTheKeyboardIsSavedAsTheTwoBranchFile) {
  console.Type("50\r50\r1m\r")               // Rin, Rout, Q freq
      .Type(Enter).Type(" \r").Type("A1n\r")  // line 1: shunt capacitor
      .Type(Enter).Type(Enter).Type("D1u\r100\r")  // line 2: series lossy inductor
      .Type(Key::F2)
      .Type(Key::F9);
  EXPECT_EQ(Run(), Key::F9);
  EXPECT_EQ(FileText(), TwoBranchFile);
  EXPECT_TRUE(LadderSaved);
  EXPECT_TRUE(LadderPresent);
  // The entry line is out of count, and the sections are built: shunt, then series.
  EXPECT_EQ(TheLadder.count, 2);
  EXPECT_EQ(TheSectionTable.groupCount, 4);
  EXPECT_EQ(TheSectionTable.counts[1], 0);
  EXPECT_EQ(TheSectionTable.counts[2], 1);
  EXPECT_EQ(TheSectionTable.counts[3], 1);
  EXPECT_EQ(console.TextAt(14, 3, 39), "Rin=50\xEA       Rout=50\xEA      Q freq=1MHz");
  // The literal is split before "C" because a hex escape takes in every hex digit that follows:
  // "\xB3C" would be read as one character. "\xB3S" and "\xB3L" need no split, as S and L are not
  // hex digits.
  EXPECT_EQ(console.TextAt(2, 5, 17), " 1 \xB3Sh \xB3 A \xB3" "C=1nF");
  EXPECT_EQ(console.TextAt(2, 6, 13), " 2 \xB3Ser\xB3 D \xB3L");
  EXPECT_EQ(console.TextAt(2, 7, 3), " 3 ");  // the entry line's number
}

TEST_F(PartsWindowTest, EscAtAnyHeadingValueAbandonsTheNewLadderForTheFileDialog) {
  // Esc at Rin, at Rout and at Q freq in turn. The values entered before it do not keep the ladder
  // alive.
  for (const char* keys : {"\x1b", "50\r\x1b", "50\r50\r\x1b"}) {
    SCOPED_TRACE(keys);
    ResetPartsWindowState();
    // A value no run here would produce, so that it shows whether BuildSections touched the table.
    TheSectionTable.groupCount = 77;
    console.Type(keys);
    EXPECT_EQ(Run(), Key::F8);
    EXPECT_FALSE(LadderPresent);
    EXPECT_EQ(TheLadder.count, 0);
    EXPECT_EQ(TheSectionTable.groupCount, 77);  // no sections for F8
  }
}

TEST_F(PartsWindowTest, LoadedLadderShowsItsHeadingAndLinesWithTheCursorOnTheEntryLine) {
  WriteThreeBranches();
  AfterLoad();
  RunUntilScriptEnds();
  EXPECT_TRUE(LadderSaved);
  EXPECT_EQ(TheLadder.count, 4);
  EXPECT_EQ(CurrentLine, 4);
  EXPECT_EQ(console.ScreenDifference(LCNET_SOURCE_DIR "/src/screens/testdata/parts_window_loaded.txt"), "");
  EXPECT_EQ(console.CursorColumn(), 3);
  EXPECT_EQ(console.CursorRow(), 8);
}

// One row of the line command table: the keys typed, the ladder they must leave and the saved
// flag.
struct LineCommandCase {
  const char* name;
  std::vector<KeyCode> keys;  // after the load; the cursor starts on the entry line 4
  const char* lines;          // after F9, the entry line taken out
  // The flag goes by the key and not by its effect: Ctrl-Y and Ctrl-N on the entry line change
  // nothing and still mark the ladder unsaved.
  bool savedAfter;
};

class PartsWindowLineCommands : public PartsWindowTest,
                                public ::testing::WithParamInterface<LineCommandCase> {};

// Joins the parts into one key list, one key per character. Named keys go through Code first, so a
// key used here has to fit in one char.
std::vector<KeyCode> K(std::initializer_list<std::string> parts) {
  std::vector<KeyCode> keys;
  for (const std::string& part : parts) {
    for (const char c : part) keys.push_back(static_cast<KeyCode>(c));
  }
  return keys;
}
std::string Code(KeyCode key) { return std::string(1, static_cast<char>(key)); }

TEST_P(PartsWindowLineCommands, EditTheLinesAsTheKeysSay) {
  WriteThreeBranches();
  AfterLoad();
  for (const KeyCode key : GetParam().keys) console.Type(key);
  console.Type(Key::F9);
  EXPECT_EQ(Run(), Key::F9);
  // F9 has taken the entry line out of the count, so the summary holds the branches alone.
  EXPECT_EQ(LinesSummary(), GetParam().lines);
  EXPECT_EQ(LadderSaved, GetParam().savedAfter);
}

const std::string PgUp = Code(Key::PgUp), Up = Code(Key::Up), Left = Code(Key::Left);
const std::string CtrlN = Code(Key::CtrlN), CtrlD = Code(Key::CtrlD), CtrlY = Code(Key::CtrlY);
const std::string F5 = Code(Key::F5);

INSTANTIATE_TEST_SUITE_P(
    Keys, PartsWindowLineCommands,
    ::testing::Values(
        LineCommandCase{"Unchanged", {}, "Ser A 1n|Sh B 2u|Ser D 3u", true},
        LineCommandCase{"DeleteLine2", K({Up, Up, CtrlY}), "Ser A 1n|Ser D 3u", false},
        LineCommandCase{"DeleteOnTheEntryLineDoesNothing", K({CtrlY}), "Ser A 1n|Sh B 2u|Ser D 3u",
                        false},
        LineCommandCase{"InsertShuntResistorAtLine1", K({PgUp, CtrlN, " \r", "S10\r"}),
                        "Sh S 10|Ser A 1n|Sh B 2u|Ser D 3u", false},
        LineCommandCase{"InsertLeftInTheArmColumnAsksTheArmAgain",
                        K({PgUp, CtrlN, Left, " \r", "S10\r"}), "Sh S 10|Ser A 1n|Sh B 2u|Ser D 3u",
                        false},
        LineCommandCase{"InsertOnTheEntryLineDoesNothing", K({CtrlN}), "Ser A 1n|Sh B 2u|Ser D 3u",
                        false},
        LineCommandCase{"CopyLine3IntoLine1", K({PgUp, CtrlD, "4\r"}),
                        "Ser D 3u|Ser A 1n|Sh B 2u|Ser D 3u", false},
        LineCommandCase{"CopyRefusesEmptyAndMissingLines", K({PgUp, CtrlD, "1", "5", "9", "2\r"}),
                        "Ser A 1n|Ser A 1n|Sh B 2u|Ser D 3u", false},
        LineCommandCase{"CopyBackspaceDropsTheLastDigit",
                        K({PgUp, CtrlD, "3", "\b", "4", Left, "3\r"}),
                        "Sh B 2u|Ser A 1n|Sh B 2u|Ser D 3u", false},
        LineCommandCase{"SpaceTogglesTheArm", K({PgUp, "\r \r", "\r", "\r"}),
                        "Sh A 1n|Sh B 2u|Ser D 3u", false},
        LineCommandCase{"AnotherLetterEntersTheValuesAfresh", K({PgUp, "\r\r", "B7u\r"}),
                        "Ser B 7u|Sh B 2u|Ser D 3u", false},
        LineCommandCase{"TheSameLetterEditsTheValues", K({PgUp, "\r\r", "A2\r"}),
                        "Ser A 21n|Sh B 2u|Ser D 3u", false},
        LineCommandCase{"LeftInTheStructureColumnGoesBackToTheArm",
                        K({PgUp, "\r\r", Left, " \r", "\r", "\r"}), "Sh A 1n|Sh B 2u|Ser D 3u",
                        false},
        LineCommandCase{"LeftInTheArmColumnGoesBackToTheCommands", K({PgUp, "\r", Left, CtrlY}),
                        "Sh B 2u|Ser D 3u", false},
        LineCommandCase{"ReverseKeepsTheSavedState", K({F5}), "Ser D 3u|Sh B 2u|Ser A 1n", true},
        LineCommandCase{"ReverseTwiceGivesTheLadderBack", K({F5, F5}), "Ser A 1n|Sh B 2u|Ser D 3u",
                        true}),
    [](const auto& info) { return std::string(info.param.name); });

struct OverlayCase {
  const char* name;
  std::vector<KeyCode> keys;  // after the load, on the entry line
  const char* shown;          // on the screen where the script ends
};

class PartsWindowOverlays : public PartsWindowTest, public ::testing::WithParamInterface<OverlayCase> {};

// The text may stand anywhere on the screen at the moment the keys run out; on failure the whole
// screen is printed.
TEST_P(PartsWindowOverlays, ScreensOverTheWindowAndTheColumnThatFollows) {
  WriteThreeBranches();
  AfterLoad();
  for (const KeyCode key : GetParam().keys) console.Type(key);
  RunUntilScriptEnds();
  EXPECT_NE(console.ScreenText().find(GetParam().shown), std::string::npos) << console.ScreenText();
}

const std::string F1 = Code(Key::F1), F3 = Code(Key::F3);
const char* const StructureTitle = " Code Structures as follows";

// Closing the list opened from the arm column counts as accepting the arm, so the structure prompt
// comes next. From the structure column the list returns to the same question, which is why both
// cases look for the same text.
INSTANTIATE_TEST_SUITE_P(
    Keys, PartsWindowOverlays,
    ::testing::Values(OverlayCase{"HelpPages", K({F1}), " Editing Commands "},
                      OverlayCase{"HelpPagesBackToTheCommands", K({F1, Esc}), "F1-Help F2-Save"},
                      OverlayCase{"StructureListFromTheCommands", K({F3}), StructureTitle},
                      OverlayCase{"StructureListFromTheArm", K({Enter, F3}), StructureTitle},
                      OverlayCase{"AfterTheListTheArmGoesOnToTheStructure", K({Enter, F3, Esc}),
                                  "Enter Arm Structure by letter"},
                      OverlayCase{"StructureListFromTheStructure", K({Enter, Enter, F3}), StructureTitle},
                      OverlayCase{"AfterTheListTheStructureIsAskedAgain", K({Enter, Enter, F3, Esc}),
                                  "Enter Arm Structure by letter"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PartsWindowTest, F6PrintsThePartsList) {
  MemoryPrinterPort printer;
  SetPrinterPort(&printer);
  WriteThreeBranches();
  AfterLoad().Type(Key::F6).Type(Key::F9);
  EXPECT_EQ(Run(), Key::F9);
  // The port is a local of this test, so it is taken out of use before it goes out of scope.
  SetPrinterPort(nullptr);
  EXPECT_NE(printer.Bytes().find(TheLadder.fileName), std::string::npos) << printer.Bytes();
}

TEST_F(PartsWindowTest, CtrlFRenamesAndTheNextSaveGoesToTheNewName) {
  WriteThreeBranches();
  const std::string original = FileText();
  const std::string renamed = directory_ + "/g.lad";
  // The name is typed without an extension; the expected name shows that ".lad" is added.
  AfterLoad().Type(Key::CtrlF).Type(directory_ + "/g\r");
  // AfterLoad serves here as the pause after the rename dialog. F2 writes although no branch was
  // edited, because Ctrl-F has marked the ladder unsaved.
  AfterLoad().Type(Key::F2).Type(Key::F9);
  EXPECT_EQ(Run(), Key::F9);
  EXPECT_EQ(TheLadder.fileName, renamed);
  EXPECT_TRUE(LadderSaved);
  std::ifstream in(renamed, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), original);
}

TEST_F(PartsWindowTest, RenameAloneMarksTheLadderUnsaved) {
  WriteThreeBranches();
  AfterLoad().Type(Key::CtrlF).Type(directory_ + "/g\r").Idle(1).Type(Key::F9);
  Run();
  EXPECT_FALSE(LadderSaved);
}

TEST_F(PartsWindowTest, KeysTypedAheadOfACommandKeyAreDropped) {
  WriteThreeBranches();
  console.Type(Key::F9).Type(Key::F7);  // F9 is already waiting when the window starts
  // AwaitCommand empties the keyboard before it reads a command, so F9 is lost and F7 is the first
  // command seen.
  EXPECT_EQ(Run(), Key::F7);
}

TEST_F(PartsWindowTest, CommandColumnPutsTheEditorsBackIntoInsertMode) {
  WriteThreeBranches();
  InsertMode = false;
  AfterLoad();
  RunUntilScriptEnds();
  EXPECT_TRUE(InsertMode);
  EXPECT_EQ(console.Shape(), InsertCursor);
  EXPECT_EQ(console.TextAt(71, 3, 7), "INSERT ");
}

TEST_F(PartsWindowTest, ReverseExchangesRinAndRout) {
  WriteThreeBranches();
  AfterLoad().Type(Key::F5).Type(Key::F9);
  EXPECT_EQ(Run(), Key::F9);
  EXPECT_EQ(TheLadder.rin.value, 75);
  EXPECT_EQ(TheLadder.rout.value, 50);
  EXPECT_EQ(console.TextAt(14, 3, 22), "Rin=75\xEA       Rout=50\xEA");
}

// The flag outlasts a run, so the case that must leave it false comes first. Typing A on an A line
// opens the value editor; B replaces the structure and sets the flag. The second run enters with
// F8, which loads the unchanged file again.
TEST_F(PartsWindowTest, StructureLetterChangeMarksTheFirstLetterTypedButTheSameLetterDoesNot) {
  WriteThreeBranches();
  AfterLoad().Type(Key::PgUp).Type("\r\rA\r").Type(Key::F9);
  Run();
  EXPECT_FALSE(StructureLetterTyped);
  AfterLoad().Type(Key::PgUp).Type("\r\rB1u\r").Type(Key::F9);
  Run(Key::F8);
  EXPECT_TRUE(StructureLetterTyped);
}

// Two Del remove "50" before "68" is typed. Esc at Rout drops the edited copy and also ends the
// chain of fields, so Q freq is not asked at all.
TEST_F(PartsWindowTest, CtrlRChangesRinAndEscKeepsRoutAndQFreq) {
  WriteThreeBranches();
  AfterLoad()
      .Type(Key::CtrlR)
      .Type(Key::Del)
      .Type(Key::Del)
      .Type("68\r")  // Rin
      .Type("1")     // typed into Rout, then abandoned
      .Type(Esc)
      .Type(Key::F9);
  EXPECT_EQ(Run(), Key::F9);
  EXPECT_EQ(TheLadder.rin.value, 68);
  EXPECT_EQ(TheLadder.rin.text, "68");
  EXPECT_EQ(TheLadder.rout.value, 75);
  EXPECT_EQ(TheLadder.rout.text, "75");
  EXPECT_EQ(TheLadder.qFreq.text, "1M");
  EXPECT_FALSE(LadderSaved);  // typing in a field changes the ladder
  // The abandoned field shows the kept value again.
  EXPECT_EQ(console.TextAt(14, 3, 39), "Rin=68\xEA       Rout=75\xEA      Q freq=1MHz");
}

TEST_F(PartsWindowTest, AnEditedExponentThatIsNoNumberBeepsAndTheEditGoesOn) {
  // Rin 2000G shows as 2E12; Del leaves "E12".
  WriteFile("1 2.00000000000000E+0012 5.00000000000000E+0001 1.00000000000000E+0006\r\n"
            "SERIES S\r\n 1.00000000000000E+0002\r\n");
  // Enter on "E12" is refused with the one beep and the field stays open; the 5 then goes in front
  // and gives "5E12". Esc leaves Rout as it was.
  AfterLoad().Type(Key::CtrlR).Type(Key::Del).Type(Enter).Type("5\r").Type(Esc).Type(Key::F9);
  EXPECT_EQ(Run(), Key::F9);
  EXPECT_EQ(console.Beeps(), 1);
  EXPECT_EQ(TheLadder.rin.text, "5E12");
  EXPECT_EQ(TheLadder.rin.value, 5e12L);
  EXPECT_EQ(TheLadder.rout.text, "50");
}

// Ctrl-R is not among the keys that mark the ladder unsaved, so leaving the first field untouched
// keeps the saved flag.
TEST_F(PartsWindowTest, CtrlRWithEscAtRinChangesNothing) {
  WriteThreeBranches();
  AfterLoad().Type(Key::CtrlR).Type(Esc).Type(Key::F9);
  EXPECT_EQ(Run(), Key::F9);
  EXPECT_EQ(TheLadder.rin.text, "50");
  EXPECT_EQ(TheLadder.rin.value, 50);
  EXPECT_TRUE(LadderSaved);
}

// One row for the save question, run once with F8 and once with Esc as the key that raises it.
struct SaveQuestionCase {
  const char* name;
  bool edited;         // a line deleted before the key
  const char* answer;  // to "File not saved, Save?" ("" when it must not be asked)
  bool fileRewritten;
};

class PartsWindowSaveQuestion : public PartsWindowTest,
                                public ::testing::WithParamInterface<SaveQuestionCase> {};

TEST_P(PartsWindowSaveQuestion, F8AsksOnlyForAnUnsavedLadderAndThenLeaves) {
  const SaveQuestionCase& c = GetParam();
  WriteThreeBranches();
  const std::string before = FileText();
  AfterLoad();
  if (c.edited) console.Type(Key::PgUp).Type(Key::CtrlY);
  console.Type(Key::F8).Type(c.answer);
  EXPECT_EQ(Run(), Key::F8);
  EXPECT_EQ(FileText() != before, c.fileRewritten);
  // A question that was not asked would leave its answer in the script. In the unchanged case an
  // unexpected question would find no key and end the run with ScriptEnd.
  EXPECT_TRUE(console.ScriptUsedUp());
}

TEST_P(PartsWindowSaveQuestion, EscAsksThenConfirmsTheExit) {
  const SaveQuestionCase& c = GetParam();
  WriteThreeBranches();
  const std::string before = FileText();
  AfterLoad();
  if (c.edited) console.Type(Key::PgUp).Type(Key::CtrlY);
  // The answer to the save question comes first, then Y for the exit. Without edits the answer is
  // empty and Y goes straight to the exit question.
  console.Type(Esc).Type(c.answer).Type("Y");
  EXPECT_THROW(Run(), ProgramExit);
  EXPECT_EQ(FileText() != before, c.fileRewritten);
}

INSTANTIATE_TEST_SUITE_P(Answers, PartsWindowSaveQuestion,
                         ::testing::Values(SaveQuestionCase{"Unchanged", false, "", false},
                                           SaveQuestionCase{"SaveYes", true, "Y", true},
                                           SaveQuestionCase{"SaveNo", true, "N", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PartsWindowTest, EscAnsweredNoToTheExitGoesOnEditing) {
  WriteThreeBranches();
  // Esc does not end the command column, so after N the loop reads the next command.
  AfterLoad().Type(Esc).Type("N").Type(Key::F9);
  EXPECT_EQ(Run(), Key::F9);
  EXPECT_EQ(TheLadder.count, 3);
}

TEST_F(PartsWindowTest, F2OnAnUnchangedLadderWritesNothing) {
  WriteThreeBranches();
  const auto written = std::filesystem::last_write_time(TheLadder.fileName);
  // Setting the time back an hour makes any rewrite visible, however coarse the file times are.
  std::filesystem::last_write_time(TheLadder.fileName, written - std::chrono::hours(1));
  AfterLoad().Type(Key::F2).Type(Key::F9);
  Run();
  EXPECT_EQ(std::filesystem::last_write_time(TheLadder.fileName), written - std::chrono::hours(1));
}

TEST_F(PartsWindowTest, F9LeavesWithSectionsBuiltAndTheReturnPutsTheEntryLineBack) {
  WriteThreeBranches();
  AfterLoad().Type(Key::PgUp).Type(Key::F9);
  EXPECT_EQ(Run(), Key::F9);
  EXPECT_EQ(TheLadder.count, 3);
  EXPECT_EQ(TheSectionTable.groupCount, 4);
  EXPECT_EQ(CurrentLine, 1);

  // The return neither reloads the file nor loses the cursor's line.
  WriteFile("0 1 1 1\r\n");
  console.Type(Key::Down).Type(Key::F7);
  EXPECT_EQ(Run(Key::F9), Key::F7);
  EXPECT_EQ(LinesSummary(), "Ser A 1n|Sh B 2u|Ser D 3u");
  EXPECT_EQ(CurrentLine, 2);

  RunUntilScriptEnds(Key::F7);
  EXPECT_EQ(TheLadder.count, 4);
  EXPECT_EQ(TheLadder.Line(4).structure, 0);
  EXPECT_EQ(CurrentLine, 2);
  EXPECT_EQ(console.TextAt(2, 8, 2), " 4");
}

TEST_F(PartsWindowTest, ReturnWithTheCursorJustAboveTheEntryLineMovesOntoIt) {
  WriteThreeBranches();
  AfterLoad().Type(Key::Up).Type(Key::F9);
  Run();
  EXPECT_EQ(CurrentLine, 3);
  RunUntilScriptEnds(Key::F9);
  EXPECT_EQ(CurrentLine, 4);
  EXPECT_EQ(TheLadder.count, 4);
}

// After the first branch a typed letter is on record and the cursor is on the last line. The
// missing structure is then what keeps LineCycle from ending; otherwise EditLoop would append a
// second empty line and the summary would show it.
TEST_F(PartsWindowTest, LeftOnTheEntryLineDoesNotAppendAnotherLine) {
  console.Type("50\r50\r1m\r").Type("\r\rA1n\r");  // one branch; the cursor is on line 2
  console.Type(Enter).Type(Key::Left).Type(Key::F9);
  EXPECT_EQ(Run(), Key::F9);
  EXPECT_EQ(LinesSummary(), "Ser A 1n");
}

// With a count of 1 CommandKeys leaves these six keys out, and each is refused with a beep. F8 is
// still accepted and asks nothing, since a ladder without branches is not offered for saving.
TEST_F(PartsWindowTest, OnlyTheEntryLineOffersNoLineCommands) {
  console.Type("50\r50\r1m\r");
  for (const KeyCode key : {Key::F2, Key::F5, Key::F7, Key::F9, Key::CtrlY, Key::Up}) console.Type(key);
  console.Type(Key::F8);
  EXPECT_EQ(Run(), Key::F8);
  EXPECT_EQ(console.Beeps(), 6);
  EXPECT_FALSE(std::filesystem::exists(TheLadder.fileName));
}

TEST_F(PartsWindowTest, MovingScrollsTheListAndKeepsTheEntryLineNumber) {
  WriteFullLadder();
  AfterLoad().Type(Key::Down);
  RunUntilScriptEnds();
  EXPECT_EQ(CurrentLine, 17);
  EXPECT_EQ(TopLine, 2);
  EXPECT_EQ(console.TextAt(2, 23, 10), "17 \xB3Ser\xB3 S");

  AfterLoad().Type(Key::PgDn);
  RunUntilScriptEnds();
  EXPECT_EQ(CurrentLine, MaxBranches);
  // With 16 of 99 lines on the screen, the last page runs from 84 to 99.
  EXPECT_EQ(TopLine, MaxBranches - 15);
  EXPECT_EQ(console.TextAt(2, 23, 10), "99 \xB3Ser\xB3 S");
}

TEST_F(PartsWindowTest, FullLadderTakesNoNewLineAndKeepsItsLastBranch) {
  WriteFullLadder();
  // Ctrl-N and Ctrl-D return at once on a full ladder. Ctrl-D does not get as far as asking for a
  // line number, so the next key is again a command.
  AfterLoad()
      .Type(Key::PgUp)
      .Type(Key::CtrlN)
      .Type(Key::CtrlD)
      .Type(Key::PgDn)
      .Type(Key::Up)
      .Type(Key::F9);
  EXPECT_EQ(Run(), Key::F9);
  EXPECT_EQ(TheLadder.count, MaxBranches);
  EXPECT_EQ(CurrentLine, MaxBranches - 1);
  // Resuming with the cursor above the last line must not turn that line into an entry line.
  console.Type(Key::F9);
  // The cursor on 98 equals count - 1, as it would above an entry line. EditLoop also checks that
  // the last line is empty, and that check keeps branch 99 from being cleared.
  EXPECT_EQ(Run(Key::F9), Key::F9);
  EXPECT_EQ(TheLadder.count, MaxBranches);
  EXPECT_EQ(TheLadder.Line(MaxBranches).structure, 'S');
  EXPECT_EQ(TheLadder.Line(MaxBranches).values[0].text, "99");
}

TEST_F(PartsWindowTest, FullLadderAfterADeleteFillsItsLastLineWithoutAppending) {
  WriteFullLadder();
  AfterLoad()
      .Type(Key::PgUp)
      .Type(Key::CtrlY)
      .Type(Key::PgDn)
      .Type("\r\rA5p\r")
      .Type(Key::F9);
  EXPECT_EQ(Run(), Key::F9);
  EXPECT_EQ(TheLadder.count, MaxBranches);
  EXPECT_EQ(CurrentLine, MaxBranches);
  EXPECT_EQ(TheLadder.Line(1).values[0].text, "2");
  EXPECT_EQ(TheLadder.Line(MaxBranches).structure, 'A');
  EXPECT_EQ(TheLadder.Line(MaxBranches).values[0].text, "5p");
}

TEST_F(PartsWindowTest, CopyNamesTwoDigitLinesEvenFromTheFirstLine) {
  WriteFullLadder();
  AfterLoad().Type(Key::PgUp).Type(Key::CtrlY).Type(Key::CtrlD).Type("13\r").Type(Key::F9);
  Run();
  // Line 1 is the new, empty line when the number is typed.
  EXPECT_EQ(TheLadder.Line(1).values[0].text, "13");
  EXPECT_EQ(TheLadder.Line(2).values[0].text, "2");
  EXPECT_EQ(console.Beeps(), 0);
}

TEST_F(PartsWindowTest, LinesAFileCutShortLeftWithoutStructureCanBeDeleted) {
  // The count promises three branches; the file holds one: corrupted, and N keeps what was read.
  WriteFile("3 50 50 1E6\r\nSHUNT A\r\n 1E-9\r\n");
  console.Type("N");
  AfterLoad().Type(Key::Up).Type(Key::Up).Type(Key::CtrlY).Type(Key::CtrlY).Type(Key::CtrlY);
  console.Type(Key::F2).Type(Key::F9);
  EXPECT_EQ(Run(), Key::F9);
  EXPECT_EQ(LinesSummary(), "Sh A 1n");
  // The count written is 1: the entry line, still counted while F2 runs, does not go into the
  // file.
  EXPECT_EQ(FileText(),
            "1 5.00000000000000E+0001 5.00000000000000E+0001 1.00000000000000E+0006\r\n"
            "SHUNT A\r\n 1.00000000000000E-0009\r\n");
}

TEST_F(PartsWindowTest, CorruptedFileEndsTheProgramWithItsMessage) {
  WriteFile("2 5.00000000000000E+0001 abc\r\nSHUNT A\r\n");
  // Y confirms the exit that LoadChosenFile offers when the load fails.
  console.Type("Y");
  EXPECT_THROW(Run(), ProgramExit);
  const std::string message = TheLadder.fileName + " File corrupted";
  EXPECT_EQ(ClosingMessage, message);
  EXPECT_EQ(console.TextAt(1, 1, static_cast<int>(message.size())), message);
}

// Cut short, or with a count that is not its branches: never loaded as a smaller ladder.
TEST_F(PartsWindowTest, ACutOrInconsistentFileEndsTheProgramWithTheCorruptedMessage) {
  // A file that breaks off, one with a third branch after the two its count names, and one that
  // promises 40 branches and holds one.
  const std::string cuts[] = {
      TwoBranchFile.substr(0, 120),
      TwoBranchFile.substr(0, TwoBranchFile.size() - 2) + "\r\nSHUNT A\r\n 1E-9\r\n",
      "40 50 50 1E6\r\nSHUNT A\r\n 1E-9\r\n",
  };
  for (const std::string& bytes : cuts) {
    WriteFile(bytes);
    console.Type("Y");
    EXPECT_THROW(Run(), ProgramExit) << bytes;
    EXPECT_EQ(ClosingMessage, TheLadder.fileName + " File corrupted") << bytes;
  }
}

TEST_F(PartsWindowTest, CorruptedFileAnsweredNoShowsWhatWasRead) {
  WriteFile("1 5.00000000000000E+0001 abc\r\nSHUNT A\r\n 1.0E-0009\r\n");
  console.Type("N").Idle(1).Type(Key::F9);
  EXPECT_EQ(Run(), Key::F9);
  // Rin stands before the unreadable value, so it was already read and is kept.
  EXPECT_EQ(TheLadder.rin.value, 50);
  EXPECT_EQ(console.TextAt(14, 3, 7), "Rin=50\xEA");
}

TEST_F(PartsWindowTest, FailedSaveReportsAndKeepsTheLadderUnsavedSoF8Stays) {
  // A directory under the ladder's name is not taken for an existing file, so the window starts a
  // new ladder, and every save then fails.
  std::filesystem::create_directory(TheLadder.fileName);  // a name that cannot be written
  console.Type("50\r50\r1m\r").Type("\r\rA1n\r");
  console.Type(Key::F2).Type(Esc);       // " Disk writing error ", Esc to go on
  // After the failed save LeaveForAnotherFile returns 0, which does not end the command column, so
  // F9 is still read as a command.
  console.Type(Key::F8).Type("Y").Type(Esc);  // the save question fails the same way: stay
  console.Type(Key::F9);
  EXPECT_EQ(Run(), Key::F9);
  EXPECT_FALSE(LadderSaved);
  EXPECT_EQ(TheLadder.count, 1);
  EXPECT_TRUE(std::filesystem::is_directory(TheLadder.fileName));
}

TEST_F(PartsWindowTest, FailedSaveShowsTheDiskWritingError) {
  std::filesystem::create_directory(TheLadder.fileName);
  console.Type("50\r50\r1m\r").Type("\r\rA1n\r").Type(Key::F2);
  // The keys end while the message waits for Esc, so it is still on the bottom row.
  RunUntilScriptEnds();
  EXPECT_NE(console.RowText(25).find(" Disk writing error .  Press ESC to continue."), std::string::npos)
      << console.RowText(25);
}

// Three runs, each stopped one column further on; every run enters with key 0 and loads the file
// anew.
TEST_F(PartsWindowTest, PromptsOfTheColumns) {
  WriteThreeBranches();
  AfterLoad();
  RunUntilScriptEnds();
  EXPECT_EQ(console.TextAt(1, 25, 79),
            "F1-Help F2-Save F4-Notes F5-Switch F6-Print F7-Graph F8-New F9-Calc ^G-Dsgn ESC");
  AfterLoad().Type(Enter);
  RunUntilScriptEnds();
  EXPECT_EQ(console.TextAt(1, 25, 78),
            "  \x1B\x1A  - Toggle SErial/SHunt with SpaceBar, then Enter     F3 - view structures");
  // The arm and structure columns are 5 and 10 within the window, which begins one column in from
  // the screen's edge, hence 6 here and 11 below.
  EXPECT_EQ(console.CursorColumn(), 6);
  AfterLoad().Type(Enter).Type(Enter);
  RunUntilScriptEnds();
  EXPECT_EQ(console.TextAt(1, 25, 77),
            "   \x1B\x1A  -  Enter Arm Structure by letter                 F3 - view structures ");
  EXPECT_EQ(console.CursorColumn(), 11);
}

}  // namespace
}  // namespace lcnet
