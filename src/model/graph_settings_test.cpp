/*
 * Checks the byte layout of a settings record, the test that decides whether a stored record can
 * be shown, and what a function letter implies for kind, starting scale and units. The sense tests
 * start from a record that is accepted and then alter it, so a refusal can be put down to the
 * alteration. SavedTransientRecord builds on SavedFrequencyRecord, so a change to the latter
 * reaches both groups of cases.
 */
#include "model/graph_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <string>

namespace lcnet {
namespace {

TEST(GraphSettingsRecordTest, DefaultsGiveTheirBytes) {
  GraphSettings settings = DefaultGraphSettings;
  settings.function = GraphFunction::Phase;
  const GraphSettingsRecord record = EncodeGraphSettings(settings);
  GraphSettingsRecord expected{};
  // 400 is 0x0190, so 90 comes first. 10.0f is 0x41200000, whose two low bytes at 11 and 12 stay
  // zero.
  expected[1] = 0x90;  // 400
  expected[2] = 0x01;
  expected[13] = 0x20;  // 10.0
  expected[14] = 0x41;
  expected[15] = 'P';
  EXPECT_EQ(record, expected);
}

// The fields hold different values, so two swapped offsets would show. No padding is stored: the
// one-byte flag puts markerColumn at 1 (-2 is FFFE, stored as FE FF) and rangeStart at 3.
TEST(GraphSettingsRecordTest, EveryFieldHasItsOffsetLittleEndian) {
  GraphSettings s;
  s.radiansFlag = 1;
  s.markerColumn = -2;
  s.rangeStart = 1.0f;     // 3F800000
  s.rangeStop = -2.0f;     // C0000000
  s.scalePerDivision = 0.5f;  // 3F000000
  s.function = GraphFunction::RfPulse;
  s.axisShift = 0x1234;
  s.reserved1 = 0xBEEF;
  s.reserved2 = 0x0102;
  s.traceOffset = -300;    // FED4
  s.offsetValue = 3.0f;    // 40400000
  s.bandwidth = 4.0f;      // 40800000
  s.pulseLength = 0.25f;   // 3E800000
  s.modulatingFrequency = 8.0f;  // 41000000
  const GraphSettingsRecord expected{
      0x01, 0xFE, 0xFF, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00,
      0x3F, 'M',  0x34, 0x12, 0xEF, 0xBE, 0x02, 0x01, 0xD4, 0xFE, 0x00, 0x00, 0x40, 0x40,
      0x00, 0x00, 0x80, 0x40, 0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x00, 0x41};
  EXPECT_EQ(EncodeGraphSettings(s), expected);
  const GraphSettings back = DecodeGraphSettings(expected);
  EXPECT_EQ(back.markerColumn, -2);
  EXPECT_EQ(back.traceOffset, -300);
  EXPECT_EQ(back.reserved1, 0xBEEF);
  EXPECT_EQ(back.pulseLength, 0.25f);
  EXPECT_EQ(back.function, GraphFunction::RfPulse);
}

// Random bytes can form NaN patterns and unknown function letters, so floats must travel as bits
// and the letter unchecked. Bytes are compared because a NaN never equals itself. The fixed seed
// repeats the same records on each run.
TEST(GraphSettingsRecordTest, AnyBytesDecodeAndEncodeToThemselves) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 2000; ++round) {
    GraphSettingsRecord record;
    for (auto& b : record) b = static_cast<std::uint8_t>(byte(random));
    EXPECT_EQ(EncodeGraphSettings(DecodeGraphSettings(record)), record);
  }
}

// A frequency record as F2 saves it on a plot 620 columns wide, and a transient one.
GraphSettings SavedFrequencyRecord() {
  GraphSettings s = DefaultGraphSettings;
  s.function = GraphFunction::Attenuation;
  s.rangeStart = 1e3f;
  s.rangeStop = 1e6f;
  s.markerColumn = 310;
  return s;
}

// Replaces the frequency range with times. The stop of 10 us lies well inside the 160 us that the
// bandwidth allows, so a case can break one field without touching that limit.
GraphSettings SavedTransientRecord(GraphFunction function) {
  GraphSettings s = SavedFrequencyRecord();
  s.function = function;
  s.scalePerDivision = 0.2f;
  s.rangeStart = 1e-12f;
  s.rangeStop = 10e-6f;
  s.bandwidth = static_cast<float>(2 * std::numbers::pi * 10e6);  // 1600 / 10 MHz = 160 us at most
  s.pulseLength = 1e-6f;
  s.modulatingFrequency = 6e6f;
  return s;
}

TEST(GraphSettingsSenseTest, RecordsAsSavedMakeSenseAndBrokenFieldsDoNot) {
  // The lambdas below use Nan, Inf and Width without capturing them, which works because they are
  // constexpr and only their values are read.
  constexpr float Nan = std::numeric_limits<float>::quiet_NaN();
  constexpr float Inf = std::numeric_limits<float>::infinity();
  constexpr int Width = 620;
  for (const GraphFunction f : {GraphFunction::Impulse, GraphFunction::Step, GraphFunction::RectPulse,
                                GraphFunction::RfPulse}) {
    EXPECT_TRUE(SettingsMakeSense(SavedTransientRecord(f), Width)) << static_cast<char>(f);
  }
  GraphSettings extremes = SavedFrequencyRecord();  // as far as the keys take a record
  // Columns count from 1, so the last one is Width itself, and Width + 1 is refused below.
  extremes.markerColumn = Width;
  extremes.axisShift = -16383;
  extremes.traceOffset = 16383;
  extremes.scalePerDivision = 1e-30f;
  EXPECT_TRUE(SettingsMakeSense(extremes, Width));
  GraphSettings startZero = SavedTransientRecord(GraphFunction::Step);
  startZero.rangeStart = 0;
  EXPECT_TRUE(SettingsMakeSense(startZero, Width));
  GraphSettings atLongest = SavedTransientRecord(GraphFunction::Step);
  // rangeStop * bandwidth / 1600 is 160e-6 * 2 pi * 10e6 / 1600 = 2 pi, the limit itself, which
  // must pass although both factors are rounded to float.
  atLongest.rangeStop = 160e-6f;
  EXPECT_TRUE(SettingsMakeSense(atLongest, Width));

  using Change = std::function<void(GraphSettings&)>;
  // The transient flag picks the starting record and change then breaks one field. NaN has its own
  // cases since ordered comparisons with it are false, so a test such as value <= 0 does not catch
  // it.
  const struct {
    const char* what;
    bool transient;
    Change change;
  } broken[] = {
      {"NaN start", false, [](GraphSettings& s) { s.rangeStart = Nan; }},
      {"infinite stop", false, [](GraphSettings& s) { s.rangeStop = Inf; }},
      {"stop below start", false, [](GraphSettings& s) { s.rangeStop = 10; }},
      {"frequency start 0", false, [](GraphSettings& s) { s.rangeStart = 0; }},
      {"scale -5", false, [](GraphSettings& s) { s.scalePerDivision = -5; }},
      {"scale 0", false, [](GraphSettings& s) { s.scalePerDivision = 0; }},
      {"NaN scale", false, [](GraphSettings& s) { s.scalePerDivision = Nan; }},
      {"NaN offset", false, [](GraphSettings& s) { s.offsetValue = Nan; }},
      {"axis shift 32767", false, [](GraphSettings& s) { s.axisShift = 32767; }},
      {"trace offset -32768", false, [](GraphSettings& s) { s.traceOffset = -32768; }},
      {"marker past the end", false, [](GraphSettings& s) { s.markerColumn = Width + 1; }},
      {"marker left of the plot", false, [](GraphSettings& s) { s.markerColumn = -5; }},
      {"neither kind", false, [](GraphSettings& s) { s.function = static_cast<GraphFunction>('X'); }},
      {"bandwidth 0", true, [](GraphSettings& s) { s.bandwidth = 0; }},
      {"infinite bandwidth", true, [](GraphSettings& s) { s.bandwidth = Inf; }},
      {"pulse length 0", true, [](GraphSettings& s) { s.pulseLength = 0; }},
      {"negative carrier", true, [](GraphSettings& s) { s.modulatingFrequency = -1; }},
      {"NaN carrier", true, [](GraphSettings& s) { s.modulatingFrequency = Nan; }},
      {"negative time", true, [](GraphSettings& s) { s.rangeStart = -1e-6f; }},
      {"stop past the longest time", true, [](GraphSettings& s) { s.rangeStop = 400e-6f; }},
  };
  for (const auto& c : broken) {
    GraphSettings s = c.transient ? SavedTransientRecord(GraphFunction::RfPulse) : SavedFrequencyRecord();
    // Stops the test if the unbroken record is already refused; otherwise a case could pass for
    // the wrong reason.
    ASSERT_TRUE(SettingsMakeSense(s, Width));
    c.change(s);
    EXPECT_FALSE(SettingsMakeSense(s, Width)) << c.what;
  }
  // A transient record with a bandwidth and a scale of 0 draws a graph of nothing.
  GraphSettings zeros = SavedTransientRecord(GraphFunction::Step);
  zeros.bandwidth = 0;
  zeros.scalePerDivision = 0;
  EXPECT_FALSE(SettingsMakeSense(zeros, Width));
}

TEST(GraphFunctionTest, KindsByLetter) {
  for (const char c : std::string("APGRV")) {
    EXPECT_EQ(KindOf(static_cast<GraphFunction>(c)), GraphKind::Frequency) << c;
  }
  for (const char c : std::string("ISUM")) {
    EXPECT_EQ(KindOf(static_cast<GraphFunction>(c)), GraphKind::Transient) << c;
  }
  // 27 is Exit, 'a' and 'i' show that case is not folded, and 0xC1 is 'A' with the top bit set,
  // which must not be masked off.
  for (const int c : {0, 27, int{'a'}, int{'i'}, int{'B'}, int{'Z'}, 0xC1}) {
    EXPECT_EQ(KindOf(static_cast<GraphFunction>(c)), GraphKind::Neither) << c;
  }
}

// For 'G' the steps end at 1000, 1e6 and 1e8 rad/s, and each bound belongs to the lower step: 1000
// gives 10 as 0 does, 1001 gives 1e-4. In the lowest step the radians flag matters too, 10 against
// 0.001.
TEST(GraphFunctionTest, DefaultScales) {
  const struct {
    char function;
    bool radians;
    float stop;
    float scale;
  } cases[] = {
      {'A', false, 0, 10},      {'R', true, 0, 10},       {'P', true, 0, 1},
      {'P', false, 1e9f, 100},  {'V', false, 0, 0.5f},    {'I', false, 0, 0.1f},
      {'S', false, 0, 0.2f},    {'U', false, 0, 0.2f},    {'M', false, 0, 0.2f},
      {'G', false, 0, 0.001f},  {'G', true, 0, 10},       {'G', true, 1000, 10},
      {'G', false, 1001, 1e-4f}, {'G', false, 1e6f, 1e-4f}, {'G', true, 2e6f, 1e-6f},
      {'G', false, 1e8f, 1e-6f}, {'G', false, 1.5e8f, 1e-9f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DefaultScale(static_cast<GraphFunction>(c.function), c.radians, c.stop), c.scale)
        << c.function << " " << c.radians << " " << c.stop;
  }
}

// Radians turn the phase unit from Deg to Rad; the step case passes true to show that its volts do
// not depend on the flag.
TEST(GraphFunctionTest, UnitsOfScaleAndOffset) {
  const struct {
    char function;
    bool radians;
    const char* scale;
    const char* offset;
  } cases[] = {
      {'A', false, "dB", "dB"}, {'R', false, "dB", "dB"}, {'P', true, "Rad", "Rad"},
      {'P', false, "Deg", "Deg"}, {'G', false, "Sec", "Sec"}, {'V', false, "", ""},
      {'I', false, "V", ""},    {'S', true, "V", ""},     {'U', false, "V", ""},
      {'M', false, "V", ""},
  };
  for (const auto& c : cases) {
    const auto function = static_cast<GraphFunction>(c.function);
    EXPECT_EQ(ScaleUnit(function, c.radians), c.scale) << c.function;
    EXPECT_EQ(OffsetUnit(function, c.radians), c.offset) << c.function;
  }
}

}  // namespace
}  // namespace lcnet
