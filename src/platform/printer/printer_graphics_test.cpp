/*
 * Drives the printer drawing kit through its public calls, then checks either the raster it holds
 * or the bytes it sent, which a decoder plays back into dots for comparison with that raster.
 * Ports kept in memory take the printer's place, so a test can make it go busy, refuse bytes or be
 * off line. A kit has to be opened before it can draw or print, and PrnResult is read right after
 * the calls it judges, because reading it clears it.
 */
#include "platform/printer/printer_graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/printer/page_encoders_test_decoders.h"
#include "platform/graphics/raster_test_picture.h"
#include "platform/printer/stroke_font_test_files.h"
#include "platform/printer/test_printer_ports.h"

namespace lcnet {
namespace {

using testing::PlayPrinter;
using testing::PrintedSheet;

// A printer code, a mode it accepts and the dots per inch expected across and down.
struct PrinterCase {
  int code, mode, dpiX, dpiY;
};
// Other tests pick rows by index: 0, 6 and 10 for three ratios of dpiY to dpiX (0.6, 1.5 and 1)
// and 11 for code 100, so a new row belongs at the end.
const PrinterCase Printers[] = {
    {0, 11, 120, 72}, {1, 11, 120, 72}, {2, 11, 120, 72},   {3, 11, 120, 72},
    {4, 11, 120, 72}, {5, 11, 120, 72}, {6, 14, 120, 180},  {7, 11, 120, 72},
    {8, 13, 120, 120}, {9, 14, 120, 180}, {10, 16, 180, 180}, {100, 15, 150, 150},
};

// Something of every operation on the page: a thick frame, a clipped grid, a curve, texts
// across and upwards, exclusive-or texts over the grid and two circles.
void DrawTestPage(PrinterGraphics& kit) {
  const int maxX = kit.PrnMaxX(), maxY = kit.PrnMaxY();
  kit.PrnSetTextJustify(LeftText, TopText);
  kit.PrnSetTextStyle(0, HorizDir, maxY / 30);
  kit.PrnOutTextXY(10, 0, "FILTER.lad        Attenuation");
  kit.PrnSetLineStyle(SolidLn, 0, ThickWidth);
  kit.PrnRectangle(0, maxY / 25, maxX, maxY - maxY / 25);
  // On the generic page maxY is 431, so the frame runs from row 17 to 414 and the viewport from 21
  // to 410. Coordinates from here on count from the viewport's corner.
  kit.PrnSetViewPort(4, maxY / 25 + 4, maxX - 4, maxY - maxY / 25 - 4, true);
  const ViewPortType view = kit.PrnGetViewSettings();
  const int pw = view.x2 - view.x1, ph = view.y2 - view.y1;
  kit.PrnLine(0, ph / 2, pw, ph / 2);
  kit.PrnSetLineStyle(SolidLn, 0, NormWidth);
  kit.PrnMoveTo(1, ph - 1);
  // At i = 100 the row is ph - 1 - ph = -1, one above the viewport, so the end of the curve is
  // clipped too.
  for (int i = 2; i <= 100; ++i) kit.PrnLineTo(i * pw / 100, ph - 1 - (i * i * ph) / 10000);
  // Each line starts 5 rows above the viewport and ends 5 below it, so that clipping has something
  // to cut at both ends.
  for (int i = 1; i <= 9; ++i) kit.PrnLine(i * pw / 10, -5, i * pw / 10, ph + 5);
  // Set only after the grid is drawn: what follows crosses lit dots and must turn them off, which
  // a plain write mode would not show.
  kit.PrnSetWriteMode(XorPut);
  kit.PrnSetTextStyle(0, HorizDir, maxY / 40);
  kit.PrnSetTextJustify(RightText, TopText);
  kit.PrnOutTextXY(pw, ph / 2 + 4, " Offset=-1.000dB");
  kit.PrnSetTextStyle(0, VertDir, maxY / 40);
  kit.PrnSetTextJustify(LeftText, BottomText);
  kit.PrnOutTextXY(4, ph - 4, "Scale");
  kit.PrnCircle(pw / 2, ph / 3, 4);
  kit.PrnCircle(pw / 2, ph / 3, 8);
}

// A decoding error ends only this helper, since ASSERT returns from the function it stands in; the
// calling test goes on.
void ExpectSheetIsPage(const PrintedSheet& sheet, const Raster& page) {
  ASSERT_TRUE(sheet.error.empty()) << sheet.error;
  int wrong = 0;
  for (int y = 0; y < page.Height(); ++y) {
    for (int x = 0; x < page.Width(); ++x) {
      // Every mismatch is counted, but only the first five are reported, so a shifted page does
      // not fill the log with up to 960 x 432 lines.
      if (sheet.At(x, y) != (page.PixelAt(x, y) != 0) && wrong++ < 5) ADD_FAILURE() << "dot at " << x << "," << y;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The width and height are those of the sheet in dots, so a caller with a landscape page passes
// them swapped.
PrintedSheet Play(const PrinterCase& printer, const std::string& bytes, int width, int height) {
  return PlayPrinter(FindPrinterModel(printer.code)->commands, printer.dpiX, printer.dpiY, bytes, width, height);
}

// A port that takes `writes` writes and then fails.
class FailingPrinterPort : public PrinterPort {
 public:
  explicit FailingPrinterPort(int writes) : writes_(writes) {}
  bool Ready() override { return true; }
  // With writes_ at 5, five calls succeed and the sixth fails; the count then goes on below zero,
  // so later writes fail as well.
  bool Write(std::string_view) override { return writes_-- > 0; }

 private:
  int writes_;
};

TEST(PrinterGraphics, HasATextForEveryResult) {
  const char* texts[] = {
      "No printer graphics error.", "Printer graphics not initialized.", "Unknown printer.",
      "Invalid printer resolution.", "Orientation must be Portrait or Landscape.",
      "Image must be located conventional memory or expanded memory.",
      "Insufficient memory for image pointers.", "Insufficient memory for image cell.",
      "Expanded Memory Manager not installed.", "Insufficent total expanded memory.",
      "Insufficent available expanded memory.", "Expanded memory error.", "Invalid setting requested.",
      "Insufficent memory for filling polygon in printer graphics image.", "Printer not responding.",
      "Printer offline.", "Printer out of paper.", "Font file not found.", "Invalid font file.",
      "Out of memory for storing font.", "Printer graphics error.", "Image size too large.",
      "Problem with printer.", "Printer busy.",
  };
  // Result codes run from 0 downwards, so the text at index i belongs to code -i and the order of
  // the table matters.
  for (int i = 0; i < 24; ++i) EXPECT_EQ(PrnErrorText(-i), texts[i]) << -i;
  EXPECT_EQ(PrnErrorText(-101), "Screen graphics not initialized.");
  // One past the last code of the run, and a positive number below, both fall back to the general
  // text that code -20 also has.
  EXPECT_EQ(PrnErrorText(-24), "Printer graphics error.");
  EXPECT_EQ(PrnErrorText(3), "Printer graphics error.");
}

// One kit is opened again for each printer, so every open must replace the page and its viewport
// and leave nothing of the previous size.
TEST(PrinterGraphics, OpensAnEightBySixInchPageAtEachPrintersResolution) {
  MemoryPrinterPort port;
  PrinterGraphics kit(&port);
  for (const PrinterCase& printer : Printers) {
    kit.PrnOpen(printer.code, printer.mode, PrnPortrait, PrnConventionalMemory, 8.0, 6.0, BuiltFontDirectory());
    EXPECT_EQ(kit.PrnResult(), 0) << printer.code;
    // The largest coordinate is one less than the dot count: 8 inches at 120 dpi are 960 dots,
    // numbered 0 to 959.
    EXPECT_EQ(kit.PrnMaxX(), 8 * printer.dpiX - 1) << printer.code;
    EXPECT_EQ(kit.PrnMaxY(), 6 * printer.dpiY - 1) << printer.code;
    EXPECT_EQ(kit.PrnGetViewSettings(), (ViewPortType{0, 0, kit.PrnMaxX(), kit.PrnMaxY(), true}));
  }
  kit.PrnOpen(0, 11, PrnLandscape, PrnExpandedMemory, 8.0, 6.0, BuiltFontDirectory());
  EXPECT_EQ(kit.PrnResult(), 0);
  // Landscape swaps the two resolutions: 8 inches at 72 dpi give 576 dots across, and 6 inches at
  // 120 dpi give 720 down.
  EXPECT_EQ(kit.PrnMaxX(), 8 * 72 - 1);
  EXPECT_EQ(kit.PrnMaxY(), 6 * 120 - 1);
}

// Each row spoils one part of an otherwise valid open. The last asks for 100 x 100 inches at 180
// dpi, which would be 18000 x 18000 dots.
TEST(PrinterGraphics, RefusesWhatItCannotDoWithTheTextsCode) {
  const struct {
    int printer, mode, orientation, memory;
    double width, height;
    int result;
  } cases[] = {
      {11, 11, 0, 0, 8, 6, PrnUnknownPrinter},   {0, 14, 0, 0, 8, 6, PrnInvalidResolution},
      {6, 11, 0, 0, 8, 6, PrnInvalidResolution}, {0, 11, 2, 0, 8, 6, PrnInvalidOrientation},
      {0, 11, 0, 2, 8, 6, PrnInvalidMemory},     {0, 11, 0, 0, 0, 6, PrnInvalidSetting},
      {0, 11, 0, 0, 8, -1, PrnInvalidSetting},   {10, 16, 0, 0, 100, 100, PrnImageTooLarge},
  };
  PrinterGraphics kit;
  for (const auto& c : cases) {
    kit.PrnOpen(c.printer, c.mode, c.orientation, c.memory, c.width, c.height, BuiltFontDirectory());
    EXPECT_EQ(kit.PrnResult(), c.result) << c.printer << "/" << c.mode;
    EXPECT_EQ(kit.PrnResult(), 0) << "reading clears it";
    // A refused open leaves no page, and a drawing call must then report that instead of touching
    // one.
    EXPECT_EQ(kit.Page(), nullptr);
    kit.PrnLine(0, 0, 10, 10);
    EXPECT_EQ(kit.PrnResult(), PrnNotInitialized);
  }
  // The same kit opens normally after all those refusals.
  kit.PrnOpen(0, 11, 0, 0, 8, 6, BuiltFontDirectory());
  kit.PrnSetLineStyle(SolidLn, 0, 2);
  EXPECT_EQ(kit.PrnResult(), PrnInvalidSetting);
  // The page's columns end at 959, so 960 is the first right edge that must be refused.
  kit.PrnSetViewPort(0, 0, 960, 431, true);
  EXPECT_EQ(kit.PrnResult(), PrnInvalidSetting);
  kit.PrnPrintPage(0);
  EXPECT_EQ(kit.PrnResult(), PrnInvalidSetting);
}

TEST(PrinterGraphics, ToldWhenTheFontIsMissingOrDamaged) {
  const ScratchDirectory start("lcnet_kit_start"), damaged("lcnet_kit_damaged");
  // The file breaks off inside its first glyph line, which has two numbers where a code and both
  // edges are needed, and it has no end line.
  damaged.Write(StrokeFontFileName, "GLF 1\nmetrics -12 9 16\n32 -8");
  // The empty list takes away the fallback directories, so only the directory given to PrnOpen is
  // searched.
  PrinterGraphics lost(nullptr, {});
  lost.PrnOpen(0, 11, 0, 0, 8, 6, start.Path());
  EXPECT_EQ(lost.PrnResult(), PrnFontNotFound);
  EXPECT_EQ(PrnErrorText(PrnFontNotFound), "Font file not found.");
  // A missing font still leaves the page open: text reports the error again and draws nothing.
  lost.PrnOutTextXY(10, 10, "Title");
  EXPECT_EQ(lost.PrnResult(), PrnFontNotFound);
  EXPECT_TRUE(LitArea(*lost.Page()).Empty());

  PrinterGraphics kit(nullptr, {BuiltFontDirectory()});
  // A good font waits in the fallback directory, but a damaged one found first is reported, not
  // passed over.
  kit.PrnOpen(0, 11, 0, 0, 8, 6, damaged.Path());
  EXPECT_EQ(kit.PrnResult(), PrnInvalidFont);
  kit.PrnOpen(0, 11, 0, 0, 8, 6, start.Path());  // found beside the program
  EXPECT_EQ(kit.PrnResult(), 0);
  kit.PrnOutTextXY(10, 10, "Title");
  EXPECT_FALSE(LitArea(*kit.Page()).Empty());
}

TEST(PrinterGraphics, CirclesAreRoundOnPaper) {
  PrinterGraphics kit;
  for (const PrinterCase& printer : {Printers[0], Printers[6], Printers[10]}) {
    kit.PrnOpen(printer.code, printer.mode, 0, 0, 8, 6, BuiltFontDirectory());
    kit.PrnCircle(200, 200, 30);
    const RasterRect lit = LitArea(*kit.Page());
    // The radius counts dots across, and the height follows the ratio of the resolutions: 30
    // becomes 18 rows at 120 x 72, 45 at 120 x 180 and stays 30 at 180 x 180.
    const int down = static_cast<int>(std::lround(30.0 * printer.dpiY / printer.dpiX));
    EXPECT_EQ(lit, (RasterRect{170, 200 - down, 230, 200 + down})) << printer.code;
  }
}

TEST(PrinterGraphics, TheTitleAndTheBottomLineFitTheGenericPage) {
  PrinterGraphics kit;
  kit.PrnOpen(0, 11, 0, 0, 8, 6, BuiltFontDirectory());
  const int maxY = kit.PrnMaxY();
  // The divisions drop the remainder: 431 / 30 is 14 and 431 / 40 is 10, the two text sizes used
  // below.
  EXPECT_EQ(maxY / 30, 14);
  EXPECT_EQ(maxY / 40, 10);
  kit.PrnSetTextStyle(0, HorizDir, maxY / 30);
  kit.PrnOutTextXY(10, 0, "C:\\FILTERS\\A_LONG_NAME.lad        24-12-2026      Rectangular Pulse Response");
  RasterRect lit = LitArea(*kit.Page());
  EXPECT_LE(lit.right, kit.PrnMaxX());
  EXPECT_LT(lit.bottom, maxY / 25) << "the title stays above the frame";
  // Opening again gives a blank page, so the lit area measured next belongs to the bottom line
  // alone.
  kit.PrnOpen(0, 11, 0, 0, 8, 6, BuiltFontDirectory());
  kit.PrnSetTextStyle(0, HorizDir, maxY / 40);
  kit.PrnSetTextJustify(LeftText, BottomText);
  kit.PrnOutTextXY(1, maxY,
                   " Start Freq : 100.00 kHz    Stop Freq : 10.000 MHz     Marker : 1.0000 MHz   -3.0103 dB");
  lit = LitArea(*kit.Page());
  EXPECT_LT(lit.right, kit.PrnMaxX());
  EXPECT_LE(lit.bottom, maxY);
  EXPECT_GT(lit.top, maxY - maxY / 25) << "the bottom line stays below the frame";
}

TEST(PrinterGraphics, EveryPrinterGetsThePageDotForDotAndAFormFeed) {
  for (const PrinterCase& printer : Printers) {
    MemoryPrinterPort port;
    PrinterGraphics kit(&port);
    kit.PrnOpen(printer.code, printer.mode, 0, 0, 8, 6, BuiltFontDirectory());
    DrawTestPage(kit);
    // Read before printing, so that a drawing error is not taken for a sending error.
    ASSERT_EQ(kit.PrnResult(), 0);
    kit.PrnPrintPage(1);
    EXPECT_EQ(kit.PrnResult(), 0);
    const Raster& page = *kit.Page();
    const PrintedSheet sheet = Play(printer, port.Bytes(), page.Width(), page.Height());
    ExpectSheetIsPage(sheet, page);
    EXPECT_EQ(sheet.formFeeds, 1) << printer.code;
    EXPECT_TRUE(sheet.endsWithFormFeed) << printer.code;
  }
}

// The sheet is 720 dots wide and 576 high, the page's sides swapped. Page dot (x, 0) lands at
// sheet dot (0, 575 - x), so the page's top edge runs up the left side from the bottom.
TEST(PrinterGraphics, ALandscapePageIsPrintedTurned) {
  MemoryPrinterPort port;
  PrinterGraphics kit(&port);
  kit.PrnOpen(0, 11, PrnLandscape, 0, 8, 6, BuiltFontDirectory());
  const int width = kit.PrnMaxX() + 1, height = kit.PrnMaxY() + 1;
  kit.PrnLine(0, 0, 20, 0);  // along the page's top, from its left corner
  kit.PrnPrintPage(1);
  const PrintedSheet sheet = Play(Printers[0], port.Bytes(), height, width);
  ASSERT_TRUE(sheet.error.empty()) << sheet.error;
  for (int x = 0; x <= 20; ++x) EXPECT_TRUE(sheet.At(0, width - 1 - x)) << x;
  // The next column must be blank, which shows that the line is still one dot thick after the
  // turn.
  EXPECT_FALSE(sheet.At(1, width - 1));
}

TEST(PrinterGraphics, EscWhileSendingStopsThePageAndStillEndsIt) {
  MemoryPrinterPort port;
  PrinterGraphics kit(&port);
  kit.PrnOpen(0, 11, 0, 0, 8, 6, BuiltFontDirectory());
  // The frame's left side lights column 0 in each row, so that column tells how far the sending
  // got.
  kit.PrnRectangle(0, 0, kit.PrnMaxX(), kit.PrnMaxY());
  int polls = 0;
  // The third question stops the page after two bands of 8 rows, rows 0 to 15. The count staying
  // at 3 shows that nothing is asked after the stop.
  kit.PrnSetAbortCheck([&] { return ++polls == 3; });
  kit.PrnPrintPage(1);
  EXPECT_EQ(kit.PrnResult(), 0) << "a stop is no error";
  EXPECT_TRUE(kit.Stopped());
  EXPECT_EQ(polls, 3);
  const PrintedSheet sheet = Play(Printers[0], port.Bytes(), 960, 432);
  ASSERT_TRUE(sheet.error.empty()) << sheet.error;
  EXPECT_TRUE(sheet.endsWithFormFeed);
  EXPECT_EQ(sheet.formFeeds, 1);
  EXPECT_TRUE(sheet.At(0, 15));    // the second band went out
  EXPECT_FALSE(sheet.At(0, 16));   // the third did not
}

// Three failures, three codes: a port that is off line from the start, one that fails at its sixth
// write, and a kit that was never opened.
TEST(PrinterGraphics, APrinterThatDoesNotTakeThePageIsReported) {
  OfflinePrinterPort off;
  PrinterGraphics kit(&off);
  kit.PrnOpen(0, 11, 0, 0, 8, 6, BuiltFontDirectory());
  kit.PrnPrintPage(1);
  EXPECT_EQ(kit.PrnResult(), PrnNotResponding);

  FailingPrinterPort failing(5);
  PrinterGraphics broken(&failing);
  broken.PrnOpen(0, 11, 0, 0, 8, 6, BuiltFontDirectory());
  broken.PrnPrintPage(1);
  EXPECT_EQ(broken.PrnResult(), PrnPrinterProblem);

  PrinterGraphics closed;
  closed.PrnPrintPage(1);
  EXPECT_EQ(closed.PrnResult(), PrnNotInitialized);
}

TEST(PrinterGraphics, ABusyPrinterIsWaitedForWhileTheAbortCheckIsAsked) {
  MemoryPrinterPort whole;
  PrinterGraphics reference(&whole);
  reference.PrnOpen(0, 11, 0, 0, 8, 6, BuiltFontDirectory());
  reference.PrnRectangle(0, 0, reference.PrnMaxX(), reference.PrnMaxY());
  reference.PrnPrintPage(1);

  // Busy after the head and the first band, taken again after four tests: the whole page.
  PrinterGoingBusy slow(2, 4);
  PrinterGraphics kit(&slow);
  kit.PrnOpen(0, 11, 0, 0, 8, 6, BuiltFontDirectory());
  kit.PrnRectangle(0, 0, kit.PrnMaxX(), kit.PrnMaxY());
  kit.PrnSetAbortCheck([] { return false; });
  kit.PrnPrintPage(1);
  EXPECT_EQ(kit.PrnResult(), 0);
  EXPECT_FALSE(slow.WrittenWhileBusy());
  // Equal bytes show that waiting neither dropped nor repeated a piece.
  EXPECT_EQ(slow.Bytes(), whole.Bytes());
}

TEST(PrinterGraphics, EscWhileThePrinterTakesNothingGivesItUp) {
  // Given up in the middle of the page, or at its end after a stop between two bands: no
  // write is left waiting, and the printer is reported as not responding.
  for (const int stopAt : {4, 2}) {
    PrinterGoingBusy stalled(2, -1);
    PrinterGraphics kit(&stalled);
    kit.PrnOpen(0, 11, 0, 0, 8, 6, BuiltFontDirectory());
    int polls = 0;
    // The check says yes at question stopAt and again two later. With 4, the first yes comes while
    // a band is already waiting; with 2, it comes between two bands, and the yes at question 4
    // ends the wait to finish the page.
    kit.PrnSetAbortCheck([&] { return ++polls == stopAt || polls == stopAt + 2; });
    kit.PrnPrintPage(1);
    EXPECT_FALSE(stalled.WrittenWhileBusy()) << stopAt;
    EXPECT_TRUE(kit.Stopped()) << stopAt;
    EXPECT_EQ(kit.PrnResult(), PrnNotResponding) << stopAt;
    const PrintedSheet sheet = Play(Printers[0], stalled.Bytes(), 960, 432);
    EXPECT_EQ(sheet.formFeeds, 0) << stopAt;
  }
}

// The page is left blank, since only the form feeds are counted; 8 x 6 inches at 150 dpi make 1200
// x 900 dots.
TEST(PrinterGraphics, EachCopyEndsWithAFormFeed) {
  MemoryPrinterPort port;
  PrinterGraphics kit(&port);
  kit.PrnOpen(100, 15, 0, 0, 8, 6, BuiltFontDirectory());
  kit.PrnPrintPage(2);
  EXPECT_EQ(kit.PrnResult(), 0);
  const PrintedSheet sheet = Play(Printers[11], port.Bytes(), 1200, 900);
  ASSERT_TRUE(sheet.error.empty()) << sheet.error;
  EXPECT_EQ(sheet.formFeeds, 2);
}

}  // namespace
}  // namespace lcnet
