/*
 * Plays scripted keys through the graph key loop and compares the pixels of the band with a spread
 * computed independently for the same samples. The fixture sets up one known attenuation graph;
 * its helpers turn a column into a frequency and a value into a screen row, and ExpectBand joins
 * the two. The key loop ends by ScriptEnd when the script runs out, so the state of the session
 * and the screen can be checked after it.
 */
#include "screens/graph/graph_envelope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/curve_envelope_test_support.h"
#include "platform/key_code.h"
#include "screens/graph/graph_keys.h"
#include "screens/graph/graph_plot.h"
#include "screens/graph/graph_test_fixture.h"

namespace lcnet {
namespace {

constexpr int Width = 620;
constexpr int Samples = 200;

// A low-pass of 1 kHz from 500 Hz to 1.5 kHz at 5 dB a division, its X axis at mid-height.
class GraphEnvelopeTest : public GraphTest {
 protected:
  GraphEnvelopeTest() {
    OpenGraphScreen();
    GraphSettings& s = UseFrequencyGraph(GraphFunction::Attenuation, 5, 500, 1500, 310);
    s.axisShift = static_cast<std::int16_t>(4 * 46);
    RedrawGraph(session);
  }
  ScriptedConsole& Keys() { return console.Idle(1); }
  // The loop is left by the exception when the typed keys are used up; a normal return would fail
  // the test.
  void RunKeys() { EXPECT_THROW(GraphKeyLoop(session), ScriptEnd); }

  // Column 1 is the start of the range and column 620 its stop, so there are 619 equal steps
  // between them. The result is in the unit of the settings, rad/s.
  long double ColumnW(int j) const {
    const long double start = TheGraphSettings.rangeStart, stop = TheGraphSettings.rangeStop;
    return start + (j - 1) * (stop - start) / (Width - 1);
  }
  std::pair<long double, long double> IndependentSpread(int j, double l, double c, int samples) const {
    tolerance::PartTolerances parts;
    parts.inductance = l;
    parts.capacitance = c;
    const FrequencyValueContext context{session.device.decibelFactor, session.device.attenReference,
                                        TheLadder.rin.value, false};
    return testing_support::IndependentEnvelopeSpread(GraphFunction::Attenuation, TheLadder, TheSectionTable, context,
                                                      ColumnW(j), parts, samples);
  }
  // The screen row of a value at column j as the graph draws it now.
  int RowOf(int j, long double offset) const {
    // Reads the settings at the time of the call, so the expected rows follow a new scale or a
    // moved trace. With no trace offset the value 0 lies at row 414 - 184 = 230, and 10 dB at 5 dB
    // a division lies two divisions of 46 rows higher, at 138.
    const GraphSettings& s = TheGraphSettings;
    const long double v = session.points[j].value + offset;
    return static_cast<int>(414 - std::lround(v / s.scalePerDivision * 46) - s.traceOffset - s.axisShift);
  }
  // The band fills the rows between its ends (the curve's white may lie across it) and stops
  // at them, a pixel of rounding allowed.
  void ExpectBand(int j, long double below, long double above) const {
    // Rows grow downwards, so the larger value gives the smaller row. The offsets are relative to
    // the nominal value of the column.
    const int top = RowOf(j, above), bottom = RowOf(j, below);
    ASSERT_GT(bottom - top, 4) << j;
    int band = 0;
    for (int y = top + 1; y <= bottom - 1; ++y) {
      const int pixel = PlotPixel(j, y);
      EXPECT_TRUE(pixel == EnvelopeColour || pixel == 15) << j << " " << y;
      band += pixel == EnvelopeColour;
    }
    // Without this a column that is white all the way would pass the loop above.
    EXPECT_GT(band, 0) << j;
    EXPECT_NE(PlotPixel(j, top - 2), EnvelopeColour) << j;
    EXPECT_NE(PlotPixel(j, bottom + 2), EnvelopeColour) << j;
  }
  static int EnvelopePixels() {
    int count = 0;
    for (int x = 0; x <= Width; ++x)
      for (int y = 0; y < 468; ++y) count += PlotPixel(x, y) == EnvelopeColour;
    return count;
  }
};

TEST_F(GraphEnvelopeTest, F4DrawsTheSamplesRangeBehindTheCurveAndZeroRemovesIt) {
  const float nominal = session.points[310].value;
  Keys().Type(Key::F4).Type("5").Type(Key::Enter).Type("2").Type(Key::Enter).Type("200").Type(Key::Enter);
  RunKeys();
  EXPECT_EQ(PromptText(), "Envelope: min to max of 200 samples, L 5 %, C 2 %");
  for (const int j : {250, 310, 420, 600}) {
    const auto [below, above] = IndependentSpread(j, 0.05, 0.02, Samples);
    ExpectBand(j, below, above);
    // The curve over it is the nominal one, white.
    EXPECT_EQ(PlotPixel(j, session.points[j].row - TheGraphSettings.axisShift), 15) << j;
  }
  EXPECT_EQ(session.points[310].value, nominal);
  EXPECT_EQ(TopFieldText(310 + 22 * 8).substr(0, 6), "Atten ");

  // A new scale and a moved trace take the band along.
  Keys().Type(Key::F8).Type("2").Type(Key::Enter).Type(Key::Up).Type(Key::Up);
  RunKeys();
  {
    const auto [below, above] = IndependentSpread(250, 0.05, 0.02, Samples);
    ExpectBand(250, below, above);
  }
  EXPECT_EQ(PromptText(), "Envelope: min to max of 200 samples, L 5 %, C 2 %");

  // Two answers are enough here: with both tolerances 0 the number of samples is not asked for.
  Keys().Type(Key::F4).Type("0").Type(Key::Enter).Type("0").Type(Key::Enter);
  RunKeys();
  EXPECT_EQ(EnvelopePixels(), 0);
  EXPECT_EQ(PromptText(), "");
  EXPECT_FALSE(session.envelope.Wanted());
}

// The refusals are 150 as a percentage, then 0 and 1.5 as numbers of samples. The last entry needs
// no Enter, since the k of 1k ends the number.
TEST_F(GraphEnvelopeTest, BadValuesBeepAndAreAskedAgainAndEscLeavesAllAsItWas) {
  Keys().Type(Key::F4).Type("150").Type(Key::Enter).Type("5").Type(Key::Enter).Type("2").Type(Key::Enter);
  Keys().Type("0").Type(Key::Enter).Type("1.5").Type(Key::Enter).Type("1k");
  // The graph key loop's own beeps aside, three refusals.
  const int beeps = console.Beeps();
  RunKeys();
  EXPECT_EQ(console.Beeps(), beeps + 3);
  EXPECT_EQ(session.envelope.settings.samples, 1000);
  EXPECT_DOUBLE_EQ(session.envelope.settings.tolerances.inductance, 0.05);
  EXPECT_DOUBLE_EQ(session.envelope.settings.tolerances.capacitance, 0.02);
  const int pixels = EnvelopePixels();
  EXPECT_GT(pixels, 0);
  // Esc at each entry changes nothing; Enter alone keeps the value shown.
  for (const int escAt : {0, 1, 2}) {
    Keys().Type(Key::F4);
    // The answers of 1 given before Esc must be lost as well: EnvelopeKey collects them in a copy
    // of the settings and stores it after the last question.
    for (int k = 0; k < escAt; ++k) Keys().Type("1").Type(Key::Enter);
    Keys().Type(Key::Esc);
    RunKeys();
    EXPECT_DOUBLE_EQ(session.envelope.settings.tolerances.inductance, 0.05) << escAt;
    EXPECT_EQ(session.envelope.settings.samples, 1000) << escAt;
    EXPECT_EQ(EnvelopePixels(), pixels) << escAt;
    EXPECT_EQ(PromptText(), "Envelope: min to max of 1000 samples, L 5 %, C 2 %") << escAt;
  }
}

TEST_F(GraphEnvelopeTest, EscStopsTheComputationAndKeepsTheColumnsReached) {
  session.envelope.settings.tolerances.inductance = 0.05;
  session.envelope.settings.samples = Samples;
  // With 200 samples a group has 32 columns, and Esc is looked for after a group is drawn. So
  // column 1 has a value while column 620 is still NaN.
  console.Type(Key::Esc);  // waiting as the computation starts
  RedrawGraph(session);
  EXPECT_TRUE(session.envelope.stopped);
  EXPECT_FALSE(std::isnan(session.envelope.below[1]));
  EXPECT_TRUE(std::isnan(session.envelope.below[Width]));
  EXPECT_EQ(PromptText(), "Envelope: min to max of 200 samples, L 5 %, C 0 % - stopped");
  // The rest is not computed by a redraw, but by F4 again, the values kept.
  Keys().Type(Key::Down);
  RunKeys();
  EXPECT_TRUE(std::isnan(session.envelope.below[Width]));
  // Three empty entries keep 5 %, 0 % and 200 samples. F4 resets the curve the envelope belongs
  // to, and that makes the redraw compute all columns anew.
  Keys().Type(Key::F4).Type(Key::Enter).Type(Key::Enter).Type(Key::Enter);
  RunKeys();
  EXPECT_FALSE(session.envelope.stopped);
  // Column 610 lies far beyond the first group, where the stopped computation had left no band.
  const auto [below, above] = IndependentSpread(Width - 10, 0.05, 0, Samples);
  ExpectBand(Width - 10, below, above);
}

TEST_F(GraphEnvelopeTest, ANewRangeComputesTheEnvelopeAgain) {
  Keys().Type(Key::F4).Type("5").Type(Key::Enter).Type("2").Type(Key::Enter).Type("200").Type(Key::Enter);
  Keys().Type(Key::F7).Type("800").Type(Key::Enter).Type("1.2K");
  RunKeys();
  EXPECT_FLOAT_EQ(session.envelope.curve.rangeStop, TheGraphSettings.rangeStop);
  // The same columns now stand for other frequencies: column 100 moves from about 660 Hz to about
  // 864 Hz. A band kept from the old range would miss the rows expected here.
  for (const int j : {100, 500}) {
    const auto [below, above] = IndependentSpread(j, 0.05, 0.02, Samples);
    ExpectBand(j, below, above);
  }
}

TEST_F(GraphEnvelopeTest, ATransientGraphHasNoF4) {
  session.transientMode = true;
  const int beeps = console.Beeps();
  Keys().Type(Key::F4);
  RunKeys();
  EXPECT_EQ(console.Beeps(), beeps + 1);
  EXPECT_FALSE(session.envelope.Wanted());
}

}  // namespace
}  // namespace lcnet
