#include "screens/graph/graph_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <complex>
#include <numbers>

#include "model/eng_number.h"
#include "model/graph_settings.h"
#include "model/graph_settings_file.h"
#include "platform/key_code.h"
#include "screens/graph/graph_help.h"
#include "screens/graph/graph_keys.h"
#include "screens/graph/graph_spectrum.h"
#include "screens/graph/graph_session.h"
#include "screens/graph/graph_trace.h"
#include "screens/graph/graph_test_fixture.h"
#include "ui/frequency_unit.h"

namespace lcnet {
namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;
constexpr int Width = 620;

class GraphPlotTest : public GraphTest {
 protected:
  GraphPlotTest() { OpenGraphScreen(); }

  // The settings the set-up leaves for a frequency graph of 1 to 10 kHz in hertz.
  void FrequencyGraph(GraphFunction function, float scale) { UseFrequencyGraph(function, scale, 1000, 10000, 310); }
  // The attenuation from an independent solution of the ladder's circuit.
  static long double ReferenceAttenuation(long double w) {
    std::vector<testing_support::BranchSpec> branches;
    for (int i = 1; i <= TheLadder.count; ++i) {
      branches.push_back({TheLadder.Line(i).arm, static_cast<char>(TheLadder.Line(i).structure),
                          {TheLadder.Line(i).values[0].value}});
    }
    const auto ref = testing_support::ReferenceResponse(branches, 50, 50, 1e6L, w);
    return 20 * std::log10(std::abs(ref.transfer) / 2);
  }
  // Keys for the graph key loop, pressed after it has emptied the keyboard buffer.
  ScriptedConsole& Keys() { return console.Idle(1); }
  // The key loop on those keys; the script's end stops it with the graph on the screen.
  void RunKeys() { EXPECT_THROW(GraphKeyLoop(session), ScriptEnd); }
};

TEST_F(GraphPlotTest, AttenuationRowsAreTheAnalysisOnTheScaleAndDrawn) {
  FrequencyGraph(GraphFunction::Attenuation, 10);
  RedrawGraph(session);
  EXPECT_FALSE(session.recomputePending);
  EXPECT_EQ(PromptText(), "");
  for (const int j : {1, 9, 150, 310, 400, 620}) {
    const long double w = 2000 * Pi + (j - 1) * (18000 * Pi / 619);
    const long double pixels = ReferenceAttenuation(w) / 10 * 46;
    if (std::fabs(std::fabs(pixels - std::trunc(pixels)) - 0.5L) < 1e-3L) continue;
    const int row = 414 - static_cast<int>(std::lround(pixels));
    EXPECT_EQ(session.points[j].row, row) << j;
    EXPECT_NEAR(session.points[j].x, static_cast<double>(w), 1e-3 * w);
    if (row >= 0 && row <= 468) {
      EXPECT_EQ(PlotPixel(j, row), 15) << j;
    }
  }
  // The X axis, a division tick across it, the longer centre tick, a tick at the top edge.
  EXPECT_EQ(PlotPixel(200, 414), 15);
  EXPECT_EQ(PlotPixel(62, 412), 15);
  EXPECT_EQ(PlotPixel(310, 418), 15);
  EXPECT_EQ(PlotPixel(61, 1), 0);
  EXPECT_EQ(PlotPixel(62, 1), 15);
  // The marker's read-out: the column's frequency and attenuation.
  const GraphPoint& marker = session.points[310];
  EXPECT_EQ(TopFieldText(310), "Marker ");
  EXPECT_EQ(TopFieldText(310 + 7 * 8), "Freq " + FormatFrequency(marker.x, false));
  char atten[32];
  std::snprintf(atten, sizeof atten, "Atten %.3fdB", static_cast<double>(marker.value));
  EXPECT_EQ(TopFieldText(310 + 22 * 8), atten);
}

TEST_F(GraphPlotTest, EscStopsTheComputationAfterTheFirstPointAndTheNextRedrawStartsAgain) {
  FrequencyGraph(GraphFunction::Attenuation, 10);
  console.Type(Key::Esc);  // waiting as the computation starts
  RedrawGraph(session);
  EXPECT_TRUE(session.recomputePending);
  EXPECT_EQ(PromptText(), "Esc to abort");
  EXPECT_FALSE(std::isnan(session.points[1].value));
  EXPECT_TRUE(std::isnan(session.points[9].value));
  console.Type("X");  // any other key is dropped
  RedrawGraph(session);
  EXPECT_FALSE(session.recomputePending);
  EXPECT_FALSE(std::isnan(session.points[Width].value));
}

TEST_F(GraphPlotTest, AComputationStoppedEarlyShowsNoValueOfTheCurveBefore) {
  FrequencyGraph(GraphFunction::Attenuation, 10);
  RedrawGraph(session);
  ASSERT_EQ(TopFieldText(310 + 22 * 8).substr(0, 6), "Atten ");
  // A new range of 2 to 5 kHz, stopped at its first point.
  TheGraphSettings.rangeStart = static_cast<float>(4000 * Pi);
  TheGraphSettings.rangeStop = static_cast<float>(10000 * Pi);
  session.recomputePending = true;
  console.Type(Key::Esc);
  RedrawGraph(session);
  ASSERT_TRUE(session.recomputePending);
  const long double start = TheGraphSettings.rangeStart, stop = TheGraphSettings.rangeStop;
  const float x = static_cast<float>(start + 309 * (stop - start) / (Width - 1));
  EXPECT_FLOAT_EQ(session.points[310].x, x);
  EXPECT_EQ(TopFieldText(310 + 7 * 8), "Freq " + FormatFrequency(x, false));
  EXPECT_EQ(TopFieldText(310 + 22 * 8), "") << "a value of the former curve";
  EXPECT_FALSE(std::isnan(session.points[1].value));  // the point computed before the Esc
  // Nor on another column the marker is moved to.
  Keys().Type(Key::Home);
  RunKeys();
  const float x3 = static_cast<float>(start + 2 * (stop - start) / (Width - 1));
  EXPECT_EQ(TopFieldText(310 + 7 * 8), "Freq " + FormatFrequency(x3, false));
  EXPECT_EQ(TopFieldText(310 + 22 * 8), "");
  // Ctrl+Home there has no point to bring to the axis: the curve is computed and stays put.
  Keys().Type(Key::CtrlHome);
  RunKeys();
  EXPECT_FALSE(session.recomputePending);
  EXPECT_EQ(TheGraphSettings.traceOffset, 0);
  EXPECT_EQ(TopFieldText(310 + 22 * 8).substr(0, 6), "Atten ");
}

TEST_F(GraphPlotTest, AVswrBeyondTheRowRangeIsStillDrawnTowardsIt) {
  FrequencyGraph(GraphFunction::Vswr, 0.00001f);
  RedrawGraph(session);
  EXPECT_FALSE(session.recomputePending);
  EXPECT_EQ(session.points[Width].row, -RowLimit);  // VSWR 1000 far above the screen
  EXPECT_EQ(PlotPixel(Width, 0), 15);              // the line climbs out at the top
}

TEST_F(GraphPlotTest, ScaleEntryRescalesTheStoredValuesAndEscChangesNothing) {
  FrequencyGraph(GraphFunction::Attenuation, 10);
  RedrawGraph(session);
  const GraphPoint before = session.points[500];
  // Above the prompt line, which the question covers.
  const auto above = [] {
    const auto& all = Screen().Pixels();
    return std::vector<std::uint8_t>(all.begin(), all.begin() + 640 * GraphAreasOf(Screen()).promptLine.y1);
  };
  const std::vector<std::uint8_t> pixels = above();
  Keys().Type(Key::F8).Type(Key::Esc);
  RunKeys();
  EXPECT_EQ(above(), pixels);
  EXPECT_EQ(TheGraphSettings.scalePerDivision, 10);
  Keys().Type(Key::F8).Type(".").Type("5").Type(Key::Enter);
  RunKeys();
  EXPECT_EQ(TheGraphSettings.scalePerDivision, 0.5f);
  EXPECT_EQ(session.points[500].value, before.value);
  EXPECT_EQ(session.points[500].row, CurveRow(before.value, CurrentRowScale(session)));
  EXPECT_TRUE(ShowsText("Scale : 500mdB/div"));
  // The only character taken back leaves an empty entry to type anew; a zero is never taken.
  const int beeps = console.Beeps();
  Keys().Type(Key::F8).Type("5").Type(Key::Backspace).Type(Key::Backspace).Type("0").Type(Key::Enter)
      .Type("2").Type(Key::Enter);
  RunKeys();
  EXPECT_EQ(TheGraphSettings.scalePerDivision, 2);
  EXPECT_EQ(console.Beeps(), beeps + 1);  // Backspace on the empty entry
}

// The prompt line covers the plot's bottom rows, with the ticks of the lowest division: a
// prompt taken away gives them back.
TEST_F(GraphPlotTest, APromptTakenAwayPutsBackTheGraphItCovered) {
  const auto promptLinePixels = [] {
    const GraphAreas areas = GraphAreasOf(Screen());
    std::vector<int> pixels;
    for (int y = areas.promptLine.y1; y <= areas.promptLine.y2; ++y) {
      for (int x = areas.promptLine.x1; x <= areas.promptLine.x2; ++x) pixels.push_back(Screen().PixelAt(x, y));
    }
    return pixels;
  };
  FrequencyGraph(GraphFunction::Attenuation, 10);
  RedrawGraph(session);
  ASSERT_EQ(PlotPixel(62, 468), 15);  // a tick on the bottom edge
  ASSERT_EQ(PlotPixel(3, 460), 15);   // the tick of the lowest division on the left edge
  const std::vector<int> before = promptLinePixels();
  Keys().Type(Key::F8).Type(Key::Esc);  // F8, then no new scale after all
  RunKeys();
  EXPECT_EQ(PromptText(), "");
  EXPECT_TRUE(promptLinePixels() == before);

  TheLadder.fileName = "no-such-directory/LOWPASS.lad";  // F2 cannot write there
  Keys().Type(Key::F2).Type(Key::Esc);
  RunKeys();
  EXPECT_EQ(PromptText(), "");
  EXPECT_TRUE(promptLinePixels() == before);
}

TEST_F(GraphPlotTest, ScaleEntryKeyRules) {
  const struct {
    const char* what;
    GraphFunction function;
    const char* keys;
    float scale;
    int beeps;
  } cases[] = {
      {"a second point is refused", GraphFunction::Attenuation, "1..5\r", 1.5f, 1},
      {"a prefix ends the number", GraphFunction::GroupDelay, "2.5U", 2.5e-6f, 0},
      {"no prefix before the first digit", GraphFunction::Step, "N3N", 3e-9f, 1},
      {"no prefixes on an attenuation graph", GraphFunction::Attenuation, "2M\r", 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    console = ScriptedConsole();
    TheGraphSettings.function = c.function;
    TheGraphSettings.scalePerDivision = 10;
    console.Type(c.keys);
    bool cancelled = true;
    ScaleEntry(session, cancelled);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(TheGraphSettings.scalePerDivision, c.scale);
    EXPECT_EQ(console.Beeps(), c.beeps);
    EXPECT_TRUE(console.ScriptUsedUp());
  }
}

TEST_F(GraphPlotTest, MarkerKeysStayWithinTheEnds) {
  FrequencyGraph(GraphFunction::Attenuation, 10);
  RedrawGraph(session);
  Keys().Type(Key::Home);
  RunKeys();
  EXPECT_EQ(TheGraphSettings.markerColumn, 3);
  Keys().Type(Key::End);
  for (int i = 0; i < 5; ++i) console.Type(Key::CtrlRight);
  console.Type(Key::Right);
  RunKeys();
  EXPECT_EQ(TheGraphSettings.markerColumn, Width - 3);
  Keys().Type('5').Type(Key::Left).Type(Key::CtrlLeft);
  RunKeys();
  EXPECT_EQ(TheGraphSettings.markerColumn, 299);
  // The bar stands on the curve at the marker's column.
  const int row = session.points[299].row;
  if (row >= 5 && row <= 463) {
    EXPECT_EQ(PlotPixel(301, row + 5), 15);
  }
}

TEST_F(GraphPlotTest, TraceMovesAddUpAndCtrlHomeMakesTheMarkerTheReference) {
  FrequencyGraph(GraphFunction::Attenuation, 10);
  RedrawGraph(session);
  const GraphPoint marker = session.points[310];
  Keys();
  for (int i = 0; i < 10; ++i) console.Type(Key::Up);
  console.Press(KeyPress::HookOnly(Key::CtrlDown));
  RunKeys();
  EXPECT_EQ(TheGraphSettings.traceOffset, 0);
  EXPECT_EQ(session.points[310].row, marker.row);
  Keys().Type(Key::CtrlHome);
  RunKeys();
  EXPECT_EQ(session.points[310].row, 414);
  const std::string readout = TopFieldText(310 + 22 * 8);
  EXPECT_TRUE(readout.starts_with("Atten ")) << readout;
  EXPECT_LT(std::fabs(std::stod(readout.substr(6))), 10.0 / 46) << readout;
  EXPECT_TRUE(ShowsText("Offset " + FormatEngValue(TheGraphSettings.offsetValue) + "dB "));
  // PgUp moves axis and curve together; the read-out stays.
  Keys().Type(Key::PgUp);
  RunKeys();
  EXPECT_EQ(TopFieldText(310 + 22 * 8), readout);
  EXPECT_EQ(PlotPixel(200, 404), 15);
}

TEST_F(GraphPlotTest, AMarkerAtTheTopIsNotDrawnAndOneBelowLeavesTheFrameAlone) {
  FrequencyGraph(GraphFunction::Attenuation, 10);
  RedrawGraph(session);
  MoveTrace(session, session.points[310].row - 2);  // the marker's point two rows below the top
  EXPECT_EQ(session.points[310].row, 2);
  EXPECT_EQ(PlotPixel(308, 7), 0);  // no bar
  EXPECT_EQ(PlotPixel(312, 7), 0);
  EXPECT_TRUE(TopFieldText(310 + 22 * 8).starts_with("Atten "));
  MoveTrace(session, -600);  // far below the plot area
  const std::vector<std::uint8_t> before = Screen().Pixels();
  Keys().Type(Key::Right).Type(Key::Left);
  RunKeys();
  EXPECT_EQ(Screen().Pixels(), before);  // erased and drawn again outside, the frame untouched
  EXPECT_EQ(Screen().PixelAt(12 + 310, 479), 15);
}

TEST_F(GraphPlotTest, APhaseCurveRisesThroughTheTurnAndRotationsUndo) {
  FrequencyGraph(GraphFunction::Phase, 100);
  TheGraphSettings.rangeStart = static_cast<float>(2 * Pi * 10);
  RedrawGraph(session);
  for (int j = 2; j <= Width; ++j) ASSERT_GE(session.points[j].value, session.points[j - 1].value) << j;
  EXPECT_GT(session.points[Width].value, 360);
  const float last = session.points[Width].value;
  Keys().Type('8').Type('8');
  RunKeys();
  EXPECT_NEAR(session.points[Width].value, last + 20, 1e-3);  // two tenths of 100 degrees
  Keys().Type('2').Type('2');
  RunKeys();
  EXPECT_NEAR(session.points[Width].value, last, 1e-3);
  // Rotation keys belong to the phase graph only.
  FrequencyGraph(GraphFunction::Attenuation, 10);
  RedrawGraph(session);
  const int beeps = console.Beeps();
  Keys().Type('8');
  RunKeys();
  EXPECT_EQ(console.Beeps(), beeps + 1);
}

TEST_F(GraphPlotTest, HelpBoxesPutTheGraphBackWhole) {
  FrequencyGraph(GraphFunction::Attenuation, 10);
  RedrawGraph(session);
  const std::vector<std::uint8_t> pixels = Screen().Pixels();
  const std::size_t texts = Screen().Texts().size();
  Keys().Type(Key::F1).Type(Key::PgDn).Type(Key::PgDn).Type(Key::PgUp).Type(Key::PgDn).Type(Key::Esc);
  RunKeys();
  EXPECT_EQ(console.Beeps(), 1);  // PgDn on page 2
  EXPECT_EQ(Screen().Pixels(), pixels);
  EXPECT_EQ(Screen().Texts().size(), texts);
  EXPECT_FALSE(ShowsText(" Control Commands "));
}

TEST_F(GraphPlotTest, CommandPagesOfEachKind) {
  FrequencyGraph(GraphFunction::Attenuation, 10);
  RedrawGraph(session);
  Keys().Type(Key::F1);
  RunKeys();  // the script ends on page 1
  EXPECT_TRUE(ShowsText(" Control Commands "));
  EXPECT_TRUE(ShowsText(" F9                      - Change Function"));
  EXPECT_TRUE(ShowsText(" \" 5 \"             - Move Marker to Center"));
  const GraphAreas areas = GraphAreasOf(Screen());
  // The box: 44 characters wide and 17 line steps of 23 pixels high, from a quarter of the
  // width and one division down.
  EXPECT_EQ(Screen().PixelAt(155, 46), 15);
  EXPECT_EQ(Screen().PixelAt(155 + 352, 46 + 391), 15);
  EXPECT_EQ(Screen().PixelAt(155 + 353, 46 + 392), 0);
  EXPECT_GT(areas.plot.y2, 46 + 391);
}

TEST_F(GraphPlotTest, TextHelpPagesIgnoreOtherKeysWithoutBeeping) {
  FrequencyGraph(GraphFunction::Attenuation, 10);
  RedrawGraph(session);
  const std::vector<std::uint8_t> pixels = Screen().Pixels();
  console.Type("AB").Type(Key::Esc);
  GraphHelp(session, GraphHelpTopic::Bandwidth);
  EXPECT_TRUE(console.ScriptUsedUp());
  EXPECT_EQ(console.Beeps(), 0);
  EXPECT_EQ(Screen().Pixels(), pixels);
}

TEST_F(GraphPlotTest, F2SavesTheRecordOfTheKindAndF7TakesANewRange) {
  FrequencyGraph(GraphFunction::Attenuation, 10);
  RedrawGraph(session);
  Keys().Type(Key::F2);
  RunKeys();
  EXPECT_EQ(FileText("LOWPASS.GRF").size(), 40u);
  EXPECT_EQ(FileText("LOWPASS.GRF").substr(11, 5), std::string("\x00\x00\x20\x41" "A", 5));
  Keys().Type(Key::F7).Type("2K").Type("4K");
  RunKeys();
  EXPECT_EQ(TheGraphSettings.rangeStop, static_cast<float>(8000 * Pi));
  EXPECT_FALSE(session.recomputePending);
  EXPECT_NEAR(session.points[Width].x, 8000 * Pi, 0.05);
  // A settings file that cannot be written: the message waits for Esc.
  TheLadder.fileName = "missing/LOWPASS.lad";
  Keys().Type(Key::F2).Type("x").Type(Key::Esc);
  RunKeys();
  EXPECT_TRUE(console.ScriptUsedUp());
  EXPECT_EQ(PromptText(), "");
  Keys().Type(Key::F2);
  RunKeys();
  EXPECT_EQ(PromptText(), std::string(DiskWritingError));
}

class TransientPlotTest : public GraphPlotTest {
 protected:
  TransientPlotTest() {
    UseRadians = true;
    session.transientMode = true;
    session.fineDefinition = false;
    GraphSettings& s = TheGraphSettings;
    s = DefaultGraphSettings;
    s.function = GraphFunction::Step;
    s.scalePerDivision = 0.2f;
    s.bandwidth = static_cast<float>(2 * Pi * 10000);
    s.rangeStart = 0;
    s.rangeStop = 3e-3f;
    s.markerColumn = 310;
    FillSpectrum(session);
    session.recomputePending = true;
  }
};

TEST_F(TransientPlotTest, CoarseThenHighDefinitionKeepsThe78PointsAndAdds232) {
  RedrawGraph(session);
  const PointTable coarse = session.points;
  for (int j = 618; j <= Width; ++j) {
    const long double slope = (static_cast<long double>(coarse[617].value) - coarse[609].value) / 8;
    EXPECT_NEAR(coarse[j].value, static_cast<double>(coarse[617].value + (j - 617) * slope), 1e-6);
  }
  Keys().Type(Key::F9).Type("Y");
  RunKeys();
  EXPECT_TRUE(session.fineDefinition);
  EXPECT_FALSE(session.highDefinitionPass);
  int changed = 0;
  for (int j = 1; j <= Width; j += 2) {
    if ((j - 1) % 8 == 0) {
      EXPECT_EQ(session.points[j].value, coarse[j].value) << j;
    } else if (session.points[j].value != coarse[j].value) {
      ++changed;
    }
  }
  EXPECT_GT(changed, 200);  // new points off the coarse straight lines
  const int beeps = console.Beeps();
  Keys().Type(Key::F9);
  RunKeys();
  EXPECT_EQ(console.Beeps(), beeps + 1);
}

TEST_F(TransientPlotTest, HighDefinitionOfACoarseCurveStoppedEarlyComputesTheFineCurveWhole) {
  RedrawGraph(session);
  // A new range whose coarse curve is stopped at its first point.
  TheGraphSettings.rangeStop = 1.5e-3f;
  session.recomputePending = true;
  console.Type(Key::Esc);
  RedrawGraph(session);
  ASSERT_TRUE(session.recomputePending);
  Keys().Type(Key::F9).Type("Y");
  RunKeys();
  EXPECT_FALSE(session.recomputePending);
  EXPECT_TRUE(session.fineDefinition);
  const PointTable shown = session.points;
  // The same curve as a fine one computed afresh, the columns of the coarse pass included.
  session.recomputePending = true;
  RedrawGraph(session);
  for (int j = 1; j <= Width; ++j) {
    EXPECT_EQ(shown[j].value, session.points[j].value) << j;
    EXPECT_EQ(shown[j].x, session.points[j].x) << j;
  }
}

TEST_F(TransientPlotTest, ThePulseLabelStaysOnThePromptLine) {
  TheGraphSettings.function = GraphFunction::RectPulse;
  TheGraphSettings.pulseLength = 1e-3f;
  FillSpectrum(session);
  session.recomputePending = true;
  RedrawGraph(session);
  EXPECT_EQ(PromptText(), "Pulse length : 1mSec");
  EXPECT_EQ(TopFieldText(310 + 7 * 8).substr(0, 5), "Time ");
  EXPECT_EQ(TopFieldText(310 + 22 * 8).substr(0, 4), "Amp ");
}

}  // namespace
}  // namespace lcnet
