/*
 * Pins down the 40-byte settings record and the rules that follow from a graph's function letter.
 * The record tests compare EncodeGraphSettings with bytes written out by hand, then send random
 * records through decoding and encoding, so a field that moves or changes width fails here. The
 * other tests are tables of letters with the kind, default scale and units expected for them.
 */
#include "model/graph_settings.h"

#include <gtest/gtest.h>

#include <random>

namespace lcnet {
namespace {

TEST(GraphSettingsRecordTest, DefaultsGiveTheirBytes) {
  GraphSettings settings = DefaultGraphSettings;
  settings.function = GraphFunction::Phase;
  const GraphSettingsRecord record = EncodeGraphSettings(settings);
  // Starts as zeros, so the bytes not set below must come out 0, among them the two low bytes of
  // 10.0f (0x41200000) at 11 and 12.
  GraphSettingsRecord expected{};
  expected[1] = 0x90;  // 400
  expected[2] = 0x01;
  expected[13] = 0x20;  // 10.0
  expected[14] = 0x41;
  expected[15] = 'P';
  EXPECT_EQ(record, expected);
}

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
  // Fields follow one another without padding: the marker column at 1, floats at 3, 7 and 11, the
  // letter at 15, and so on to the last float at 36. As 16 bits -2 is FFFE, stored as FE FF.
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

// Random bytes bring unknown letters, flags above 1 and floats that are NaN; all must survive
// unchanged, so decoding may not correct them. The fixed seed repeats the same records in each
// run.
TEST(GraphSettingsRecordTest, AnyBytesDecodeAndEncodeToThemselves) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 2000; ++round) {
    GraphSettingsRecord record;
    for (auto& b : record) b = static_cast<std::uint8_t>(byte(random));
    EXPECT_EQ(EncodeGraphSettings(DecodeGraphSettings(record)), record);
  }
}

TEST(GraphFunctionTest, KindsByLetter) {
  for (const char c : std::string("APGRV")) {
    EXPECT_EQ(KindOf(static_cast<GraphFunction>(c)), GraphKind::Frequency) << c;
  }
  for (const char c : std::string("ISUM")) {
    EXPECT_EQ(KindOf(static_cast<GraphFunction>(c)), GraphKind::Transient) << c;
  }
  for (const int c : {0, 27, int{'a'}, int{'i'}, int{'B'}, int{'Z'}, 0xC1}) {
    EXPECT_EQ(KindOf(static_cast<GraphFunction>(c)), GraphKind::Neither) << c;
  }
}

TEST(GraphFunctionTest, DefaultScales) {
  // For G the scale depends on the stop value, and each limit belongs to the lower band: 1000
  // still gives 10 in radians, 1001 gives 1e-4, 1e6 still 1e-4 and 1e8 still 1e-6.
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

TEST(GraphFunctionTest, UnitsOfScaleAndOffset) {
  // P is the one letter listed with both flags, as its units follow the flag.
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
