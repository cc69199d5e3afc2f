#include "screens/graph/graph_help.h"

#include <cmath>
#include <cstdint>

#include "platform/key_code.h"
#include "ui/graph_device.h"
#include "ui/graph_layout.h"
#include "ui/keyboard.h"

namespace lcnet {

namespace {

constexpr std::string_view Rule = " -----------------------------------------";

std::vector<GraphHelpLine> CommandsPage1(bool transient) {
  return {
      {0, " Control Commands "},
      {1, Rule},
      {3, " F2                  - Save Graph Settings"},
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
      {16, "                        More - Pg Dn   Esc"},
  };
}

std::vector<GraphHelpLine> CommandsPage2(bool transient) {
  std::vector<GraphHelpLine> lines{
      {0, " Control Commands "},
      {1, Rule},
      {3, " Up, Down arrows        -  increment Trace"},
      {4, " Control Up,Dn arrows         - Move Trace"},
      {7, " Pg Up, Pg Dn     - Move X axis with Trace"},
      {8, " Ctrl- \" 5 \"               - Center X axis"},
      {9, " \" 5 \" on numeric keypad"},
  };
  if (!transient) {
    lines.insert(lines.end(), {
                                  {10, " Phase only ------------------------------"},
                                  {11, " Shift - Up, Dn arrows      - Rotate trace"},
                                  {12, " Control-shift- Up, Dn     - more rotation"},
                                  {14, "     Reset Trace by calling F9 and \"P\" etc"},
                              });
  }
  lines.push_back({16, "                      More - Pg Up     Esc"});
  return lines;
}

std::vector<GraphHelpLine> TextPage(std::vector<GraphHelpLine> body) {
  std::vector<GraphHelpLine> lines{{0, " Help "}, {1, Rule}};
  lines.insert(lines.end(), body.begin(), body.end());
  lines.push_back({16, "                               Esc - Exit"});
  return lines;
}

void DrawPage(Raster& raster, const std::vector<GraphHelpLine>& lines, int lineStep,
              int textHeight) {
  raster.ClearViewPort();
  const ViewPortType box = raster.GetViewSettings();
  raster.SetColor(raster.GetMaxColor());
  raster.SetLineStyle(SolidLn, 0, NormWidth);
  raster.Rectangle(0, 0, box.x2 - box.x1, box.y2 - box.y1);
  for (const GraphHelpLine& line : lines) {
    int y = line.line * lineStep;
    if (line.line == 0) y = lineStep / 2;
    if (line.line == 1) y = lineStep / 2 + textHeight;
    raster.OutTextXY(0, y, line.text);
  }
}

}  // namespace

std::vector<GraphHelpLine> GraphHelpPage(char topic, int page) {
  switch (topic) {
    case 'F':
    case 'T':
      return page == 2 ? CommandsPage2(topic == 'T') : CommandsPage1(topic == 'T');
    case 'B':
      return TextPage({
          {3, " The bandwidth used here should be the    "},
          {4, " approximate 80 - 100 dB bandwidth.       "},
          {5, " An exact number is not needed.           "},
          {7, " For high pass filters use 50 times     "},
          {8, " the cut off frequency.   "},
          {10, " For band reject filters use 50 times     "},
          {11, " the center frequency.                    "},
          {13, " When in doubt for band pass and low pass "},
          {14, " filters use 10 times the pass band       "},
          {15, " frequency.                               "},
      });
    case 'M':
      return TextPage({
          {3, " The modulating or RF frequency may be the"},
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
          {14, " as a maximum, f is the frequency in Hertz. "},
      });
    case 'C':
      return TextPage({
          {3, "   The time domain response uses a numerical"},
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
          {14, " modulating, RF frequency is requested."},
      });
    default:  // 'G'
      return TextPage({
          {3, " Impulse - this is the theoretical impulse"},
          {4, "      mostly useful for prototype filters."},
          {6, " Step - consists of a voltage step starting"},
          {7, "      at zero time, with amplitude 1 Volt."},
          {9, " Rectangular Pulse - similar to Step but"},
          {10, "        with a predetermined pulselength."},
          {12, " RF Pulse - a sine wave terminated at a"},
          {13, "    predetermined time. Used mostly with"},
          {14, "    band pass filters."},
      });
  }
}

void GraphHelp(char topic) {
  Raster& raster = GraphScreen();
  const int tw = raster.TextWidth("M");
  const int th = raster.TextHeight("M");
  const auto lineStep = static_cast<std::uint8_t>(std::lround(raster.GetMaxY() / 170.0L * th));
  const ViewPortType kept = raster.GetViewSettings();
  const int left = ThePlotGeometry.width / 4;
  const int top = ThePlotGeometry.rowStep;
  raster.SetViewPort(left, top, left + 44 * tw, top + 17 * lineStep, true);
  // Some 140 KB on the 640 x 480 screen: the size is no 16-bit value.
  std::vector<std::uint8_t> under;
  raster.GetImage(0, 0, 44 * tw, 17 * lineStep, under);

  const bool commands = topic == 'F' || topic == 'T';
  int page = 1;
  for (bool open = true; open;) {
    DrawPage(raster, GraphHelpPage(topic, page), lineStep, th);
    if (commands) {
      const KeyCode key = ReadKeyInQuiet(page == 1 ? KeySet{Key::PgDn, Key::Esc} : KeySet{Key::PgUp, Key::Esc});
      if (key == Key::Esc) open = false;
      page = key == Key::PgDn ? 2 : 1;
    } else {
      while (ReadRawKey() != Key::Esc) {
      }
      open = false;
    }
  }
  raster.ClearViewPort();
  raster.PutImage(0, 0, under, CopyPut);
  raster.SetViewPort(kept.x1, kept.y1, kept.x2, kept.y2, true);
}

}  // namespace lcnet
