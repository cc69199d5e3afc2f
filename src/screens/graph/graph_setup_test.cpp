/*
 * Drives the set-up with scripted keys and checks the settings, the texts on the screen and the
 * beeps. GraphSetUpTest calls single steps on an open graph screen, while RunGraphsSetUpTest goes
 * through whole visits with RunGraphs and looks at the screen that comes back. A script that runs
 * out throws ScriptEnd, which some tests use to stop in the middle of a question and read the
 * prompt line. Settings and units outlive a single call, so the table tests set the console and
 * the values they depend on anew for each row.
 */
#include "screens/graph/graph_setup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "model/eng_number.h"
#include "model/graph_settings.h"
#include "model/graph_settings_file.h"
#include "platform/key_code.h"
#include "screens/graph/graph_entry.h"
#include "screens/graph/graph_spectrum.h"
#include "screens/graph/graph_session.h"
#include "screens/graph/graph_test_fixture.h"
#include "screens/graph/run_graphs.h"
#include "ui/frequency_unit.h"
#include "screens/stored_files.h"
#include "ui/graph_text_fields.h"

namespace lcnet {
namespace {

constexpr double Pi = std::numbers::pi;

// The graph screen is opened first, since the steps draw on it. S() is the record the steps write
// to through the session, so a test can set it before a step and read it after.
class GraphSetUpTest : public GraphTest {
 protected:
  GraphSetUpTest() { OpenGraphScreen(); }
  GraphSettings& S() { return TheGraphSettings; }
};

// A prefix letter ends the entry by itself, so the script needs no Enter. 1K in hertz is stored as
// 2 pi times 1000, and cancelled starts as true to show that a finished entry clears it.
TEST_F(GraphSetUpTest, FrequencyRangeInHertzIsStoredInRadiansPerSecond) {
  UseRadians = false;
  console.Type("1K").Type("10K");
  bool cancelled = true;
  EnterFrequencyRange(session, cancelled);
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(S().rangeStart, static_cast<float>(2000 * Pi));
  EXPECT_EQ(S().rangeStop, static_cast<float>(20000 * Pi));
  EXPECT_EQ(TopFieldText(0), "Start 1.0kHz");
  EXPECT_EQ(S().markerColumn, 310);
  EXPECT_TRUE(session.recomputePending);
  EXPECT_TRUE(console.ScriptUsedUp());
}

TEST_F(GraphSetUpTest, EntryKeyRules) {
  // In the second row the second point beeps and is not taken, Backspace removes the first, and
  // ".5" then completes 1.5. In the third row the K comes after seven digits: it ends the entry
  // but does not multiply by 1000. In the last row X beeps, and 2G in hertz becomes 2 pi times
  // 2e9, which is 4e9 pi.
  const struct {
    const char* what;
    bool radians;
    std::vector<KeyCode> keys;
    float expected;
    int beeps;
  } cases[] = {
      {"radians are stored as typed", true, {'1', 'K'}, 1000, 0},
      {"a point typed, deleted and typed anew", true, {'1', '.', '.', Key::Backspace, '.', '5', ' '}, 1.5f, 1},
      {"the eighth character is dropped", true, {'1', '2', '3', '4', '5', '6', '7', 'K'}, 1234567, 0},
      {"Enter ends a number", true, {'4', '2', Key::Enter}, 42, 0},
      {"Enter alone keeps the value", true, {Key::Enter}, 77, 0},
      {"a blank alone keeps the value", true, {' '}, 77, 0},
      {"F1 beeps on a frequency graph", true, {Key::F1, '3', 'M'}, 3e6f, 1},
      {"a letter outside the set beeps", false, {'X', '2', 'G'}, static_cast<float>(4e9 * Pi), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    console = ScriptedConsole();
    UseRadians = c.radians;
    for (const KeyCode key : c.keys) console.Type(key);
    // The rows that type no digits must hand back exactly this value.
    float value = 77;
    bool cancelled = true;
    FrequencyEntry(session, "Enter Start Frequency : ", value, cancelled);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(console.Beeps(), c.beeps);
    EXPECT_TRUE(console.ScriptUsedUp());
  }
}

// The two calls differ only in their prompt, yet each brings its own help text. ScriptEnd is
// expected because the entry goes on waiting for a key once the help has been asked for.
TEST_F(GraphSetUpTest, F1InATransientSetUpShowsTheHelpOfTheEntry) {
  session.transientMode = true;
  float value = 0;
  bool cancelled = false;
  console.Type(Key::F1);
  EXPECT_THROW(FrequencyEntry(session, "Input Bandwidth (F1 - Help) : ", value, cancelled), ScriptEnd);
  EXPECT_TRUE(ShowsText(" The bandwidth used here should be the    "));
  console = ScriptedConsole();
  console.Type(Key::F1);
  EXPECT_THROW(FrequencyEntry(session, " Input modulating Frequency (F1 - Help) : ", value, cancelled), ScriptEnd);
  EXPECT_TRUE(ShowsText(" The modulating or RF frequency may be the"));
}

// The first Enter keeps the start at 0 and the next two keep the stop at 0. As 0 is not below 0,
// the stop is asked each time until 5K comes, and only then is the start raised to 5e-7.
TEST_F(GraphSetUpTest, EnterOnEmptyStartsAndStopsAsksForTheStopUntilItIsAboveZero) {
  UseRadians = true;
  console.Type(Key::Enter).Type(Key::Enter).Type(Key::Enter).Type("5K");
  bool cancelled = true;
  EnterFrequencyRange(session, cancelled);
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(S().rangeStop, 5000);
  EXPECT_EQ(S().rangeStart, 1e-10f * 5000);  // a start of 0 becomes a tenth of a billionth
  EXPECT_TRUE(console.ScriptUsedUp());
}

// A prefix without digits ends the entry with 0, so the start becomes 1e-10 of the stop of 2e6, or
// 2e-4.
TEST_F(GraphSetUpTest, KFirstGivesZeroAndTheStartFollowsTheStop) {
  UseRadians = true;
  console.Type("K").Type("2M");
  bool cancelled = true;
  EnterFrequencyRange(session, cancelled);
  EXPECT_EQ(S().rangeStart, 1e-10f * 2e6f);
}

// M means milli in a time, while it means mega in a frequency. The K beeps and leaves the entry
// open, so the 2M after it belongs to the same call.
TEST_F(GraphSetUpTest, TimeEntryTakesTheTimePrefixes) {
  console.Type("5U");
  float value = 0;
  bool cancelled = true;
  TimeEntry(session, " Enter Stop Time : ", value, cancelled);
  EXPECT_EQ(value, 5e-6f);
  EXPECT_EQ(PromptText(), " Enter Stop Time : 5u");
  console.Type("K").Type("2M");  // k is no time prefix; then 2 milliseconds
  TimeEntry(session, " Enter Stop Time : ", value, cancelled);
  EXPECT_EQ(value, 2e-3f);
  EXPECT_EQ(console.Beeps(), 1);
}

// The start of 3 is already in the settings when the stop is asked, so Esc there has to undo it.
TEST_F(GraphSetUpTest, EscInTheStopEntryPutsTheStartBack) {
  UseRadians = true;
  S().rangeStart = 10;
  S().rangeStop = 20;
  console.Type("3").Type(' ').Type(Key::Esc);
  bool cancelled = false;
  EnterFrequencyRange(session, cancelled);
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(S().rangeStart, 10);
  EXPECT_EQ(S().rangeStop, 20);
}

TEST_F(GraphSetUpTest, FunctionsTakeTheirDefaultScaleAndTheRfPulseRaisesTheAxis) {
  const struct {
    bool transient;
    bool radians;
    KeyCode key;
    GraphFunction function;
    float scale;
    std::string label;
  } cases[] = {
      {false, false, 'A', GraphFunction::Attenuation, 10, "Scale : 10dB/div"},
      {false, false, 'P', GraphFunction::Phase, 100, "Scale : 100Deg/div"},
      {false, true, 'P', GraphFunction::Phase, 1, "Scale : 1Rad/div"},
      {false, false, 'G', GraphFunction::GroupDelay, 0.001f, "Scale : 1mSec/div"},
      {false, false, 'V', GraphFunction::Vswr, 0.5f, "Scale : 500m/div"},
      {true, false, 'P', GraphFunction::RectPulse, 0.2f, "Scale : 200mV/div"},
      {true, false, 'R', GraphFunction::RfPulse, 0.2f, "Scale : 200mV/div"},
      {true, false, 'I', GraphFunction::Impulse, 0.1f, "Scale : 100mV/div"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<char>(c.key));
    console = ScriptedConsole();
    // A fresh record for each row is needed for the axis check: the RF pulse sets axisShift, and
    // the impulse row after it expects 0.
    S() = DefaultGraphSettings;
    // Set to something other than 0, so that the check below shows the choice clearing it.
    S().traceOffset = 5;
    session.transientMode = c.transient;
    UseRadians = c.radians;
    console.Type(c.key);
    bool cancelled = true;
    ChooseFunction(session, cancelled);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(S().function, c.function);
    EXPECT_EQ(S().scalePerDivision, c.scale);
    EXPECT_EQ(S().traceOffset, 0);
    // Four row steps of 46 make 184.
    EXPECT_EQ(S().axisShift, c.function == GraphFunction::RfPulse ? 184 : 0);
    EXPECT_TRUE(ShowsText(c.label)) << c.label;
    // The prompt line clips what does not fit.
    const std::string_view prompt = c.transient ? TransientFunctionPrompt : FrequencyFunctionPrompt;
    // Without a least length, an empty prompt line would pass the comparison that follows.
    EXPECT_GE(PromptText().size(), 60u);
    EXPECT_EQ(PromptText(), prompt.substr(0, PromptText().size()));
  }
}

TEST_F(GraphSetUpTest, EscInTheFunctionChoiceChangesNothing) {
  S().scalePerDivision = 3;
  // X is outside the key set: it costs one beep and the question waits on for Esc.
  console.Type("X").Type(Key::Esc);
  bool cancelled = false;
  ChooseFunction(session, cancelled);
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(S().scalePerDivision, 3);
  EXPECT_EQ(console.Beeps(), 1);
}

TEST_F(GraphSetUpTest, TransientParametersAskAgainUntilAboveTheirLimits) {
  session.transientMode = true;
  UseRadians = true;
  S().function = GraphFunction::RfPulse;
  console.Type("0 ").Type("10K")            // a bandwidth of 0 is asked again
      .Type("0 ").Type("1M")                 // a pulse length of 0 too
      .Type("2K")                            // the modulating frequency, once
      .Type("F");
  EnterTransientParameters(session);
  EXPECT_EQ(S().function, GraphFunction::RfPulse);
  EXPECT_EQ(S().bandwidth, 10000);
  EXPECT_EQ(S().pulseLength, 1e-3f);
  EXPECT_EQ(S().modulatingFrequency, 2000);
  EXPECT_TRUE(session.fineDefinition);
  EXPECT_EQ(session.spectra.dw, 10000.0f / 1600);
  // Each spectrum has 1601 samples and beeps at 0, 100 and so on up to 1600, which is 17 times, so
  // two give 34. One count running on through both would give 33.
  EXPECT_EQ(console.Beeps(), 34);  // the two spectra beep every 100 samples
  EXPECT_TRUE(console.ScriptUsedUp());
}

// A bandwidth of 10 MHz repeats the transient every 1600 / 10 MHz = 160 us.
TEST_F(GraphSetUpTest, ATimePastTheLongestOfTheBandwidthIsRefusedAtItsEntry) {
  session.transientMode = true;
  session.useRadians = false;
  S().function = GraphFunction::Step;
  S().bandwidth = static_cast<float>(2 * Pi * 10e6);
  S().rangeStop = 50e-6f;
  const std::string message = "Longest time for this bandwidth 160uSec, Press Esc to continue ";
  EXPECT_EQ(LongestTimeMessage(1600 / 10e6L), message);
  console.Type("0 ").Type("400U");  // the script ends while the refusal waits for Esc
  bool cancelled = false;
  EXPECT_THROW(EnterTimeRange(session, cancelled), ScriptEnd);
  EXPECT_EQ(PromptText(), message);
  // The refused time is still in the settings, as the value before is put back only after Esc.
  EXPECT_EQ(S().rangeStop, 400e-6f);

  // Esc takes the refusal away and the stop is asked again, the one before shown; the start
  // is refused likewise.
  S().rangeStart = 0;
  S().rangeStop = 50e-6f;
  console = ScriptedConsole();
  // The start of 200 us is refused and then given as 0; the stop of 400 us is refused and then
  // given as 160 us. That last one equals the limit and is taken, since only a time past it is
  // refused.
  console.Type("200U").Type(Key::Esc).Type("0 ").Type("400U").Type(Key::Esc).Type("160U");
  EnterTimeRange(session, cancelled);
  EXPECT_FALSE(cancelled);
  EXPECT_TRUE(console.ScriptUsedUp());
  EXPECT_EQ(S().rangeStop, 160e-6f);
  EXPECT_EQ(S().rangeStart, 1e-10f * 160e-6f);
  EXPECT_EQ(PromptText(), " Enter Stop Time : 160u");

  // A frequency graph knows no such limit.
  session.transientMode = false;
  session.useRadians = true;
  console = ScriptedConsole();
  console.Type("0 ").Type("400M");
  EnterFrequencyRange(session, cancelled);
  EXPECT_EQ(S().rangeStop, 400e6f);
}

// While the stop is asked, the top line holds the new start alone: nothing is left of the
// stop shown after the old, shorter start.
TEST_F(GraphSetUpTest, ANewStartLeavesNothingOfTheOldStopOnTheTopLine) {
  // The new start text is one character longer than the old, so drawing it would cover only the
  // first part of the old stop and leave the rest standing.
  session.useRadians = false;
  S().rangeStart = static_cast<float>(2 * Pi * 10e6);
  S().rangeStop = static_cast<float>(2 * Pi * 12e6);
  ShowRangeOnTopLine(session, " Stop ");
  ASSERT_EQ(TopFieldText(Screen().TextWidth("Start 10.0MHz")), " Stop 12.0MHz");
  console.Type("10.5M");  // the script ends while the stop is asked
  bool cancelled = false;
  EXPECT_THROW(EnterFrequencyRange(session, cancelled), ScriptEnd);
  EXPECT_EQ(TopFieldText(0), "Start 10.50MHz");
  const GraphAreas areas = GraphAreasOf(Screen());
  // Counts lit pixels from the end of the new start text to the right edge of the screen, over the
  // height of the text, so even a fragment of a character is noticed.
  const int right = areas.TopField(0).x1 + Screen().TextWidth("Start 10.50MHz");
  int lit = 0;
  for (int y = 0; y <= areas.textHeight; ++y) {
    for (int x = right; x <= Screen().GetMaxX(); ++x) lit += Screen().PixelAt(x, y) != 0;
  }
  EXPECT_EQ(lit, 0);
}

// Every entry's prompt shows how to leave it: where the whole hint does not fit on the prompt
// line, its blanks shrink and then its first part goes.
TEST_F(GraphSetUpTest, AnEntryPromptKeepsEscExitOnThePromptLine) {
  session.useRadians = false;
  session.transientMode = true;
  // In the last row the prompt takes 42 characters, the value 8 and the hint with single blanks
  // 30. That makes 80, more than the 77 that fit, so the prefixes go and only the way out stays.
  const struct {
    bool time;
    const char* prompt;
    float value;
    std::string shown;
  } cases[] = {
      {false, " Enter Stop Frequency : ", static_cast<float>(2 * Pi * 2e6),
       " Enter Stop Frequency : 2.0MHz             - Use k, M, G etc, - Esc exit"},
      {true, " Enter Stop Time : ", 2e-3f, " Enter Stop Time : 2m                - Use u, m, n, p etc, - Esc exit"},
      {false, "Input Bandwidth (F1 - Help) : ", static_cast<float>(2 * Pi * 10e6),
       "Input Bandwidth (F1 - Help) : 10.0MHz - Use k, M, G etc, - Esc exit"},
      {false, " Input modulating Frequency (F1 - Help) : ", static_cast<float>(2 * Pi * 455e3),
       " Input modulating Frequency (F1 - Help) : 455.0kHz - Esc exit"},
  };
  EXPECT_EQ(GraphPromptLength(Screen()), 77);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prompt);
    console = ScriptedConsole();  // the script ends while the entry waits for its first key
    float value = c.value;
    bool cancelled = false;
    if (c.time) {
      EXPECT_THROW(TimeEntry(session, c.prompt, value, cancelled), ScriptEnd);
    } else {
      EXPECT_THROW(FrequencyEntry(session, c.prompt, value, cancelled), ScriptEnd);
    }
    EXPECT_EQ(PromptText(), c.shown);
    EXPECT_LE(PromptText().size(), 77u);
  }
}

// The progress call for the first sample beeps before it looks for Esc, so exactly one beep is
// heard although the fill stops at once.
TEST_F(GraphSetUpTest, EscWhileTheSpectrumIsFilledLeaves) {
  session.transientMode = true;
  S().function = GraphFunction::Step;
  S().bandwidth = 1e4f;
  console = ScriptedConsole();  // the Esc is waiting as the fill starts
  console.Type(Key::Esc);
  FillSpectrum(session);
  EXPECT_EQ(S().function, GraphFunction::Exit);
  EXPECT_EQ(console.Beeps(), 1);
}

TEST_F(GraphSetUpTest, SavedSettingsTakenWithYShowTheirRangeOnTheTopLine) {
  const struct {
    bool transient;
    GraphFunction function;
    float start, stop;
    std::string startText, stopText;
  } cases[] = {
      {false, GraphFunction::Vswr, 100, 5000, "Start 100.0Rad", " Stop " + FormatFrequency(5000, true)},
      {true, GraphFunction::Step, 0, 2e-3f, "Start 0Sec", " Stop 2mSec"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startText);
    GraphSettings saved = DefaultGraphSettings;
    saved.radiansFlag = 1;
    saved.function = c.function;
    saved.rangeStart = c.start;
    saved.rangeStop = c.stop;
    // At 10000 radians per second the transient repeats after 1600 times 2 pi / 10000, about 1.005
    // s, so the stop of 2 ms is well within the limit and the record is offered.
    saved.bandwidth = 1e4f;
    ASSERT_TRUE(SaveGraphSettings(SettingsFileName(TheLadder.fileName), c.transient, saved).ok);
    console = ScriptedConsole();
    session.transientMode = c.transient;
    // Y takes the record; a transient then asks for the definition, and Esc there leaves.
    console.Type("Y");
    if (c.transient) console.Type(Key::Esc);
    GraphSetUp(session);
    EXPECT_TRUE(console.ScriptUsedUp());
    // The range is drawn before the definition is asked, so it stands on the top line even when
    // that question is left with Esc.
    EXPECT_EQ(TopFieldText(0), c.startText);
    EXPECT_EQ(TopFieldText(Screen().TextWidth(c.startText)), c.stopText);
  }
}

// Holds an image of the screen drawn before the visit, to compare with what is there after it.
class RunGraphsSetUpTest : public GraphTest {
 protected:
  RunGraphsSetUpTest() { underneath = DrawScreenUnderneath(0x1E); }
  ScreenImage underneath{};
};

TEST_F(RunGraphsSetUpTest, EveryEscOfTheSetUpReturnsToThePartsWindowUnchanged) {
  // The scripts break off at different questions: "F" at the units, "FH" at the function, "FHA" at
  // the start and "FHA1K" at the stop. "THS" leaves at the bandwidth and "THS10K" at the
  // definition.
  const char* scripts[] = {"\x1b", "F\x1b", "FH\x1b", "FHA\x1b", "FHA1K\x1b", "FRV5 \x1b",
                           "TH\x1b", "THS\x1b", "THU10K\x1b", "THU10K1M\x1b", "THM10K1M\x1b",
                           "THS10K\x1b"};
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    console = ScriptedConsole();
    underneath = DrawScreenUnderneath(0x1E);
    const Ladder before = TheLadder;
    console.Type(script);
    RunGraphs();
    EXPECT_TRUE(console.ScriptUsedUp());
    ExpectScreenUnderneathBack(underneath);
    EXPECT_FALSE(console.InGraphics());
    // Leaving from the set-up must not write the settings it had gathered so far.
    EXPECT_EQ(EntryCount(), 0u);  // no settings file
    EXPECT_EQ(TheLadder.count, before.count);
  }
}

TEST_F(RunGraphsSetUpTest, PreviousSettingsAreOfferedOnlyForARecordOfTheKind) {
  GraphSettings saved = DefaultGraphSettings;
  saved.function = GraphFunction::Vswr;
  saved.scalePerDivision = 0.5f;
  saved.radiansFlag = 1;
  saved.rangeStart = 100;
  saved.rangeStop = 5000;
  // The second argument is the kind of response: this record is stored for frequency graphs, and
  // GraphSetUp loads by the kind chosen with F or T.
  ASSERT_TRUE(SaveGraphSettings(SettingsFileName(TheLadder.fileName), false, saved).ok);
  // A transient set-up is not offered the frequency record: it asks for the units.
  console.Type("T").Type(Key::Esc);
  RunGraphs();
  // A frequency set-up is; N goes on with the defaults, and Esc there leaves.
  console.Type("F").Type("N").Type(Key::Esc);
  RunGraphs();
  EXPECT_TRUE(console.ScriptUsedUp());
  // Y takes the record: the graph is drawn at once with the saved scale and units.
  UseRadians = false;
  console.Type("F").Type("Y").Type(Key::Esc);
  RunGraphs();
  EXPECT_TRUE(console.ScriptUsedUp());
  EXPECT_TRUE(UseRadians);
  // The Esc that closes the graph sets Exit over the saved function, while the top line and the
  // scale label still show what the record gave.
  EXPECT_EQ(TheGraphSettings.function, GraphFunction::Exit);
  EXPECT_EQ(TopFieldText(0), "Start 100.0Rad");
  EXPECT_TRUE(ShowsText("Scale : 500m/div"));
  EXPECT_FALSE(session.recomputePending);
}

// A record whose numbers make no sense is as good as none: the set-up asks from the start.
TEST_F(RunGraphsSetUpTest, ASavedRecordThatMakesNoSenseIsNotOffered) {
  // Each row spoils a record in one or more ways: values that are not numbers or are infinite, a
  // marker or axis far off the plot, a scale of 0 or below, a stop under the start, or no
  // bandwidth. In the last row 1600 times 2 pi / 10000 gives 1.005 s, and the stop of 2 s lies
  // past it.
  const struct {
    const char* what;
    bool transient;
    float start, stop, scale, bandwidth;
    std::int16_t marker, axisShift;
  } cases[] = {
      {"no numbers", false, std::nanf(""), std::nanf(""), std::nanf(""), 0, -5, 0},
      {"NaN start, infinite stop, scale -5, axis 32767", false, std::nanf(""), INFINITY, -5, 0, 310, 32767},
      {"scale 0, marker past the end", false, 10, 1e30f, 0, 0, 30000, 0},
      {"stop below start", false, 5000, 10, 3, 0, 400, -32768},
      {"transient of bandwidth 0 and scale 0", true, 1e-9f, 1e-3f, 0, 0, 310, 0},
      {"transient past its longest time", true, 1e-9f, 2.0f, 0.2f, 1e4f, 310, 0},  // 1.005 s at most
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GraphSettings saved = DefaultGraphSettings;
    saved.function = c.transient ? GraphFunction::Step : GraphFunction::Phase;
    saved.rangeStart = c.start;
    saved.rangeStop = c.stop;
    saved.scalePerDivision = c.scale;
    saved.bandwidth = c.bandwidth;
    saved.markerColumn = c.marker;
    saved.axisShift = c.axisShift;
    // Saving takes such a record without complaint, so it is the check after loading that has to
    // turn it down.
    ASSERT_TRUE(SaveGraphSettings(SettingsFileName(TheLadder.fileName), c.transient, saved).ok);
    console = ScriptedConsole();
    underneath = DrawScreenUnderneath(0x1E);
    // Y is no answer to the units question that follows at once; Esc there leaves.
    console.Type(c.transient ? "TY" : "FY").Type(Key::Esc);
    RunGraphs();
    EXPECT_TRUE(console.ScriptUsedUp());
    // The beep tells the two questions apart: the offer of previous settings would have accepted Y
    // in silence, while the units question knows only R, H and Esc.
    EXPECT_EQ(console.Beeps(), 1);
    EXPECT_EQ(PromptText(), UnitsPrompt);
    ExpectScreenUnderneathBack(underneath);
  }
}

// As far as the keys take a record, it is still drawn without harm.
TEST_F(RunGraphsSetUpTest, ASavedRecordAtTheEdgesIsDrawnWithoutHarm) {
  // The extremes are combined on purpose: a huge stop with a tiny scale, a large axis shift with a
  // trace offset the other way, and a marker at 620. The keys then move things further from there.
  GraphSettings saved = DefaultGraphSettings;
  saved.function = GraphFunction::Phase;
  saved.rangeStart = 10;
  saved.rangeStop = 1e30f;
  saved.scalePerDivision = 1e-30f;
  saved.markerColumn = 620;
  saved.axisShift = 16383;
  saved.traceOffset = -16383;
  ASSERT_TRUE(SaveGraphSettings(SettingsFileName(TheLadder.fileName), false, saved).ok);
  underneath = DrawScreenUnderneath(0x1E);
  console.Type("FY").Idle(1).Type(Key::Right).Type(Key::Up).Type(Key::PgUp).Type('8').Type(Key::Esc);
  RunGraphs();
  EXPECT_TRUE(console.ScriptUsedUp());
  ExpectScreenUnderneathBack(underneath);
  // The marker came in at 620, beyond the last column allowed here, so the visit itself must have
  // brought it back between 3 and 617.
  const int marker = TheGraphSettings.markerColumn;
  EXPECT_TRUE(marker >= 3 && marker <= 617) << marker;
}

}  // namespace
}  // namespace lcnet
