// The printer-graphics kit: the classic drawing operations on a page of dots at the printer's
// resolution, texts in the stroked font "DefFont.GLF", and the page sent to the printer
// through the printer port, with an abort check between two bands and a form feed at the end
// (also after a stop). It knows printers, not graphs.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/printer/page_encoders.h"
#include "platform/printer/printer_port.h"
#include "platform/graphics/raster.h"
#include "platform/printer/stroke_font.h"

namespace lcnet {

// The kit's results: 0, or one of these negative codes (PrnErrorText gives their texts).
enum PrnError : int {
  PrnOk = 0,
  PrnNotInitialized = -1,
  PrnUnknownPrinter = -2,
  PrnInvalidResolution = -3,
  PrnInvalidOrientation = -4,
  PrnInvalidMemory = -5,
  PrnNoMemoryForImagePointers = -6,
  PrnInvalidSetting = -12,
  PrnNotResponding = -14,
  PrnFontNotFound = -17,
  PrnInvalidFont = -18,
  PrnImageTooLarge = -21,
  PrnPrinterProblem = -22,
};

std::string PrnErrorText(int code);

constexpr int PrnPortrait = 0, PrnLandscape = 1;
constexpr int PrnConventionalMemory = 0, PrnExpandedMemory = 1;

class PrinterGraphics {
 public:
  // Pages are sent to `port`, or to ThePrinterPort() when it is null. The font is looked for
  // in the font directory of PrnOpen, then in the fallback directories.
  explicit PrinterGraphics(PrinterPort* port = nullptr,
                           std::vector<std::string> fontFallbacks = StrokeFontFallbackDirectories());

  // Opens a page of width x height inches at the resolution of the printer's graphics mode,
  // all dots clear, and reads the font from the font directory (else from beside the program,
  // else from the install location). An open page is closed first. A landscape page is as
  // wide as the paper is long and is printed turned a quarter (its top along the paper's
  // left edge). Memory: conventional or expanded, the same here.
  void PrnOpen(int printer, int mode, int orientation, int memory, double widthInches,
               double heightInches, const std::string& fontDirectory);
  void PrnClose();
  // 0 or the last error since the last reading; reading clears it.
  int PrnResult();

  int PrnMaxX() const;
  int PrnMaxY() const;
  void PrnSetTextJustify(int horiz, int vert);
  void PrnSetTextStyle(int font, int direction, int size);
  void PrnOutTextXY(int x, int y, std::string_view text);
  // The length in dots of the text along the direction of the text style (0 without a font).
  int PrnTextWidth(std::string_view text) const;
  void PrnSetLineStyle(int style, unsigned pattern, int thickness);
  void PrnRectangle(int x1, int y1, int x2, int y2);
  void PrnLine(int x1, int y1, int x2, int y2);
  void PrnSetViewPort(int x1, int y1, int x2, int y2, bool clip);
  ViewPortType PrnGetViewSettings() const;
  void PrnMoveTo(int x, int y);
  void PrnLineTo(int x, int y);
  // 0 copies dots, 1 flips them (exclusive-or) for every drawing from then on.
  void PrnSetWriteMode(int mode);
  // A circle that is round on paper: `radius` dots across, as many inches down.
  void PrnCircle(int x, int y, int radius);
  // Polled before each band is sent, and while the printer is busy; true stops the page, which
  // still gets its form feed unless the printer took nothing more.
  void PrnSetAbortCheck(std::function<bool()> check);
  // Sends the page `copies` times, each ended by a form feed. PrnResult tells how it went; a
  // stop by the abort check is no error, unless it gave up a busy printer (PrnNotResponding).
  void PrnPrintPage(int copies);

  // The page as drawn (for its picture), or null before PrnOpen.
  const Raster* Page() const { return page_.get(); }
  // True when the last PrnPrintPage was stopped by the abort check.
  bool Stopped() const { return stopped_; }

 private:
  bool Ready();  // a page is open; otherwise the result becomes PrnNotInitialized

  PrinterPort* port_;
  std::vector<std::string> fontFallbacks_;
  int result_ = PrnOk;
  std::unique_ptr<Raster> page_;
  const PrinterModel* printer_ = nullptr;
  bool landscape_ = false;
  std::optional<StrokeFont> font_;
  StrokeTextStyle textStyle_;  // its aspect is the page's, for circles too
  std::function<bool()> abortCheck_;
  bool stopped_ = false;
};

}  // namespace lcnet
