/*
 * Drives the printer boxes and the sending of the page with scripted keys and recording printer
 * ports, and compares the outcome with the screen and with the kit's page. A script that runs out
 * throws ScriptEnd, which leaves a box or message standing to be examined; a script that suffices
 * lets the whole picture be compared with one taken before. The fixture draws an attenuation graph
 * and installs its own port. A test with another port must install it after StartAgain, which puts
 * the fixture's back.
 */
#include "screens/graph/graph_printout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "core/test_case_names.h"
#include "model/graph_settings.h"
#include "platform/console.h"
#include "platform/printer/page_encoders_test_decoders.h"
#include "platform/printer/test_printer_ports.h"
#include "screens/graph/graph_box_test_support.h"
#include "screens/graph/graph_keys.h"
#include "screens/graph/graph_page.h"
#include "screens/graph/graph_plot.h"
#include "screens/graph/graph_session.h"
#include "screens/graph/graph_test_fixture.h"
#include "ui/frequency_unit.h"
#include "ui/graph_text_fields.h"
#include "ui/start_state.h"

namespace lcnet {
namespace {

// On 640 x 480 the plot area is 620 x 468 at (12, 10); the line step is 8 x 468 / 160 = 23.4.
// The selection box lies at (124, 46) .. (460, 420), the progress box at (322, 244) .. (498, 314).
constexpr int SelectLeft = 124, SelectTop = 46;
constexpr int ProgressLeft = 322, ProgressTop = 244, ProgressRight = 498, ProgressBottom = 314;
int LineY(int k) { return static_cast<int>(std::lround(k * 23.4)); }

ScreenPicture Picture() { return PictureOf(GraphScreen()); }

// Lets time pass on its n-th write, as a slow printer does, so that the next key of the
// script is pressed while the page is being sent.
class SlowPrinterPort : public MemoryPrinterPort {
 public:
  // Writes count from 1, so 0 never matches and the port takes the page without a delay.
  explicit SlowPrinterPort(int slowWrite) : slowWrite_(slowWrite) {}
  bool Write(std::string_view bytes) override {
    if (++writes_ == slowWrite_) TheConsole().Sleep(100);
    // Copied at the first write, while the progress box is up; once the print returns, the box is
    // gone from the screen.
    if (writes_ == 1) screenWhileSending_ = GraphScreen().Texts();
    return MemoryPrinterPort::Write(bytes);
  }
  int Writes() const { return writes_; }
  const std::vector<DrawnText>& ScreenWhileSending() const { return screenWhileSending_; }

 private:
  int slowWrite_;
  int writes_ = 0;
  std::vector<DrawnText> screenWhileSending_;
};

// Ready, but the bytes go nowhere: a pipe whose command has ended.
class BrokenPrinterPort : public PrinterPort {
 public:
  bool Ready() override { return true; }
  bool Write(std::string_view) override { return false; }
};

class GraphPrintoutTest : public GraphTest {
 protected:
  GraphPrintoutTest() { DrawGraph(); }
  // Unset before the member port is destroyed; this also lets go of a port that a test held as a
  // local.
  ~GraphPrintoutTest() override { SetPrinterPort(nullptr); }

  void DrawGraph() {
    SetPrinterPort(&port);
    OpenGraphScreen();
    // An attenuation graph of 1 to 10 kHz with its trace offset, as the screen shows it.
    GraphSettings& s = UseFrequencyGraph(GraphFunction::Attenuation, 10, 1000, 10000, 310);
    s.traceOffset = -23;
    s.offsetValue = 5;
    RedrawGraph(session);
    ShowScaleLabel(session);
    ShowGraphPrompt(session.Screen(), "on the prompt line");
    // Texts that the edges of the two boxes cut.
    Raster& screen = GraphScreen();
    // The 12 taken off is the plot's left edge. The text starts at screen column 84 and its 19
    // characters of 8 pixels run past the box's edge at 124, so a box that puts back only part of
    // a text shows in the picture.
    screen.OutTextXY(SelectLeft - 40 - 12, 100, "cut by the box edge");
    // Starts at screen column 478 and crosses the progress box's right edge at 498.
    screen.OutTextXY(ProgressRight - 20 - 12, 300, "cut by the box edge");
  }
  // The graph drawn again on a fresh screen, all else as at program start.
  void StartAgain() {
    Restart();
    UseButterworth();
    DrawGraph();
  }

  static bool ShowsTextAt(int x, int y, std::string_view wanted) {
    for (const DrawnText& text : GraphScreen().Texts()) {
      if (text.x == x && text.y == y && text.text == wanted) return true;
    }
    return false;
  }
  static bool SelectBoxShows(int y, std::string_view text) { return ShowsTextAt(SelectLeft, SelectTop + y, text); }

  // The bytes decoded by the printer of the key equal the kit's page, dot for dot.
  static void ExpectPrintedPage(KeyCode key, const std::string& bytes) {
    const Raster* page = ThePrinterGraphics().Page();
    ASSERT_NE(page, nullptr);
    const PrinterModel* model = FindPrinterModel(FindGraphPrinter(key)->code);
    // The bytes are played on a sheet of the page's size with the commands and resolution of the
    // chosen model, so bytes meant for another printer show as a decoding error or as wrong dots.
    const testing::PrintedSheet sheet = testing::PlayPrinter(
        model->commands, model->dotsPerInchX, model->dotsPerInchY, bytes, page->Width(), page->Height());
    ASSERT_TRUE(sheet.error.empty()) << sheet.error;
    int wrong = 0, dots = 0;
    for (int y = 0; y < page->Height(); ++y)
      for (int x = 0; x < page->Width(); ++x) {
        dots += page->PixelAt(x, y) != 0;
        // Counts a dot missing on the paper as well as one that the page does not have.
        wrong += sheet.At(x, y) != (page->PixelAt(x, y) != 0);
      }
    EXPECT_EQ(wrong, 0);
    // Two blank pages would agree dot for dot; the lower limit rules that out.
    EXPECT_GT(dots, 5000) << "the graph is on the page";
    EXPECT_EQ(sheet.formFeeds, 1);
    EXPECT_TRUE(sheet.endsWithFormFeed);
  }

  MemoryPrinterPort port;
};

TEST_F(GraphPrintoutTest, TheSelectionBoxShowsEveryPrinterOnItsLine) {
  // No key is typed, so the script ends at the menu's key wait, before the box is put back.
  EXPECT_THROW(SelectPrinter(session, 620, 468), ScriptEnd);
  EXPECT_TRUE(SelectBoxShows(LineY(1), SelectPrinterTitle));
  EXPECT_TRUE(SelectBoxShows(LineY(1) + 8, SelectPrinterRule));
  const std::vector<std::string> menu{
      "  Press Enter for Generic Epson NLQ Type ", "  Press M for Epson MX", "  Press R for Epson RX",
      "  Press F for Epson FX", "  Press E for Epson EX", "  Press L for Epson LX", "  Press Q for Epson LQ",
      "  Press P for IBM ProPrinter", "  Press W for IBM QuietWriter", "  Press N for NEC 24 pin printers",
      "  Press T for Toshiba 24 pin printers", "  Press J for HP LaserJet or DeskJet"};
  for (std::size_t i = 0; i < menu.size(); ++i)
    EXPECT_TRUE(SelectBoxShows(LineY(3 + static_cast<int>(i)), menu[i])) << menu[i];
  // The outline on the box's border, the inside cleared.
  EXPECT_EQ(Screen().PixelAt(SelectLeft, SelectTop + 200), 15);
  // 42 columns of 8 pixels put the right edge at 336, and 16 lines of 23.4 put the bottom at 374.
  // Column 337 is the first one outside and must still show the plot, whose own coordinates start
  // at (12, 10) of the screen.
  EXPECT_EQ(Screen().PixelAt(SelectLeft + 336, SelectTop + 200), 15);
  EXPECT_EQ(Screen().PixelAt(SelectLeft + 200, SelectTop + 374), 15);
  EXPECT_EQ(Screen().PixelAt(SelectLeft + 337, SelectTop + 200), PlotPixel(SelectLeft + 337 - 12, SelectTop + 200 - 10));
}

struct ChosenCase {
  KeyCode typed;
  std::string line;
};

class ChosenPrinter : public GraphPrintoutTest, public ::testing::WithParamInterface<ChosenCase> {};

TEST_P(ChosenPrinter, TheChoiceIsShownAndWaitsForTheReadyPrinter) {
  // One key answers the menu, and the script ends at the second question.
  console.Type(GetParam().typed);
  EXPECT_THROW(SelectPrinter(session, 620, 468), ScriptEnd);
  EXPECT_TRUE(SelectBoxShows(LineY(1), SelectedPrinterTitle));
  EXPECT_TRUE(SelectBoxShows(LineY(1) + 8, SelectedPrinterRule));
  EXPECT_TRUE(SelectBoxShows(LineY(5), GetParam().line));
  EXPECT_TRUE(SelectBoxShows(LineY(9), PressEnterWhenReady));
  EXPECT_TRUE(SelectBoxShows(LineY(11), EscToExit));
  EXPECT_FALSE(SelectBoxShows(LineY(3), GraphPrinters[0].menuLine)) << "the menu is gone";
}

// The lower-case m and j check that a letter chooses its printer in either case.
INSTANTIATE_TEST_SUITE_P(Keys, ChosenPrinter,
                         ::testing::Values(ChosenCase{Key::Enter, "  Epson Generic NLQ type"},
                                           ChosenCase{'m', "  Epson MX type"}, ChosenCase{'R', "  Epson RX type"},
                                           ChosenCase{'F', "  Epson FX type"}, ChosenCase{'E', "  Epson EX type"},
                                           ChosenCase{'L', "  Epson LX type"}, ChosenCase{'Q', "  Epson LQ type"},
                                           ChosenCase{'P', "  IBM ProPrinter"}, ChosenCase{'W', "  IBM QuietWriter"},
                                           ChosenCase{'N', "  NEC 24 pin Printer"},
                                           ChosenCase{'T', "  Toshiba 24 pin Printer"},
                                           ChosenCase{'j', "  HP LaserJet or DeskJet"}),
                         [](const auto& info) {
                           return testing_support::TypedName(std::string(1, static_cast<char>(info.param.typed))) +
                                  "_" + testing_support::CaseName(info.param.line);
                         });

TEST_F(GraphPrintoutTest, OtherKeysBeepAndEnterChoosesTheGenericPrinter) {
  const ScreenPicture before = Picture();
  // X and F6 are refused at the menu and M at the confirmation, which makes three beeps. The first
  // accepted Enter picks the generic printer, the second confirms it.
  console.Type("X").Type(Key::F6).Type(Key::Enter).Type("M").Type(Key::Enter);
  EXPECT_EQ(SelectPrinter(session, 620, 468), Key::Enter);
  EXPECT_EQ(console.Beeps(), 3);
  EXPECT_TRUE(Picture() == before);
}

TEST_F(GraphPrintoutTest, EscAtEitherQuestionPrintsNothingAndPutsTheGraphBackWhole) {
  // The first script leaves at the menu, the second picks a printer and leaves at the
  // confirmation.
  for (const std::vector<KeyCode>& keys : {std::vector<KeyCode>{Key::Esc}, std::vector<KeyCode>{'T', Key::Esc}}) {
    const ScreenPicture before = Picture();
    for (const KeyCode key : keys) console.Type(key);
    PrintGraphKey(session);
    EXPECT_TRUE(console.ScriptUsedUp());
    EXPECT_EQ(port.Bytes(), "");
    EXPECT_TRUE(Picture() == before);
  }
}

TEST_F(GraphPrintoutTest, APrinterNotReadyIsShownAndOnlyEscLeaves) {
  port.SetReady(false);
  console.Type("J");
  EXPECT_THROW(SelectPrinter(session, 620, 468), ScriptEnd);
  EXPECT_TRUE(SelectBoxShows(LineY(9), PrinterNotReady));
  EXPECT_TRUE(SelectBoxShows(LineY(5), "  HP LaserJet or DeskJet"));
  EXPECT_FALSE(SelectBoxShows(LineY(9), PressEnterWhenReady));
  EXPECT_FALSE(SelectBoxShows(LineY(11), EscToExit));

  StartAgain();
  port.SetReady(false);
  const ScreenPicture before = Picture();
  console.Type("J").Type(Key::Enter).Type(Key::Esc);
  EXPECT_EQ(SelectPrinter(session, 620, 468), Key::Esc);
  EXPECT_EQ(console.Beeps(), 1) << "Enter is refused";
  EXPECT_TRUE(Picture() == before);
  port.SetReady(true);
  EXPECT_EQ(port.Bytes(), "");
}

class EveryPrinterKey : public GraphPrintoutTest, public ::testing::WithParamInterface<KeyCode> {};

TEST_P(EveryPrinterKey, ThePrintedBytesAreThePageAndTheGraphComesBackWhole) {
  const ScreenPicture before = Picture();
  // A copy, since the print works from this very record through the session; a change made to it
  // on the way would show in the comparison at the end.
  const GraphSettings settings = TheGraphSettings;
  console.Type(GetParam()).Type(Key::Enter);
  PrintGraphKey(session);
  EXPECT_TRUE(console.ScriptUsedUp());
  ExpectPrintedPage(GetParam(), port.Bytes());
  EXPECT_TRUE(Picture() == before);
  EXPECT_EQ(EncodeGraphSettings(TheGraphSettings), EncodeGraphSettings(settings));
}

INSTANTIATE_TEST_SUITE_P(Keys, EveryPrinterKey,
                         ::testing::Values(Key::Enter, 'M', 'R', 'F', 'E', 'L', 'Q', 'P', 'W', 'N', 'T', 'J'),
                         [](const auto& info) {
                           return testing_support::TypedName(std::string(1, static_cast<char>(info.param)));
                         });

TEST_F(GraphPrintoutTest, TheProgressBoxShowsTheStageWhileSending) {
  SlowPrinterPort slow(0);
  SetPrinterPort(&slow);
  console.Type(Key::Enter).Type(Key::Enter);
  PrintGraphKey(session);
  auto shown = [&](int x, int y, std::string_view wanted) {
    for (const DrawnText& text : slow.ScreenWhileSending())
      if (text.x == x && text.y == y && text.text == wanted) return true;
    return false;
  };
  // The texts' viewport starts one pixel inside the outline and they are written 3 pixels in,
  // hence 322 + 4 = 326 and 244 + 4 = 248. The second text lies at 244 + 1 + 23 + 4 = 272.
  EXPECT_TRUE(shown(ProgressLeft + 1 + 3, ProgressTop + 1 + 3, " Printing....... "));
  EXPECT_TRUE(shown(ProgressLeft + 1 + 3, ProgressTop + 1 + LineY(1) + 4, PressEscToAbort));
  EXPECT_GT(slow.Writes(), 3);
  // The box's last corner pixel belongs to the plot again once the print is over.
  EXPECT_EQ(GraphScreen().PixelAt(ProgressRight, ProgressBottom), PlotPixel(ProgressRight - 12, ProgressBottom - 10));
}

TEST_F(GraphPrintoutTest, EscWhileSendingStopsThePageAndStillEndsIt) {
  // A full print on a port of its own gives the length that the stopped one must stay below.
  MemoryPrinterPort whole;
  SetPrinterPort(&whole);
  console.Type(Key::Enter).Type(Key::Enter);
  PrintGraphKey(session);

  StartAgain();
  const ScreenPicture before = Picture();
  // The fourth write is the third band, after the head. The 100 ms it takes let the scripted Esc
  // come in, and the abort check then finds it waiting.
  SlowPrinterPort slow(4);
  SetPrinterPort(&slow);
  console.Type(Key::Enter).Type(Key::Enter).Type(Key::Esc);
  PrintGraphKey(session);
  EXPECT_TRUE(console.ScriptUsedUp());
  // 960 by 432 dots at 120 by 72 an inch are a page of 8 by 6 inches. Its dots are not compared
  // with the kit's page, as the bands left out are missing from the sheet.
  const testing::PrintedSheet sheet =
      testing::PlayPrinter(PageCommandSet::Epson9Pin, 120, 72, slow.Bytes(), 960, 432);
  EXPECT_TRUE(sheet.error.empty()) << sheet.error;
  EXPECT_TRUE(sheet.endsWithFormFeed);
  EXPECT_EQ(sheet.formFeeds, 1);
  EXPECT_EQ(slow.Writes(), 5) << "head, three bands, the band after which Esc was seen is not sent, tail";
  EXPECT_LT(slow.Bytes().size(), whole.Bytes().size());
  EXPECT_TRUE(Picture() == before);
}

TEST_F(GraphPrintoutTest, OtherKeysWhileSendingAreDroppedAndThePageGoesOn) {
  SlowPrinterPort slow(4);
  SetPrinterPort(&slow);
  // The x comes in during the fourth write; the abort check reads and drops it, and a complete
  // page must follow.
  console.Type(Key::Enter).Type(Key::Enter).Type("x");
  PrintGraphKey(session);
  EXPECT_TRUE(console.ScriptUsedUp());
  ExpectPrintedPage(Key::Enter, slow.Bytes());
}

TEST_F(GraphPrintoutTest, EscWaitingAsTheComputationStartsPrintsNothing) {
  const ScreenPicture before = Picture();
  console.Type(Key::Esc);
  // Called without the selection box, so the scripted Esc is left for the keyboard check of the
  // composing. The numbers are the plot's width, height and baseline, then the drawing colour.
  PrintGraph(session, session.points, TheGraphSettings, 620, 468, 414, 15, Key::Enter);
  EXPECT_TRUE(console.ScriptUsedUp());
  EXPECT_EQ(port.Bytes(), "");
  EXPECT_TRUE(Picture() == before);
}

TEST_F(GraphPrintoutTest, F6OnTheGraphOpensThePrinterSelectionAndEscPutsTheGraphBackWhole) {
  session.transientMode = false;
  const ScreenPicture before = Picture();
  // The key loop empties the keyboard before it reads each key.
  console.Idle(1).Type(Key::F6);
  EXPECT_THROW(GraphKeyLoop(session), ScriptEnd);
  EXPECT_EQ(console.Beeps(), 0);
  EXPECT_TRUE(SelectBoxShows(LineY(1), SelectPrinterTitle));
  EXPECT_TRUE(SelectBoxShows(LineY(3), GraphPrinters[0].menuLine));

  StartAgain();
  session.transientMode = false;
  console.Idle(1).Type(Key::F6).Type(Key::Esc);
  EXPECT_THROW(GraphKeyLoop(session), ScriptEnd);
  EXPECT_TRUE(console.ScriptUsedUp());
  EXPECT_EQ(console.Beeps(), 0);
  // The picture from the first drawing still serves, because StartAgain draws the same graph.
  EXPECT_TRUE(Picture() == before);
  EXPECT_EQ(port.Bytes(), "");

  // F6, a printer and Enter print the graph, and the key loop goes on on the whole graph.
  StartAgain();
  session.transientMode = false;
  console.Idle(1).Type(Key::F6).Type('J').Type(Key::Enter);
  // After the page the loop waits for its next key, and there the script ends.
  EXPECT_THROW(GraphKeyLoop(session), ScriptEnd);
  EXPECT_TRUE(console.ScriptUsedUp());
  ExpectPrintedPage('J', port.Bytes());
  EXPECT_TRUE(Picture() == before);
}

// A printer command that could not be started (LCNET_PRINTER='|lp -o raw' without lp) says so
// in the box instead of offering Enter, and in the error line when it fails at the page.
TEST_F(GraphPrintoutTest, APrinterThatSaysWhyItIsNotReadyShowsItsReason) {
  constexpr std::string_view Reason = "Printer command could not be started.";
  port.SetReady(false);
  port.SetProblem(std::string(Reason));
  console.Type("J");
  EXPECT_THROW(SelectPrinter(session, 620, 468), ScriptEnd);
  EXPECT_TRUE(SelectBoxShows(LineY(9), PrinterNotReady));
  EXPECT_TRUE(SelectBoxShows(LineY(11), "  " + std::string(Reason)));

  StartAgain();
  port.SetReady(false);
  // The selection box is passed over, so the failure comes from the print itself and the script
  // ends at the wait for Esc.
  EXPECT_THROW(PrintGraph(session, session.points, TheGraphSettings, 620, 468, 414, 15, 'J'), ScriptEnd);
  EXPECT_EQ(PromptText(), "PrinterGraphics Error " + std::string(Reason) + " - Press Esc");
}

TEST_F(GraphPrintoutTest, AKitErrorWaitsForEscOnThePromptLineAndThenTheScreenIsBack) {
  struct ErrorCase {
    bool badFont;
    std::string text;
  };
  // The bad font fails as the page is opened, the broken port as it is sent, so the two cases
  // reach both places where PrintGraph shows a kit error.
  for (const ErrorCase& c : {ErrorCase{true, "PrinterGraphics Error Invalid font file. - Press Esc"},
                             ErrorCase{false, "PrinterGraphics Error Problem with printer. - Press Esc"}}) {
    BrokenPrinterPort broken;
    auto prepare = [&] {
      // Comes first because its DrawGraph installs the fixture's port, which would displace the
      // broken one.
      StartAgain();
      if (c.badFont) {
        StartDirectory = directory_;
        MakeFile("DefFont.GLF", "GLF 1\nmetrics 0 9\n");
      } else {
        SetPrinterPort(&broken);
      }
    };
    prepare();
    EXPECT_THROW(PrintGraph(session, session.points, TheGraphSettings, 620, 468, 414, 15, 'J'), ScriptEnd);
    EXPECT_EQ(PromptText(), c.text);

    prepare();
    const ScreenPicture before = Picture();
    // The x is dropped, and it takes the Esc to give the prompt line its text back.
    console.Type("x").Type(Key::Esc);
    PrintGraph(session, session.points, TheGraphSettings, 620, 468, 414, 15, 'J');
    EXPECT_TRUE(console.ScriptUsedUp());
    EXPECT_TRUE(Picture() == before) << c.text;
    EXPECT_EQ(PromptText(), "on the prompt line");
    EXPECT_EQ(port.Bytes(), "");
    // Removed so that the printer case that follows does not fail on the font.
    std::filesystem::remove("DefFont.GLF");
  }
}

}  // namespace
}  // namespace lcnet
