/*
 * Checks composed pages dot by dot, without a printer: each test fills one graph input, draws it
 * through a kit whose port keeps the bytes in memory, and looks at the resulting raster. Text is
 * checked by drawing the expected string alone on a second page and comparing the two. Lines,
 * curve and marker are checked at positions worked out from the screen's rows and columns with the
 * same scale factors as the page. Other tests follow the progress hooks, the page size of several
 * printers and a marker column out of range.
 */
#include "screens/graph/graph_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/test_case_names.h"
#include "platform/printer/stroke_font_test_files.h"
#include "platform/printer/test_printer_ports.h"

namespace lcnet {
namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;

// The generic printer's page: 960 x 432 dots, the plot viewport (4, 21) .. (955, 410), so
// 951 x 389 dots for the 620 x 468 pixels of the screen's plot area.
constexpr int ViewLeft = 4, ViewTop = 21;
// Page dots per screen pixel, across and down. Column 300 lands at 300 x 951 / 620 = 460.2, so dot
// 460, and row 180 at 180 x 389 / 468 = 149.6, so dot 150.
constexpr long double Sx = 951.0L / 620, Sy = 389.0L / 468;
// Dots per inch across over dots per inch down: 960 / 8 = 120 and 432 / 6 = 72. A circle that is
// round on paper has its radius in dots divided by this on the way down.
constexpr double Aspect = 120.0 / 72;

int Round(long double v) { return static_cast<int>(std::lround(v)); }

// The order of the fields matters, as the tests fill them by position. With inPlot set, x and y
// count from the corner of the plot viewport, not of the page.
struct Text {
  int direction, size, horiz, vert, x, y;
  std::string text;
  bool inPlot = false;  // written in the plot viewport, else on the whole page
};

// Tests change the input or the points first and call Compose afterwards. GoogleTest builds a new
// fixture for each test, so no change reaches another test.
class GraphPageTest : public ::testing::Test {
 protected:
  GraphPageTest() {
    // A 1 to 10 kHz attenuation graph with a flat curve at row 200.
    for (int j = 1; j <= 620; ++j) {
      points[j].row = 200;
      // Angular frequency: column 1 holds 2000 Pi (1 kHz) and column 620 holds 20000 Pi (10 kHz),
      // with 619 equal steps between them.
      points[j].x = static_cast<float>(2000 * Pi + (j - 1) * (18000 * Pi / 619));
      // The values slope while the rows stay flat, so a value printed as text can be told from a
      // row. Column 300 holds -3.0 - 0.3 = -3.3, the marker value in the expected bottom lines.
      points[j].value = -3.0f - j / 1000.0f;
    }
    // The input keeps a pointer to the fixture's own table, so a test that edits the points
    // afterwards changes the page as well.
    input.points = &points;
    input.settings.function = GraphFunction::Attenuation;
    input.settings.rangeStart = static_cast<float>(2000 * Pi);
    input.settings.rangeStop = static_cast<float>(20000 * Pi);
    input.settings.scalePerDivision = 10;
    input.settings.markerColumn = 300;
    input.fileName = "LOWPASS.lad";
    input.dateText = "MAR 5, 2024";
  }

  // A kit with the font the build made and nowhere else to look.
  struct Kit {
    // Declared before the kit, which takes its address: the port is built first and destroyed
    // last.
    MemoryPrinterPort port;
    PrinterGraphics kit{&port, {}};
  };

  // The page of the input on the printer of the key.
  const Raster& Compose(Kit& k, KeyCode key = Key::Enter, const PageProgress& progress = {}) {
    EXPECT_EQ(OpenGraphPage(k.kit, *FindGraphPrinter(key), BuiltFontDirectory()), PrnOk);
    // The result is kept in the fixture because the page itself is what is returned. That page
    // belongs to the kit, so the caller's Kit must outlive the reference.
    drawn = DrawGraphPage(k.kit, input, progress);
    return *k.kit.Page();
  }

  // A generic page with nothing but the text on it.
  static Raster TextAlone(const Text& t, int writeMode = CopyPut) {
    // This kit ends with the function, so the raster is returned as a copy, not as a reference.
    Kit k;
    OpenGraphPage(k.kit, *FindGraphPrinter(Key::Enter), BuiltFontDirectory());
    // The same viewport as the composed page, so that text placed in the plot falls on the same
    // dots in both.
    if (t.inPlot) k.kit.PrnSetViewPort(4, 21, 955, 410, true);
    k.kit.PrnSetWriteMode(writeMode);
    k.kit.PrnSetTextStyle(0, t.direction, t.size);
    k.kit.PrnSetTextJustify(t.horiz, t.vert);
    k.kit.PrnOutTextXY(t.x, t.y, t.text);
    return *k.kit.Page();
  }

  static bool Dot(const Raster& page, int x, int y) { return page.PixelAt(x, y) != 0; }
  static bool PlotDot(const Raster& page, int x, int y) { return Dot(page, ViewLeft + x, ViewTop + y); }

  // The number of dots in rows top..bottom where the pages differ, outside `skip`.
  static int Differences(const Raster& a, const Raster& b, int top, int bottom, RasterRect skip = {}) {
    int count = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = 0; x < a.Width(); ++x) {
        // The edges of the rectangle belong to it, as the first and last rows belong to the
        // compared range.
        const bool skipped = x >= skip.left && x <= skip.right && y >= skip.top && y <= skip.bottom;
        if (!skipped && Dot(a, x, y) != Dot(b, x, y)) ++count;
      }
    return count;
  }
  static int DotsIn(const Raster& page, int top, int bottom) {
    int count = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = 0; x < page.Width(); ++x) count += Dot(page, x, y);
    return count;
  }

  // The screen area around the marker, where its circles are drawn, on the page.
  RasterRect AroundMarker() const {
    // With the fixture's marker column 300, row 200 and no axis shift, the centre is page dot
    // (464, 187). Ten dots each way cover the large circle, which reaches 8 dots across and 5
    // down.
    const int x = ViewLeft + Round(input.settings.markerColumn * Sx);
    const int y = ViewTop + Round((points[input.settings.markerColumn].row - input.settings.axisShift) * Sy);
    return {x - 10, y - 10, x + 10, y + 10};
  }

  PointTable points{};
  GraphPageInput input;
  bool drawn = false;
};

TEST_F(GraphPageTest, TheGenericPageIs960By432DotsWithTheFrameFromRow17ToRow414) {
  Kit k;
  const Raster& page = Compose(k);
  EXPECT_TRUE(drawn);
  EXPECT_EQ(k.kit.PrnMaxX(), 959);
  EXPECT_EQ(k.kit.PrnMaxY(), 431);
  // The plot viewport is still the current one after drawing, which is why later positions can be
  // counted from its corner.
  EXPECT_EQ(k.kit.PrnGetViewSettings(), (ViewPortType{4, 21, 955, 410, true}));
  // The frame's lines lie four dots outside the viewport: 21 - 4 = 17, 410 + 4 = 414, and columns
  // 0 and 959 on either side of 4 and 955.
  for (int x = 0; x <= 959; x += 7) {
    EXPECT_TRUE(Dot(page, x, 17) && Dot(page, x, 414)) << x;
    EXPECT_FALSE(Dot(page, x, 15) && Dot(page, x, 416)) << x;  // three dots thick, no more
  }
  for (int y = 17; y <= 414; ++y) EXPECT_TRUE(Dot(page, 0, y) && Dot(page, 959, y)) << y;
}

struct PageTextCase {
  GraphFunction function;
  bool useRadians;
  std::string title;
  std::string bottomLine;
};

class GraphPageTexts : public GraphPageTest, public ::testing::WithParamInterface<PageTextCase> {};

// The rows above the frame hold the title at size 14 and nothing else, the rows below it the
// bottom line at size 10.
TEST_P(GraphPageTexts, TitleAtSize14AndBottomLineAtSize10) {
  const PageTextCase& c = GetParam();
  input.settings.function = c.function;
  input.useRadians = c.useRadians;
  // Transient graphs run over time, so the columns need seconds instead of angular frequency.
  // Column 300 is then at 299 x 0.002 / 619 = 966.07 microseconds, as the expected line for the
  // step response says.
  if (KindOf(c.function) == GraphKind::Transient) {
    input.settings.rangeStart = 0;
    input.settings.rangeStop = 0.002f;
    for (int j = 1; j <= 620; ++j) points[j].x = (j - 1) * (0.002f / 619);
  }
  Kit k;
  const Raster& page = Compose(k);
  const Raster title = TextAlone({HorizDir, 14, LeftText, TopText, 10, 0, c.title});
  const Raster bottom = TextAlone({HorizDir, 10, LeftText, BottomText, 1, 431, c.bottomLine});
  // Two blank pages would compare as equal, so the reference must first be shown to hold real
  // text.
  EXPECT_GT(DotsIn(title, 0, 15), 300);
  EXPECT_EQ(DotsIn(title, 16, 431), 0) << "the title fits above the frame";
  EXPECT_EQ(Differences(page, title, 0, 15), 0);
  EXPECT_GT(DotsIn(bottom, 416, 431), 300);
  // Nothing of the bottom line reaches above row 416, so comparing rows 416 to 431 covers all of
  // it.
  EXPECT_EQ(DotsIn(bottom, 0, 415), 0);
  EXPECT_EQ(Differences(page, bottom, 416, 431), 0);
}

// Marker column 300 is at 1000 + 299 x 9000 / 619 Hz; its value is -3.3 less the offset value.
INSTANTIATE_TEST_SUITE_P(
    Functions, GraphPageTexts,
    ::testing::Values(
        PageTextCase{GraphFunction::Attenuation, false, "LOWPASS.lad        MAR 5, 2024         Attenuation",
                     " Start Freq : 1.0kHz    Stop Freq : 10.0kHz     Marker : 5.347kHz   -3.3dB"},
        PageTextCase{GraphFunction::Vswr, false, "LOWPASS.lad        MAR 5, 2024      VSWR",
                     " Start Freq : 1.0kHz    Stop Freq : 10.0kHz     Marker : 5.347kHz   -3.3"},
        PageTextCase{GraphFunction::Phase, false, "LOWPASS.lad        MAR 5, 2024      Phase",
                     " Start Freq : 1.0kHz    Stop Freq : 10.0kHz     Marker : 5.347kHz   -3.3Degrees"},
        PageTextCase{GraphFunction::Phase, true, "LOWPASS.lad        MAR 5, 2024      Phase",
                     " Start Freq : 6283.1Rad    Stop Freq : 62831Rad     Marker : 33598Rad   -3.3Rad"},
        PageTextCase{GraphFunction::Step, false, "LOWPASS.lad        MAR 5, 2024      Step Response",
                     " Start Time : 0Sec    Stop Time : 2mSec     Marker : 966.07uSec   -3.3Volts"}),
    [](const auto& info) {
      const std::string& title = info.param.title;
      // The graph's name follows the last pair of spaces in the title, so a name of two words such
      // as Step Response stays whole. Phase occurs twice, and test names must be unique, hence the
      // suffix for radians.
      const std::string graphName = title.substr(title.rfind("  ") + 2);
      return testing_support::CaseName(graphName) + (info.param.useRadians ? "InRadians" : "");
    });

// A ladder path too long for the title line shows its end: the date and the graph's name stay
// whole on the page, after as much of the name's end as the line has room for.
TEST_F(GraphPageTest, ALongLadderPathShowsItsEndAndKeepsTheDateAndTheGraphNameOnThePage) {
  input.fileName = "/home/designer/filters/prototypes/2024/march/seventh-order/LOWPASS-ELLIPTIC.lad";
  const std::string rest = "        MAR 5, 2024         Attenuation";
  Kit k;
  const Raster& page = Compose(k);
  std::size_t cut = 1;
  // Takes one character more off the front of the name each time until the reference title equals
  // the page's. If none does, the cut ends at the name's length and the assertion below fails.
  for (; cut < input.fileName.size(); ++cut) {
    const Raster title = TextAlone({HorizDir, 14, LeftText, TopText, 10, 0, input.fileName.substr(cut) + rest});
    if (Differences(page, title, 0, 15) == 0) break;
  }
  ASSERT_LT(cut, input.fileName.size()) << "the title is the end of the name, the date and the graph's name";
  // Widths depend on the current text style, so the title's style is set again before measuring.
  k.kit.PrnSetTextStyle(0, HorizDir, 14);
  EXPECT_LE(10 + k.kit.PrnTextWidth(input.fileName.substr(cut) + rest), 960) << "the title ends on the page";
  EXPECT_GT(10 + k.kit.PrnTextWidth(input.fileName.substr(cut - 1) + rest), 960) << "no more of the name has room";
  // LOWPASS-ELLIPTIC.lad has 20 characters, so more than 20 means that the whole file name and
  // some of its folder are kept.
  EXPECT_GT(input.fileName.size() - cut, 20u);
}

TEST_F(GraphPageTest, TheScaleLabelIsWrittenUpwardsAtSize10AndIsAllThatAScaleChanges) {
  Kit ten, twenty;
  const Raster& a = Compose(ten);
  input.settings.scalePerDivision = 20;
  const Raster& b = Compose(twenty);
  const Raster labelA = TextAlone({VertDir, 10, LeftText, BottomText, 1, 215, " Scale=  10dB/ div"});
  const Raster labelB = TextAlone({VertDir, 10, LeftText, BottomText, 1, 215, " Scale=  20dB/ div"});
  int missing = 0, unexplained = 0;
  for (int y = 0; y < 432; ++y)
    for (int x = 0; x < 960; ++x) {
      // The label shares its part of the page with other lines, so its dots must all be present,
      // but other dots beside them are no error.
      if (Dot(labelA, x, y) && !Dot(a, x, y)) ++missing;
      // A dot may differ between the two pages only where the two labels differ. This also shows
      // that the curve is drawn from the stored rows, which a new scale in the settings does not
      // move.
      if (Dot(a, x, y) != Dot(b, x, y) && Dot(labelA, x, y) == Dot(labelB, x, y)) ++unexplained;
    }
  EXPECT_GT(DotsIn(labelA, 0, 431), 200);
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(unexplained, 0);
  // Without some difference the check above would pass even if the scale were ignored.
  EXPECT_GT(Differences(a, b, 0, 431), 0);
}

TEST_F(GraphPageTest, AxisCurveGridAndMarkerLieWhereTheScreenHasThemScaledToThePage) {
  input.settings.axisShift = 20;
  Kit k;
  const Raster& page = Compose(k);
  // The shift is taken off before scaling: 394 x 389 / 468 = 327.5, just under the half, gives dot
  // 327, and 180 gives 150.
  const int zy = Round((414 - 20) * Sy), curve = Round((200 - 20) * Sy);
  ASSERT_EQ(zy, 327);
  for (int x = 10; x < 940; x += 31) {
    EXPECT_TRUE(PlotDot(page, x, zy - 1) && PlotDot(page, x, zy) && PlotDot(page, x, zy + 1)) << x;
    EXPECT_TRUE(PlotDot(page, x, curve)) << x;
  }
  // Grid steps of 62 x 951 / 620 and 46 x 389 / 468 dots, counted from the axis.
  const int gx = 95, gy = 38;
  for (int i = 1; i <= 9; ++i) {
    EXPECT_TRUE(PlotDot(page, gx * i, 5) && PlotDot(page, gx * i, 388)) << i;
    EXPECT_FALSE(PlotDot(page, gx * i + 1, 5)) << i;
  }
  // One step below the axis, one above, and the eighth above: rows 365, 289 and 23. Column 50 lies
  // between vertical lines, so a dot there comes from the horizontal one.
  for (const int row : {zy + gy, zy - gy, zy - 8 * gy}) {
    EXPECT_TRUE(PlotDot(page, 50, row)) << row;
    EXPECT_FALSE(PlotDot(page, 50, row + 1)) << row;
  }
  // Circles of radius 4 and 8 dots across, round on paper: 2 and 5 dots down.
  const int mx = Round(300 * Sx), my = curve;
  EXPECT_EQ(Round(4 / Aspect), 2);
  for (const int r : {4, 8}) {
    EXPECT_TRUE(PlotDot(page, mx, my - Round(r / Aspect))) << r;
    EXPECT_TRUE(PlotDot(page, mx, my + Round(r / Aspect))) << r;
  }
  // The circles cross this column 2 and 5 dots from the centre, so 3, 4 and 6 must be blank. A
  // small circle drawn without the aspect correction would show at 4.
  EXPECT_FALSE(PlotDot(page, mx, my - 3));
  EXPECT_FALSE(PlotDot(page, mx, my - 4));
  EXPECT_FALSE(PlotDot(page, mx, my - 6));
}

TEST_F(GraphPageTest, ACurveStoppedInItsFirstPassIsPrintedAsItsDotsWithoutLinesToTheMissingColumns) {
  // Every eighth column computed, the others without a value and their rows below any plot.
  for (int j = 1; j <= 620; ++j) {
    // Columns 1, 9, 17 and so on up to 617 keep their values.
    if ((j - 1) % 8 == 0) continue;
    points[j].value = std::nanf("");
    points[j].row = 16383;
  }
  Kit k;
  const Raster& page = Compose(k);
  const int curve = Round(200 * Sy);
  EXPECT_TRUE(PlotDot(page, 1, curve));  // the curve begins at dot 1
  for (int j = 9; j <= 617; j += 8) EXPECT_TRUE(PlotDot(page, Round(j * Sx), curve)) << j;
  // Between the curve and the bottom only the vertical grid lines cross a row between two
  // horizontal ones.
  const int row = Round(414 * Sy) - 19;
  int dots = 0;
  for (int x = 2; x < 950; ++x) {
    if (x % 95 != 0 && PlotDot(page, x, row)) ++dots;
  }
  EXPECT_EQ(dots, 0);
}

TEST_F(GraphPageTest, NoOffsetLabelWithoutATraceOffsetAndWithOneTheLabelAloneDiffers) {
  for (const auto& [function, unit] : {std::pair{GraphFunction::Attenuation, "dB"}, std::pair{GraphFunction::Vswr, ""}}) {
    input.settings.function = function;
    // Set again on each turn, since the turn before leaves the offset at -23.
    input.settings.traceOffset = 0;
    input.settings.offsetValue = 0;
    Kit without;
    const Raster& a = Compose(without);
    input.settings.traceOffset = -23;
    Kit with;
    const Raster& b = Compose(with);
    // Half a division down at 10 per division: an offset value of 5; the axis at row 344.
    const Raster label = TextAlone({HorizDir, 10, RightText, TopText, 951, 344 + 4,
                                    std::string(" Offset=5") + unit, true}, XorPut);
    int unexplained = 0;
    // Stops above the bottom line, where the marker's value changes with the offset and would
    // count as a difference.
    for (int y = 19; y < 416; ++y)
      for (int x = 0; x < 960; ++x) {
        const RasterRect m = AroundMarker();
        if (x >= m.left && x <= m.right && y >= m.top && y <= m.bottom) continue;
        // Exclusive-or writing flips exactly the label's dots, whatever lies beneath them. So the
        // pages must differ where the label has a dot and agree everywhere else.
        if ((Dot(a, x, y) != Dot(b, x, y)) != Dot(label, x, y)) ++unexplained;
      }
    EXPECT_GT(DotsIn(label, 0, 431), 80);
    EXPECT_EQ(unexplained, 0) << unit;
  }
}

TEST_F(GraphPageTest, PulseGraphsAddTheirPulseLabelExclusiveOr) {
  for (const auto& [function, text] :
       {std::pair{GraphFunction::RectPulse, std::string("Pulse Length : 200uSec")},
        std::pair{GraphFunction::RfPulse, std::string("Pulse Length : 200uSec Freq : 50.0kHz")}}) {
    input.settings.pulseLength = 200e-6f;
    input.settings.modulatingFrequency = static_cast<float>(2 * Pi * 50000);
    // The step response serves as the page without a pulse label; both pages use the same points,
    // range and marker.
    input.settings.function = GraphFunction::Step;
    Kit step;
    const Raster& a = Compose(step);
    input.settings.function = function;
    Kit pulse;
    const Raster& b = Compose(pulse);
    const Raster label = TextAlone({HorizDir, 10, LeftText, BottomText, 4, 389 - 4, text, true}, XorPut);
    const RasterRect m = AroundMarker();
    EXPECT_GT(DotsIn(label, 0, 431), 200);
    // Below the title, only the label differs from a step response's page.
    int unexplained = 0;
    for (int y = 19; y < 432; ++y)
      for (int x = 0; x < 960; ++x) {
        if (x >= m.left && x <= m.right && y >= m.top && y <= m.bottom) continue;
        if ((Dot(a, x, y) != Dot(b, x, y)) != Dot(label, x, y)) ++unexplained;
      }
    EXPECT_EQ(unexplained, 0) << text;
  }
}

TEST_F(GraphPageTest, StagesComeInOrderAndTheAbortCheckStopsTheComposition) {
  std::vector<std::string> stages;
  int checks = 0;
  // This check counts its calls and never returns true, so the page is composed to the end.
  PageProgress progress{[&](std::string_view s) { stages.emplace_back(s); }, [&] { return ++checks < 0; }};
  Kit whole;
  Compose(whole, Key::Enter, progress);
  EXPECT_TRUE(drawn);
  EXPECT_EQ(stages, (std::vector<std::string>{" Calculating.", " Calculating.. ", " Calculating... ",
                                              " Calculating.... ", " Calculating..... "}));
  // The curve starts at column 1 and is drawn to columns 2 to 620, which makes 619 checks.
  EXPECT_EQ(checks, 4 + 619) << "four steps and every point of the curve";

  for (const int stopAt : {1, 4, 300}) {
    stages.clear();
    checks = 0;
    // True on one call only. That the count then stays at stopAt shows that the check is not asked
    // again once it has stopped the page.
    PageProgress stopping{[&](std::string_view s) { stages.emplace_back(s); }, [&] { return ++checks == stopAt; }};
    Kit k;
    const Raster& page = Compose(k, Key::Enter, stopping);
    EXPECT_FALSE(drawn);
    EXPECT_EQ(checks, stopAt);
    if (stopAt == 1) {
      EXPECT_EQ(stages.size(), 1u);
      EXPECT_EQ(DotsIn(page, 0, 431), 0) << "nothing drawn before the first check";
    }
    // At most four of the 300 checks belong to the steps, so the curve is near column 300, short
    // of the middle at 310 where the fifth stage would follow.
    if (stopAt == 300) {
      EXPECT_EQ(stages.size(), 4u) << "stopped before the curve's half";
    }
  }
}

TEST_F(GraphPageTest, EveryPrinterKeyOpensAPageOfEightBySixInchesAtItsResolution) {
  struct Size {
    KeyCode key;
    int width, height;
  };
  // Each size is 8 and 6 inches times the printer's dots per inch: 8 x 180 = 1440 by 6 x 180 =
  // 1080 for T, 8 x 150 = 1200 by 6 x 150 = 900 for J.
  for (const Size s : {Size{Key::Enter, 960, 432}, Size{'M', 960, 432}, Size{'Q', 960, 1080}, Size{'P', 960, 432},
                       Size{'W', 960, 720}, Size{'N', 960, 1080}, Size{'T', 1440, 1080}, Size{'J', 1200, 900}}) {
    Kit k;
    const Raster& page = Compose(k, s.key);
    EXPECT_EQ(page.Width(), s.width) << s.key;
    EXPECT_EQ(page.Height(), s.height) << s.key;
  }
  EXPECT_EQ(FindGraphPrinter('X'), nullptr);
  EXPECT_EQ(FindGraphPrinter('j'), nullptr) << "keys are upper case";
}

TEST_F(GraphPageTest, AMarkerColumnBeyondThePlotIsShownAtItsEdge) {
  input.settings.markerColumn = 5000;
  Kit k;
  const Raster& page = Compose(k);
  EXPECT_TRUE(drawn);
  // Column 620 falls on dot 951, the right edge of the viewport. The dot tested is the top of the
  // large circle, 5 dots above the curve.
  EXPECT_TRUE(PlotDot(page, Round(620 * Sx), Round(200 * Sy) - 5));
}

}  // namespace
}  // namespace lcnet
