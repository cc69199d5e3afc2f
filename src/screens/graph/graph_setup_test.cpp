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
#include "screens/graph/graph_state.h"
#include "screens/graph/graph_test_fixture.h"
#include "screens/graph/run_graphs.h"
#include "ui/frequency_unit.h"
#include "screens/stored_files.h"

namespace lcnet {
namespace {

constexpr double Pi = std::numbers::pi;

class GraphSetUpTest : public GraphTest {
 protected:
  GraphSetUpTest() { OpenGraphScreen(); }
  GraphSettings& S() { return TheGraphSettings; }
};

TEST_F(GraphSetUpTest, FrequencyRangeInHertzIsStoredInRadiansPerSecond) {
  UseRadians = false;
  console.Type("1K").Type("10K");
  bool cancelled = true;
  EnterFrequencyRange(cancelled);
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(S().rangeStart, static_cast<float>(2000 * Pi));
  EXPECT_EQ(S().rangeStop, static_cast<float>(20000 * Pi));
  EXPECT_EQ(TopFieldText(0), "Start 1.0kHz");
  EXPECT_EQ(S().markerColumn, 310);
  EXPECT_TRUE(RecomputePending);
  EXPECT_TRUE(console.ScriptUsedUp());
}

TEST_F(GraphSetUpTest, EntryKeyRules) {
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
    float value = 77;
    bool cancelled = true;
    FrequencyEntry("Enter Start Frequency : ", value, cancelled);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(console.Beeps(), c.beeps);
    EXPECT_TRUE(console.ScriptUsedUp());
  }
}

TEST_F(GraphSetUpTest, F1InATransientSetUpShowsTheHelpOfTheEntry) {
  TransientMode = true;
  float value = 0;
  bool cancelled = false;
  console.Type(Key::F1);
  EXPECT_THROW(FrequencyEntry("Input Bandwidth (F1 - Help) : ", value, cancelled), ScriptEnd);
  EXPECT_TRUE(ShowsText(" The bandwidth used here should be the    "));
  console = ScriptedConsole();
  console.Type(Key::F1);
  EXPECT_THROW(FrequencyEntry(" Input modulating Frequency (F1 - Help) : ", value, cancelled), ScriptEnd);
  EXPECT_TRUE(ShowsText(" The modulating or RF frequency may be the"));
}

TEST_F(GraphSetUpTest, EnterOnEmptyStartsAndStopsAsksForTheStopUntilItIsAboveZero) {
  UseRadians = true;
  console.Type(Key::Enter).Type(Key::Enter).Type(Key::Enter).Type("5K");
  bool cancelled = true;
  EnterFrequencyRange(cancelled);
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(S().rangeStop, 5000);
  EXPECT_EQ(S().rangeStart, 1e-10f * 5000);  // a start of 0 becomes a tenth of a billionth
  EXPECT_TRUE(console.ScriptUsedUp());
}

TEST_F(GraphSetUpTest, KFirstGivesZeroAndTheStartFollowsTheStop) {
  UseRadians = true;
  console.Type("K").Type("2M");
  bool cancelled = true;
  EnterFrequencyRange(cancelled);
  EXPECT_EQ(S().rangeStart, 1e-10f * 2e6f);
}

TEST_F(GraphSetUpTest, TimeEntryTakesTheTimePrefixes) {
  console.Type("5U");
  float value = 0;
  bool cancelled = true;
  TimeEntry(" Enter Stop Time : ", value, cancelled);
  EXPECT_EQ(value, 5e-6f);
  EXPECT_EQ(PromptText(), " Enter Stop Time : 5u");
  console.Type("K").Type("2M");  // k is no time prefix; then 2 milliseconds
  TimeEntry(" Enter Stop Time : ", value, cancelled);
  EXPECT_EQ(value, 2e-3f);
  EXPECT_EQ(console.Beeps(), 1);
}

TEST_F(GraphSetUpTest, EscInTheStopEntryPutsTheStartBack) {
  UseRadians = true;
  S().rangeStart = 10;
  S().rangeStop = 20;
  console.Type("3").Type(' ').Type(Key::Esc);
  bool cancelled = false;
  EnterFrequencyRange(cancelled);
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
    S() = DefaultGraphSettings;
    S().traceOffset = 5;
    TransientMode = c.transient;
    UseRadians = c.radians;
    console.Type(c.key);
    bool cancelled = true;
    ChooseFunction(cancelled);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(S().function, c.function);
    EXPECT_EQ(S().scalePerDivision, c.scale);
    EXPECT_EQ(S().traceOffset, 0);
    EXPECT_EQ(S().axisShift, c.function == GraphFunction::RfPulse ? 184 : 0);
    EXPECT_TRUE(ShowsText(c.label)) << c.label;
    // The prompt line clips what does not fit.
    const std::string_view prompt = c.transient ? TransientFunctionPrompt : FrequencyFunctionPrompt;
    EXPECT_GE(PromptText().size(), 60u);
    EXPECT_EQ(PromptText(), prompt.substr(0, PromptText().size()));
  }
}

TEST_F(GraphSetUpTest, EscInTheFunctionChoiceChangesNothing) {
  S().scalePerDivision = 3;
  console.Type("X").Type(Key::Esc);
  bool cancelled = false;
  ChooseFunction(cancelled);
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(S().scalePerDivision, 3);
  EXPECT_EQ(console.Beeps(), 1);
}

TEST_F(GraphSetUpTest, TransientParametersAskAgainUntilAboveTheirLimits) {
  TransientMode = true;
  UseRadians = true;
  S().function = GraphFunction::RfPulse;
  console.Type("0 ").Type("10K")            // a bandwidth of 0 is asked again
      .Type("0 ").Type("1M")                 // a pulse length of 0 too
      .Type("2K")                            // the modulating frequency, once
      .Type("F");
  EnterTransientParameters();
  EXPECT_EQ(S().function, GraphFunction::RfPulse);
  EXPECT_EQ(S().bandwidth, 10000);
  EXPECT_EQ(S().pulseLength, 1e-3f);
  EXPECT_EQ(S().modulatingFrequency, 2000);
  EXPECT_TRUE(FineDefinition);
  EXPECT_EQ(TheTransientSpectra.dw, 10000.0f / 1600);
  EXPECT_EQ(console.Beeps(), 34);  // the two spectra beep every 100 samples
  EXPECT_TRUE(console.ScriptUsedUp());
}

TEST_F(GraphSetUpTest, EscWhileTheSpectrumIsFilledLeaves) {
  TransientMode = true;
  S().function = GraphFunction::Step;
  S().bandwidth = 1e4f;
  console = ScriptedConsole();  // the Esc is waiting as the fill starts
  console.Type(Key::Esc);
  FillSpectrum();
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
      {false, GraphFunction::Vswr, 100, 5000, "Start 100.0Rad", "Stop " + FormatFrequency(5000, true)},
      {true, GraphFunction::Step, 0, 2e-3f, "Start 0Sec", " Stop 2mSec"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startText);
    GraphSettings saved = DefaultGraphSettings;
    saved.radiansFlag = 1;
    saved.function = c.function;
    saved.rangeStart = c.start;
    saved.rangeStop = c.stop;
    ASSERT_TRUE(SaveGraphSettings(SettingsFileName(TheLadder.fileName), c.transient, saved).ok);
    console = ScriptedConsole();
    TransientMode = c.transient;
    // Y takes the record; a transient then asks for the definition, and Esc there leaves.
    console.Type("Y");
    if (c.transient) console.Type(Key::Esc);
    GraphSetUp();
    EXPECT_TRUE(console.ScriptUsedUp());
    EXPECT_EQ(TopFieldText(0), c.startText);
    EXPECT_EQ(TopFieldText(Screen().TextWidth(c.startText)), c.stopText);
  }
}

class RunGraphsSetUpTest : public GraphTest {
 protected:
  RunGraphsSetUpTest() { underneath = DrawScreenUnderneath(0x1E); }
  ScreenImage underneath{};
};

TEST_F(RunGraphsSetUpTest, EveryEscOfTheSetUpReturnsToThePartsWindowUnchanged) {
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
  EXPECT_EQ(TheGraphSettings.function, GraphFunction::Exit);
  EXPECT_EQ(TopFieldText(0), "Start 100.0Rad");
  EXPECT_TRUE(ShowsText("Scale : 500m/div"));
  EXPECT_FALSE(RecomputePending);
}

TEST_F(RunGraphsSetUpTest, ASavedRecordOfAnyBytesIsDrawnWithoutHarm) {
  const struct {
    const char* what;
    float start, stop, scale;
    std::int16_t marker, axisShift;
  } cases[] = {
      {"no numbers", std::nanf(""), std::nanf(""), std::nanf(""), -5, 0},
      {"scale 0, marker past the end", 10, 1e30f, 0, 30000, 32767},
      {"stop below start", 5000, 10, -3, 400, -32768},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GraphSettings saved = DefaultGraphSettings;
    saved.function = GraphFunction::Phase;
    saved.rangeStart = c.start;
    saved.rangeStop = c.stop;
    saved.scalePerDivision = c.scale;
    saved.markerColumn = c.marker;
    saved.axisShift = c.axisShift;
    ASSERT_TRUE(SaveGraphSettings(SettingsFileName(TheLadder.fileName), false, saved).ok);
    console = ScriptedConsole();
    underneath = DrawScreenUnderneath(0x1E);
    console.Type("FY").Idle(1).Type(Key::Right).Type(Key::Up).Type(Key::PgUp).Type('8').Type(Key::Esc);
    RunGraphs();
    EXPECT_TRUE(console.ScriptUsedUp());
    ExpectScreenUnderneathBack(underneath);
    const int marker = TheGraphSettings.markerColumn;
    EXPECT_TRUE(marker >= 3 && marker <= 617) << marker;
  }
}

}  // namespace
}  // namespace lcnet
