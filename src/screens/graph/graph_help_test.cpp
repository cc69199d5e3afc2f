/*
 * Runs GraphHelp with scripted keys over a known graph and checks the pages, the keys and the
 * restored screen. A script without Esc makes the call end by ScriptEnd with the page still on the
 * screen, where its texts and border can be read; the graph must then be set up and drawn again. A
 * script with Esc lets the call return, and the screen must equal the picture taken before it. The
 * expected texts are written out here a second time, so a change of wording must be made in both
 * places.
 */
#include "screens/graph/graph_help.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/key_code.h"
#include "platform/graphics/raster.h"
#include "screens/graph/graph_box_test_support.h"
#include "ui/frequency_unit.h"
#include "ui/graph_device.h"
#include "ui/graph_layout.h"
#include "ui/graph_text_fields.h"
#include "ui/screen_test_fixture.h"

namespace lcnet {
namespace {

using PageTexts = std::vector<std::pair<int, std::string>>;  // row in the box, text

// On 640 x 480 the line step is 23 and the box lies at (155, 46) .. (507, 437).
constexpr int BoxLeft = 155, BoxTop = 46, BoxRight = 507, BoxBottom = 437;
// These follow from the sizes GraphHelp computes: 479 / 170 * 8 rounds to 23, the left edge is 620
// / 4 = 155, the right 155 + 44 * 8 = 507, and the bottom 46 + 17 * 23 = 437.
constexpr int Step = 23;

// The texts as the box shows them: title, rule, then line k at k line steps. The box is 44
// characters wide, so a character beyond that is cut off by the box edge.
PageTexts Page(const std::string& title, const std::vector<std::pair<int, std::string>>& lines) {
  // The title is at row 23 / 2 = 11 and the rule one text height of 8 below it, at 19.
  PageTexts page{{Step / 2, title}, {Step / 2 + 8, " -----------------------------------------"}};
  // A text of 45 characters loses its last one: the line of the definition page that ends in "each
  // point," is expected without its comma.
  for (const auto& [line, text] : lines) page.emplace_back(line * Step, text.substr(0, 44));
  return page;
}

// Only F7 and F9 differ in wording between the two kinds of graph, so their lines are passed in.
// The flag has the opposite sense of the one in the page builder under test: true here means a
// frequency graph.
PageTexts CommandsPage1(const std::string& f7, const std::string& f9, bool frequency) {
  std::vector<std::pair<int, std::string>> fKeys = {{3, " F2                  - Save Graph Settings"},
                                                    {4, " F6                          - Print Graph"},
                                                    {5, f7},
                                                    {6, " F8                         - Change Scale"},
                                                    {7, f9}};
  // Must be added before the lines from 9 on, because the expected pages are compared in row
  // order.
  if (frequency) fKeys.emplace_back(8, " F4                   - Tolerance Envelope");
  fKeys.insert(fKeys.end(), {{9, " Right, Left Arrow      - increment Marker"},
                              {10, " Ctrl Right, Left Arrow      - Move Marker"},
                              {11, " Ctrl-Home         - Move Marker to X Axis"},
                              {12, " Home      - Move Marker to Left Hand Side"},
                              {13, " End      - Move Marker to Right Hand Side"},
                              {14, " \" 5 \"             - Move Marker to Center"},
                              {16, "                        More - Pg Dn   Esc"}});
  return Page(" Control Commands ", fKeys);
}

// The pages are constants at namespace scope, so the test cases can hold pointers to them.
const PageTexts FrequencyPage1 = CommandsPage1(" F7            - Change Start & Stop Freqs",
                                               " F9                      - Change Function", true);
const PageTexts TransientPage1 = CommandsPage1(" F7            - Change Start & Stop Times",
                                               " F9           - Plot high definition curve", false);

const PageTexts FrequencyPage2 =
    Page(" Control Commands ", {{3, " Up, Down arrows        -  increment Trace"},
                                {4, " Control Up,Dn arrows         - Move Trace"},
                                {7, " Pg Up, Pg Dn     - Move X axis with Trace"},
                                {8, " Ctrl- \" 5 \"               - Center X axis"},
                                {9, " \" 5 \" on numeric keypad"},
                                {10, " Phase only ------------------------------"},
                                {11, " Shift - Up, Dn arrows      - Rotate trace"},
                                {12, " Control-shift- Up, Dn     - more rotation"},
                                {14, "     Reset Trace by calling F9 and \"P\" etc"},
                                {16, "                      More - Pg Up     Esc"}});
const PageTexts TransientPage2 =
    Page(" Control Commands ", {{3, " Up, Down arrows        -  increment Trace"},
                                {4, " Control Up,Dn arrows         - Move Trace"},
                                {7, " Pg Up, Pg Dn     - Move X axis with Trace"},
                                {8, " Ctrl- \" 5 \"               - Center X axis"},
                                {9, " \" 5 \" on numeric keypad"},
                                {16, "                      More - Pg Up     Esc"}});

// The exit line goes in last, so callers must give their lines in ascending order and below 16.
// BoxTexts returns the texts sorted by row, and the two lists are compared entry by entry.
PageTexts TextPage(std::vector<std::pair<int, std::string>> lines) {
  lines.emplace_back(16, "                               Esc - Exit");
  return Page(" Help ", lines);
}

// Line 2: past that time the transient would repeat.
const PageTexts BandwidthPage = TextPage({{2, " Longest time: 1600 / bandwidth in Hertz."},
                                          {3, " The bandwidth used here should be the    "},
                                          {4, " approximate 80 - 100 dB bandwidth.       "},
                                          {5, " An exact number is not needed.           "},
                                          {7, " For high pass filters use 50 times     "},
                                          {8, " the cut off frequency.   "},
                                          {10, " For band reject filters use 50 times     "},
                                          {11, " the center frequency.                    "},
                                          {13, " When in doubt for band pass and low pass "},
                                          {14, " filters use 10 times the pass band       "},
                                          {15, " frequency.                               "}});
const PageTexts CarrierPage = TextPage({{3, " The modulating or RF frequency may be the"},
                                        {4, " same as the center frequncy of band pass,"},
                                        {5, " or the cut-off frequency of LP filters. "},
                                        {6, "   The program calculates about 80 points"},
                                        {7, " across the screen in the coarse definition"},
                                        {8, " mode, and 320 in the fine mode. These"},
                                        {9, " points are connected by straight lines.  "},
                                        {10, "   To insure a reasonable representation of"},
                                        {11, " the waveform, arrange that at least four"},
                                        {12, " points are calculated per cycle.  "},
                                        {13, " Screen time interval should be 20/f or 80/f"},
                                        {14, " as a maximum, f is the frequency in Hertz. "}});
const PageTexts DefinitionPage = TextPage({{3, "   The time domain response uses a numerical"},
                                           {4, " approximation technique which requires a"},
                                           {5, " large number of computations for each point,"},
                                           {6, " consequently the process is somewhat slow."},
                                           {7, " Approximately 320 points are calculated in  "},
                                           {8, " the fine mode, 80 in the coarse, so there"},
                                           {9, " is a four to one time difference."},
                                           {10, " The points are connected by straight lines."},
                                           {11, "   In most cases the coarse setting gives a"},
                                           {12, " reasonable result but when the RF pulse is"},
                                           {13, " used see the help screen available when the "},
                                           {14, " modulating, RF frequency is requested."}});
const PageTexts ResponseTypesPage = TextPage({{3, " Impulse - this is the theoretical impulse"},
                                              {4, "      mostly useful for prototype filters."},
                                              {6, " Step - consists of a voltage step starting"},
                                              {7, "      at zero time, with amplitude 1 Volt."},
                                              {9, " Rectangular Pulse - similar to Step but"},
                                              {10, "        with a predetermined pulselength."},
                                              {12, " RF Pulse - a sine wave terminated at a"},
                                              {13, "    predetermined time. Used mostly with"},
                                              {14, "    band pass filters."}});

// A help box leaves the screen as it found it.
void ExpectSame(const ScreenPicture& before, const ScreenPicture& after) {
  // Compared as one truth value, so a difference does not print all the pixels.
  EXPECT_TRUE(after.pixels == before.pixels);
  // Has to stop the function when the counts differ, since the loop indexes both lists by the
  // length of the first picture.
  ASSERT_EQ(after.texts.size(), before.texts.size());
  for (std::size_t i = 0; i < before.texts.size(); ++i) {
    EXPECT_EQ(after.texts[i], before.texts[i]) << before.texts[i].text;
  }
  // Besides the pixels, the drawing state must come back: the graph goes on drawing with the
  // viewport, colour, line style and text settings it had set.
  EXPECT_EQ(after.viewPort, before.viewPort);
  EXPECT_EQ(after.colour, before.colour);
  EXPECT_EQ(after.line, before.line);
  EXPECT_EQ(after.text, before.text);
}

// The texts that begin inside the box, as rows from its top; every one starts at its left.
PageTexts BoxTexts(const Raster& raster, int left, int top, int right, int bottom) {
  // A text counts by its starting point alone, so one that begins in the box and runs out of it is
  // included. The graph's own texts under the box would show up here too if clearing the box had
  // left them in the raster's list.
  PageTexts texts;
  for (const DrawnText& text : raster.Texts()) {
    if (text.x < left || text.x > right || text.y < top || text.y > bottom) continue;
    EXPECT_EQ(text.x, left) << text.text;
    texts.emplace_back(text.y - top, text.text);
  }
  // Pairs sort by row first and then by text, so the order in which the page was drawn does not
  // matter.
  std::sort(texts.begin(), texts.end());
  return texts;
}

class GraphHelpTest : public ScreenTest {
 protected:
  GraphHelpTest() {
    // A constructor cannot use the ASSERT macros, as they return from the function. The device
    // must be open before the screen is laid out, and the layout must exist before DrawGraph,
    // which reads the plot's sizes.
    EXPECT_TRUE(EnterGraphMode(session.device, 50, 50));
    SetUpGraphScreen(session.device, session.plot);
    DrawGraph();
  }

  // A graph on the screen under and around the box: a curve through it, an axis, texts
  // inside it, an offset label that its right edge cuts, the top line and the prompt line.
  void DrawGraph() {
    Raster& screen = session.Screen();
    const PlotGeometry& plot = session.plot;
    screen.Line(0, plot.baseline, plot.width, plot.baseline);
    // The row wraps at the plot height, which scatters the points over the whole area; x = 7, for
    // example, gives 7 + 21 = 28. Pixels put back at a wrong place would then hardly match. The
    // formula is fixed, so every call draws the same points.
    for (int x = 0; x < plot.width; ++x) screen.PutPixel(x, (x * x / 7 + 3 * x) % plot.height, 15);
    screen.Bar(300, 200, 320, 260);
    screen.OutTextXY(200, 100, "under the box");
    screen.SetTextJustify(RightText, TopText);
    // Right-justified, the 17 characters of 8 pixels reach back from the plot's width of 620 to
    // 484. The label thus starts left of the box edge at 507 and ends right of it, the case where
    // a saved text is only partly covered.
    screen.OutTextXY(plot.width, 300, "Offset -12.34mdB ");
    // The later texts are placed from their top-left corner again, and this is also the
    // justification the picture before the help records.
    screen.SetTextJustify(LeftText, TopText);
    ShowTopField(session.Screen(), 0, "Start 1.000kHz");
    ShowTopField(session.Screen(), plot.centreColumn, "Marker ");
    ShowSideLabel(session.Screen(), "Scale : 10.00dB/div");
    ShowGraphPrompt(session.Screen(), "Pulse length : 1.000mSec");
    // Left set on purpose of the comparison: the box draws its border with a normal line, so a
    // line style that is not put back shows up as a difference from this thick one.
    screen.SetLineStyle(SolidLn, 0, ThickWidth);
  }

  GraphSession session{TheGraphSettings, UseRadians, &console};
};

KeyPress Plain(KeyCode key) { return KeyPress::Plain(key); }

struct PageCase {
  GraphHelpTopic topic;
  // Without an Esc among them, as the page must still be on the screen when it is read.
  std::vector<KeyCode> keys;  // typed before the page is looked at
  const PageTexts* page;
};

TEST_F(GraphHelpTest, EachTopicShowsItsPagesInTheBox) {
  // The fourth case presses PgDn twice and still expects page 2, since the second press is
  // refused. The definition case types keys that a text page ignores.
  const PageCase cases[] = {
      {GraphHelpTopic::FrequencyCommands, {}, &FrequencyPage1},
      {GraphHelpTopic::FrequencyCommands, {Key::PgDn}, &FrequencyPage2},
      {GraphHelpTopic::FrequencyCommands, {Key::PgDn, Key::PgUp}, &FrequencyPage1},
      {GraphHelpTopic::FrequencyCommands, {Key::PgDn, Key::PgDn}, &FrequencyPage2},
      {GraphHelpTopic::TransientCommands, {}, &TransientPage1},
      {GraphHelpTopic::TransientCommands, {Key::PgDn}, &TransientPage2},
      {GraphHelpTopic::Bandwidth, {}, &BandwidthPage},
      {GraphHelpTopic::Carrier, {}, &CarrierPage},
      {GraphHelpTopic::Definition, {'a', Key::PgDn}, &DefinitionPage},
      {GraphHelpTopic::ResponseTypes, {}, &ResponseTypesPage},
  };
  Raster& screen = GraphScreen();
  const ScreenPicture before = PictureOf(screen);
  for (const PageCase& c : cases) {
    SCOPED_TRACE(static_cast<char>(c.topic));
    for (const KeyCode key : c.keys) console.Type(key);
    // The count must have gone up when the help starts waiting, or the page would be drawn in
    // memory without being shown.
    const int presentsBefore = console.GraphicsPresents();
    EXPECT_THROW(GraphHelp(session, c.topic), ScriptEnd);  // the page is waiting for a key
    EXPECT_GT(console.GraphicsPresents(), presentsBefore);
    EXPECT_EQ(BoxTexts(screen, BoxLeft, BoxTop, BoxRight, BoxBottom), *c.page);
    // The border, drawn on the box's edge, and a box cleared of the curve and the bar.
    for (const auto& [x, y] : {std::pair{BoxLeft, BoxTop},
                               {BoxRight, BoxTop},
                               {BoxLeft, BoxBottom},
                               {BoxRight, BoxBottom},
                               {BoxLeft, 300},
                               {BoxRight, 100}}) {
      // All four corners and one point on each side edge are checked; white there means that the
      // border lies exactly on the box and is not cut off by the clipping.
      EXPECT_EQ(screen.PixelAt(x, y), 15) << x << "," << y;
    }
    EXPECT_EQ(screen.PixelAt(312 + 10, 250 + 10), 0);  // the bar's middle
    // The viewport is still that of the box because the exception left GraphHelp before the area
    // was put back.
    EXPECT_EQ(screen.GetViewSettings(), (ViewPortType{BoxLeft, BoxTop, BoxRight, BoxBottom, true}));
    // Outside the box nothing changed.
    for (int y = 0; y < screen.Height(); y += 7) {
      // Columns on both sides, among them the ones directly next to the border, where a box one
      // pixel too wide would show. Every seventh row is enough for that.
      for (const int x : {0, 100, BoxLeft - 1, BoxRight + 1, 600, 639}) {
        ASSERT_EQ(screen.PixelAt(x, y), before.pixels[static_cast<std::size_t>(y * 640 + x)]);
      }
    }
    // The next case starts from the same graph again.
    SetUpGraphScreen(session.device, session.plot);
    // The page is still on the screen and the viewport is still the box's, so the layout is done
    // again before drawing. The check after it makes sure that the picture taken once before the
    // loop holds for the next case as well.
    DrawGraph();
    ASSERT_TRUE(PictureOf(screen).pixels == before.pixels);
  }
}

// The keys must end with Esc, or the call ends by ScriptEnd and the test fails.
struct KeysCase {
  const char* name;
  GraphHelpTopic topic;
  std::vector<KeyPress> keys;  // ending with the Esc that closes the box
  int beeps;
};

TEST_F(GraphHelpTest, KeysPageAndEscPutsTheGraphBackWhole) {
  const KeyPress esc = Plain(Key::Esc), pgDn = Plain(Key::PgDn), pgUp = Plain(Key::PgUp);
  // The five beeps of the fourth case: page 1 refuses PgUp, x and Enter, and after PgDn page 2
  // refuses PgDn and Home. PgUp then goes back to page 1 and Esc closes it. Text pages refuse
  // nothing aloud, so their count is 0.
  const KeysCase cases[] = {
      {"Esc on page 1", GraphHelpTopic::FrequencyCommands, {esc}, 0},
      {"Esc on page 2 closes at once", GraphHelpTopic::FrequencyCommands, {pgDn, esc}, 0},
      {"back and forth", GraphHelpTopic::TransientCommands, {pgDn, pgUp, pgDn, esc}, 0},
      {"only PgDn turns page 1, only PgUp page 2",
       GraphHelpTopic::FrequencyCommands,
       {pgUp, Plain('x'), Plain(Key::Enter), pgDn, pgDn, Plain(Key::Home), pgUp, esc},
       5},
      {"text page ignores keys",
       GraphHelpTopic::Bandwidth,
       {Plain('a'), Plain(Key::Enter), pgDn, pgUp, Plain(Key::F1), KeyPress::HookOnly(Key::CtrlUp),
        esc},
       0},
      {"text page", GraphHelpTopic::Carrier, {esc}, 0},
      {"text page", GraphHelpTopic::Definition, {Plain('q'), esc}, 0},
      {"text page", GraphHelpTopic::ResponseTypes, {Plain(' '), esc}, 0},
  };
  Raster& screen = GraphScreen();
  // Taken once for all cases: each must leave the screen as it was, so nothing is drawn again
  // between them and damage by one case would also show in the next.
  const ScreenPicture before = PictureOf(screen);
  // The offset label begins inside the box and ends beyond its right edge.
  const auto label = std::find_if(before.texts.begin(), before.texts.end(),
                                  [](const DrawnText& t) { return t.text == "Offset -12.34mdB "; });
  // The label is looked at through the iterator next, so a missing one must stop the test here.
  // The two checks after it make sure that the label really crosses the right edge; otherwise the
  // comparison would not cover a text that is partly under the box.
  ASSERT_NE(label, before.texts.end());
  ASSERT_LT(label->x, BoxRight);
  ASSERT_GT(TextCells(*label).right, BoxRight);
  int beeps = 0;
  for (const KeysCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const KeyPress& key : c.keys) console.Press(key);
    GraphHelp(session, c.topic);
    // Nothing may be left over: keys still waiting would mean that the box closed before the Esc
    // meant for it.
    EXPECT_TRUE(console.ScriptUsedUp());
    // The console counts beeps over the whole test, so the expected number is summed up over the
    // cases.
    beeps += c.beeps;
    EXPECT_EQ(console.Beeps(), beeps);
    ExpectSame(before, PictureOf(screen));
  }
}

// Graphics modes of other sizes: the line step follows the screen height, the box the plot.
struct ModeCase {
  int width, height;
  // Follows from the height with 8-pixel text: 349 / 170 * 8 = 16.4 gives 16, 199 gives 9.4 and so
  // 9, and 347 gives 16.3 and so 16.
  int lineStep;
  int left, top;  // the box's top-left corner
};

TEST_F(GraphHelpTest, OnEveryModeTheBoxFollowsTheScreenAndComesOffWhole) {
  const ModeCase modes[] = {
      {640, 480, 23, 155, 46},
      {640, 350, 16, 155, 33},
      {640, 200, 9, 155, 18},
      {720, 348, 16, 175, 33},
  };
  for (const ModeCase& mode : modes) {
    SCOPED_TRACE(mode.height);
    // The raster lives for one turn of the loop while the session's device draws on it, so the
    // turn has to end with LeaveGraphMode.
    Raster raster(mode.width, mode.height);
    OpenGraphDevice(session.device, raster, 50, 50);
    SetUpGraphScreen(session.device, session.plot);
    DrawGraph();
    const ScreenPicture before = PictureOf(raster);
    // On the 200-row screen this gives a bottom of 18 + 17 * 9 = 171, still inside the screen.
    const int right = mode.left + 44 * 8, bottom = mode.top + 17 * mode.lineStep;

    EXPECT_THROW(GraphHelp(session, GraphHelpTopic::ResponseTypes), ScriptEnd);
    PageTexts texts = BoxTexts(raster, mode.left, mode.top, right, bottom);
    // Stops the test on a wrong count, because front and back must not be called on an empty list.
    ASSERT_EQ(texts.size(), ResponseTypesPage.size());
    // The full wording is checked on the 640 x 480 screen; here the first and last text are enough
    // to show that the rows follow the line step. With a step of 9 they are at rows 4 and 144.
    EXPECT_EQ(texts.front(), (std::pair{mode.lineStep / 2, std::string(" Help ")}));
    EXPECT_EQ(texts.back(), (std::pair{16 * mode.lineStep,
                                       std::string("                               Esc - Exit")}));
    EXPECT_EQ(raster.PixelAt(mode.left, mode.top), 15);
    EXPECT_EQ(raster.PixelAt(right, bottom), 15);
    // One pixel diagonally outside the bottom-right corner, which must still be the graph's. The
    // picture is stored row by row, so the index uses this mode's width and not 640.
    EXPECT_EQ(raster.PixelAt(right + 1, bottom + 1),
              before.pixels[static_cast<std::size_t>((bottom + 1) * mode.width + right + 1)]);

    // The call above ended by the exception with its page on the screen, so the graph is set up
    // and drawn again before the run that closes properly.
    SetUpGraphScreen(session.device, session.plot);
    DrawGraph();
    // PgDn first, so that both command pages are drawn over the saved area before it is put back.
    console.Type(Key::PgDn).Type(Key::Esc);
    GraphHelp(session, GraphHelpTopic::FrequencyCommands);
    ExpectSame(before, PictureOf(raster));
    LeaveGraphMode(session.device);
  }
}

}  // namespace
}  // namespace lcnet
