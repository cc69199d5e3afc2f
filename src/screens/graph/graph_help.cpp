/*
 * Shows a help page in a box over the plot and waits for Esc. GraphHelp sizes the box from the
 * text cell and the screen height, saves what lies under it and makes it the viewport, so the
 * pages are drawn in coordinates of the box. Page builders return a title and numbered lines,
 * DrawPage writes them, and one of two loops reads the keys: one for the paired command pages, one
 * for the single text pages. The area must be saved before the first page is drawn and put back
 * after the loop ends.
 */
#include "screens/graph/graph_help.h"

#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/key_code.h"
#include "platform/graphics/raster.h"
#include "screens/graph/graph_box.h"
#include "ui/graph_device.h"
#include "ui/graph_layout.h"
#include "ui/keyboard.h"

namespace lcnet {

namespace {

// A text on line k of a page, written at k line steps from the top of the box.
struct HelpLine {
  int line = 0;
  std::string_view text;
};

// The texts are views, so they must outlive the page; string literals do.
struct HelpPage {
  std::string_view title;
  std::vector<HelpLine> lines;
};

constexpr std::string_view CommandsTitle = " Control Commands ";
constexpr std::string_view TextTitle = " Help ";
constexpr std::string_view TitleRule = " -----------------------------------------";
constexpr HelpLine TextPageExit{16, "                               Esc - Exit"};

// The box is 44 characters wide and 17 line steps high.
constexpr int BoxColumns = 44, BoxLines = 17;

// F4 takes the free line under the F keys, on the frequency page only.
HelpPage CommandsPage1(bool transient) {
  HelpPage page{CommandsTitle,
          {{3, " F2                  - Save Graph Settings"},
           {4, " F6                          - Print Graph"},
           {5, transient ? " F7            - Change Start & Stop Times"
                         : " F7            - Change Start & Stop Freqs"},
           {6, " F8                         - Change Scale"},
           {7, transient ? " F9           - Plot high definition curve"
                         : " F9                      - Change Function"},
           {9, " Right, Left Arrow      - increment Marker"},
           {10, " Ctrl Right, Left Arrow      - Move Marker"},
           {11, " Ctrl-Home         - Move Marker to X Axis"},
           {12, " Home      - Move Marker to Left Hand Side"},
           {13, " End      - Move Marker to Right Hand Side"},
           {14, " \" 5 \"             - Move Marker to Center"},
           {16, "                        More - Pg Dn   Esc"}}};
  if (!transient) page.lines.insert(page.lines.begin() + 5, {8, " F4                   - Tolerance Envelope"});
  return page;
}

// Rotation works on phase graphs only, so a transient graph's page has no phase lines.
HelpPage CommandsPage2(bool transient) {
  HelpPage page{CommandsTitle,
                {{3, " Up, Down arrows        -  increment Trace"},
                 {4, " Control Up,Dn arrows         - Move Trace"},
                 {7, " Pg Up, Pg Dn     - Move X axis with Trace"},
                 {8, " Ctrl- \" 5 \"               - Center X axis"},
                 {9, " \" 5 \" on numeric keypad"}}};
  if (!transient) {
    page.lines.insert(page.lines.end(), {{10, " Phase only ------------------------------"},
                                         {11, " Shift - Up, Dn arrows      - Rotate trace"},
                                         {12, " Control-shift- Up, Dn     - more rotation"},
                                         {14, "     Reset Trace by calling F9 and \"P\" etc"}});
  }
  // Added after the phase lines so that the list stays in order with or without them.
  page.lines.push_back({16, "                      More - Pg Up     Esc"});
  return page;
}

// Each case lists its own lines, and the exit line is added once for all of them. Lines must stay
// below 16, where the exit line goes, and from 2 upwards, clear of the title and its rule.
HelpPage TextPage(GraphHelpTopic topic) {
  HelpPage page{TextTitle, {}};
  switch (topic) {
    case GraphHelpTopic::Bandwidth:
      page.lines = {{2, " Longest time: 1600 / bandwidth in Hertz."},
                    {3, " The bandwidth used here should be the    "},
                    {4, " approximate 80 - 100 dB bandwidth.       "},
                    {5, " An exact number is not needed.           "},
                    {7, " For high pass filters use 50 times     "},
                    {8, " the cut off frequency.   "},
                    {10, " For band reject filters use 50 times     "},
                    {11, " the center frequency.                    "},
                    {13, " When in doubt for band pass and low pass "},
                    {14, " filters use 10 times the pass band       "},
                    {15, " frequency.                               "}};
      break;
    case GraphHelpTopic::Carrier:
      page.lines = {{3, " The modulating or RF frequency may be the"},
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
                    {14, " as a maximum, f is the frequency in Hertz. "}};
      break;
    case GraphHelpTopic::Definition:
      page.lines = {{3, "   The time domain response uses a numerical"},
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
                    {14, " modulating, RF frequency is requested."}};
      break;
    case GraphHelpTopic::ResponseTypes:
      page.lines = {{3, " Impulse - this is the theoretical impulse"},
                    {4, "      mostly useful for prototype filters."},
                    {6, " Step - consists of a voltage step starting"},
                    {7, "      at zero time, with amplitude 1 Volt."},
                    {9, " Rectangular Pulse - similar to Step but"},
                    {10, "        with a predetermined pulselength."},
                    {12, " RF Pulse - a sine wave terminated at a"},
                    {13, "    predetermined time. Used mostly with"},
                    {14, "    band pass filters."}};
      break;
    // GraphHelp sends these two topics to the command pages. They are named here so that the
    // switch covers the whole enum and a compiler can warn about a topic added without a page.
    case GraphHelpTopic::FrequencyCommands:
    case GraphHelpTopic::TransientCommands:
      break;
  }
  page.lines.push_back(TextPageExit);
  return page;
}

// The box clears itself, draws its border and writes the page left-aligned, as the graph
// screen justifies its texts.
void DrawPage(Raster& screen, const HelpPage& page, int lineStep) {
  // The viewport is given in screen coordinates but drawing in it starts at 0, 0. The differences
  // x2 - x1 and y2 - y1 therefore put the border on the last column and row of the box.
  const ViewPortType box = screen.GetViewSettings();
  screen.ClearViewPort();
  screen.SetColor(screen.GetMaxColor());
  screen.SetLineStyle(SolidLn, 0, NormWidth);
  screen.Rectangle(0, 0, box.x2 - box.x1, box.y2 - box.y1);
  const int th = screen.TextHeight("M");
  screen.OutTextXY(0, lineStep / 2, page.title);
  screen.OutTextXY(0, lineStep / 2 + th, TitleRule);
  for (const HelpLine& line : page.lines) screen.OutTextXY(0, line.line * lineStep, line.text);
}

void RunCommandPages(Raster& screen, bool transient, int lineStep) {
  bool firstPage = true;
  for (;;) {
    DrawPage(screen, firstPage ? CommandsPage1(transient) : CommandsPage2(transient), lineStep);
    // The key set holds just the key that turns the page shown, besides Esc. Any other result than
    // Esc therefore means turning, and flipping firstPage is enough. PgDn on page 2 is refused and
    // does not wrap round to page 1.
    const KeyCode key = ReadKeyInQuiet(KeySet{firstPage ? Key::PgDn : Key::PgUp, Key::Esc});
    if (key == Key::Esc) return;
    firstPage = !firstPage;
  }
}

void RunTextPage(Raster& screen, GraphHelpTopic topic, int lineStep) {
  DrawPage(screen, TextPage(topic), lineStep);
  // Raw keys are read so that the ignored ones make no beep; the page stays as drawn and needs no
  // redraw between them.
  while (ReadRawKey() != Key::Esc) {
  }
}

}  // namespace

void GraphHelp(Raster& screen, int maxY, int width, int rowStep, GraphHelpTopic topic) {
  const auto tw = static_cast<std::uint8_t>(screen.TextWidth("M"));
  const auto th = static_cast<std::uint8_t>(screen.TextHeight("M"));
  // The step grows with the screen: at maxY 479 and 8-pixel text it is 479 / 170 * 8 = 22.5,
  // rounded to 23, and at maxY 199 it is 9. Seventeen steps then take about eight tenths of the
  // screen height.
  const auto lineStep = static_cast<std::uint8_t>(std::lround(maxY / 170.0 * th));
  // A plot 620 wide puts the left edge at 155, and 44 characters of 8 pixels put the right edge at
  // 507.
  const int left = width / 4, top = rowStep;
  const RasterRect box{left, top, left + BoxColumns * tw, top + BoxLines * lineStep};
  // Must come before the viewport is changed and anything is drawn, since PutBack returns the
  // screen to the state found here.
  SavedGraphArea under(screen, box);
  // Clipping is on, so a text longer than the box is cut at its edge and does not spill onto the
  // part of the graph that was not saved.
  screen.SetViewPort(box.left, box.top, box.right, box.bottom, true);

  switch (topic) {
    case GraphHelpTopic::FrequencyCommands:
    case GraphHelpTopic::TransientCommands:
      RunCommandPages(screen, topic == GraphHelpTopic::TransientCommands, lineStep);
      break;
    default:
      RunTextPage(screen, topic, lineStep);
      break;
  }
  under.PutBack();
}

void GraphHelp(GraphSession& session, GraphHelpTopic topic) {
  GraphHelp(session.Screen(), session.device.maxY, session.plot.width, session.plot.rowStep, topic);
}

}  // namespace lcnet
