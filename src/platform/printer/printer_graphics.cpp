/*
 * Keeps one page of dots in memory, draws on it, and on request encodes it for the chosen printer
 * model and sends it piece by piece through a port. PrnOpen has to succeed first: without a page
 * the drawing and setting calls change nothing and record PrnNotInitialized. Errors are kept in a
 * single result, where a later error replaces an earlier one and a success leaves it alone, so
 * callers should read PrnResult after each step they care about.
 */
#include "platform/printer/printer_graphics.h"

#include <array>
#include <cmath>
#include <new>

#include "platform/printer/printer_sending.h"

namespace lcnet {

namespace {

// The page's dots are drawn in this colour; any colour but 0 is a dot.
constexpr int DotColour = 1;
// A page larger than this many dots (a 24 x 24 inch page at 180 dots an inch) is refused.
constexpr double MaxPageDots = 24.0 * 180.0 * 24.0 * 180.0;

// Indexed by the negated code, so the order is fixed: -14 gives entry 14, "Printer not
// responding."
constexpr std::array<const char*, 24> ErrorTexts{
    "No printer graphics error.",
    "Printer graphics not initialized.",
    "Unknown printer.",
    "Invalid printer resolution.",
    "Orientation must be Portrait or Landscape.",
    "Image must be located conventional memory or expanded memory.",
    "Insufficient memory for image pointers.",
    "Insufficient memory for image cell.",
    "Expanded Memory Manager not installed.",
    "Insufficent total expanded memory.",
    "Insufficent available expanded memory.",
    "Expanded memory error.",
    "Invalid setting requested.",
    "Insufficent memory for filling polygon in printer graphics image.",
    "Printer not responding.",
    "Printer offline.",
    "Printer out of paper.",
    "Font file not found.",
    "Invalid font file.",
    "Out of memory for storing font.",
    "Printer graphics error.",
    "Image size too large.",
    "Problem with printer.",
    "Printer busy.",
};

// The landscape page turned a quarter onto the paper: its top row along the paper's left
// edge, its left column along the paper's bottom.
Raster TurnedOntoPaper(const Raster& page) {
  // Width and height change places. On a page 3 wide and 2 high, dot (0,0) goes to (0,2), the
  // bottom left of a paper 2 wide and 3 high, and dot (2,0) goes to (0,0).
  Raster paper(page.Height(), page.Width());
  paper.SetColor(DotColour);
  for (int y = 0; y < page.Height(); ++y) {
    for (int x = 0; x < page.Width(); ++x) {
      if (page.PixelAt(x, y) != 0) paper.PutPixel(y, page.Width() - 1 - x, DotColour);
    }
  }
  return paper;
}

}  // namespace

std::string PrnErrorText(int code) {
  // With 24 texts the codes 0 to -23 pass. The size is cast before it is negated, since negating
  // an unsigned value would wrap to a huge number.
  if (code <= 0 && code > -static_cast<int>(ErrorTexts.size())) return ErrorTexts[-code];
  if (code == -101) return "Screen graphics not initialized.";
  return "Printer graphics error.";
}

// The port is held as a plain pointer and not owned, so it must outlive this object.
PrinterGraphics::PrinterGraphics(PrinterPort* port, std::vector<std::string> fontFallbacks)
    : port_(port), fontFallbacks_(std::move(fontFallbacks)) {}

// The page and the printer model go together, as printing checks only the page before it uses the
// model. The result and the abort check stay, so an error can still be read after closing.
void PrinterGraphics::PrnClose() {
  page_.reset();
  printer_ = nullptr;
  font_.reset();
}

void PrinterGraphics::PrnOpen(int printer, int mode, int orientation, int memory,
                              double widthInches, double heightInches,
                              const std::string& fontDirectory) {
  // The old page goes before the arguments are checked, so a refused open leaves no page at all.
  // Read PrnResult straight after opening: the next drawing call would replace the reason with
  // PrnNotInitialized.
  PrnClose();
  stopped_ = false;
  textStyle_ = {};
  const PrinterModel* model = FindPrinterModel(printer);
  if (model == nullptr) {
    result_ = PrnUnknownPrinter;
    return;
  }
  if (mode != model->mode) {
    result_ = PrnInvalidResolution;
    return;
  }
  if (orientation != PrnPortrait && orientation != PrnLandscape) {
    result_ = PrnInvalidOrientation;
    return;
  }
  if (memory != PrnConventionalMemory && memory != PrnExpandedMemory) {
    result_ = PrnInvalidMemory;
    return;
  }
  landscape_ = orientation == PrnLandscape;
  // A landscape page's width runs along the paper's length, so the two resolutions change places:
  // at 120 dots an inch in X and 180 in Y, 10 x 8 inches become 1800 x 960 dots.
  const double across = landscape_ ? model->dotsPerInchY : model->dotsPerInchX;
  const double down = landscape_ ? model->dotsPerInchX : model->dotsPerInchY;
  // Finiteness is tested separately because NaN makes every comparison false and would pass the
  // test for sizes of zero or less.
  if (!std::isfinite(widthInches) || !std::isfinite(heightInches) || widthInches <= 0 ||
      heightInches <= 0) {
    result_ = PrnInvalidSetting;
    return;
  }
  // The sizes stay doubles until the limit has been checked, so a huge size cannot overflow an
  // int. At 180 dots an inch, 0.002 inches round to 0 dots and are refused below.
  const double width = std::round(widthInches * across), height = std::round(heightInches * down);
  if (width < 1 || height < 1) {
    result_ = PrnInvalidSetting;
    return;
  }
  // The limit is on the product, not on each side; exactly 4320 x 4320 dots still passes.
  if (width * height > MaxPageDots) {
    result_ = PrnImageTooLarge;
    return;
  }
  try {
    page_ = std::make_unique<Raster>(static_cast<int>(width), static_cast<int>(height));
  } catch (const std::bad_alloc&) {
    result_ = PrnNoMemoryForImagePointers;
    return;
  }
  page_->SetColor(DotColour);
  printer_ = model;
  textStyle_.aspect = across / down;
  StrokeFont font;
  std::vector<std::string> directories{fontDirectory};
  directories.insert(directories.end(), fontFallbacks_.begin(), fontFallbacks_.end());
  // A font that is missing or invalid sets the result but leaves the page open: lines and circles
  // still work, and only texts fail.
  switch (LoadStrokeFont(directories, font)) {
    case FontLoad::Loaded:
      font_ = std::move(font);
      break;
    case FontLoad::NotFound:
      result_ = PrnFontNotFound;
      break;
    case FontLoad::Invalid:
      result_ = PrnInvalidFont;
      break;
  }
}

int PrinterGraphics::PrnResult() {
  const int result = result_;
  result_ = PrnOk;
  return result;
}

bool PrinterGraphics::Ready() {
  if (page_ != nullptr) return true;
  result_ = PrnNotInitialized;
  return false;
}

// These two only read, so without a page they give 0 and record no error.
int PrinterGraphics::PrnMaxX() const { return page_ != nullptr ? page_->GetMaxX() : 0; }
int PrinterGraphics::PrnMaxY() const { return page_ != nullptr ? page_->GetMaxY() : 0; }

void PrinterGraphics::PrnSetTextJustify(int horiz, int vert) {
  if (!Ready()) return;
  // Both values are checked before either is stored, so a refused call leaves the old alignment
  // whole.
  if (horiz < LeftText || horiz > RightText || vert < BottomText || vert > TopText) {
    result_ = PrnInvalidSetting;
    return;
  }
  textStyle_.horiz = horiz;
  textStyle_.vert = vert;
}

void PrinterGraphics::PrnSetTextStyle(int font, int direction, int size) {
  if (!Ready()) return;
  if (font != 0 || (direction != HorizDir && direction != VertDir) || size < 1) {
    result_ = PrnInvalidSetting;
    return;
  }
  textStyle_.direction = direction;
  textStyle_.size = size;
}

void PrinterGraphics::PrnOutTextXY(int x, int y, std::string_view text) {
  if (!Ready()) return;
  // Without a font each text records this error again, even if the one from PrnOpen has been read.
  if (!font_) {
    result_ = PrnFontNotFound;
    return;
  }
  DrawStrokeText(*page_, *font_, textStyle_, x, y, text);
}

int PrinterGraphics::PrnTextWidth(std::string_view text) const {
  if (!page_ || !font_) return 0;
  // Rounded up, so a part of a dot counts as a whole one: 41.2 gives 42.
  return static_cast<int>(std::ceil(StrokeTextExtent(*font_, textStyle_, text).first));
}

void PrinterGraphics::PrnSetLineStyle(int style, unsigned pattern, int thickness) {
  if (!Ready()) return;
  if (style != SolidLn || (thickness != NormWidth && thickness != ThickWidth)) {
    result_ = PrnInvalidSetting;
    return;
  }
  page_->SetLineStyle(style, pattern, thickness);
}

void PrinterGraphics::PrnRectangle(int x1, int y1, int x2, int y2) {
  if (Ready()) page_->Rectangle(x1, y1, x2, y2);
}

void PrinterGraphics::PrnLine(int x1, int y1, int x2, int y2) {
  if (Ready()) page_->Line(x1, y1, x2, y2);
}

void PrinterGraphics::PrnSetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  if (!Ready()) return;
  // The corners belong to the viewport, so x1 may equal x2 for one a single dot wide.
  if (x1 < 0 || y1 < 0 || x2 > page_->GetMaxX() || y2 > page_->GetMaxY() || x1 > x2 || y1 > y2) {
    result_ = PrnInvalidSetting;
    return;
  }
  page_->SetViewPort(x1, y1, x2, y2, clip);
}

ViewPortType PrinterGraphics::PrnGetViewSettings() const {
  return page_ != nullptr ? page_->GetViewSettings() : ViewPortType{};
}

void PrinterGraphics::PrnMoveTo(int x, int y) {
  if (Ready()) page_->MoveTo(x, y);
}

void PrinterGraphics::PrnLineTo(int x, int y) {
  if (Ready()) page_->LineTo(x, y);
}

void PrinterGraphics::PrnSetWriteMode(int mode) {
  if (!Ready()) return;
  if (mode != CopyPut && mode != XorPut) {
    result_ = PrnInvalidSetting;
    return;
  }
  page_->SetWriteMode(mode);
}

void PrinterGraphics::PrnCircle(int x, int y, int radius) {
  if (!Ready()) return;
  // The aspect is dots per inch across divided by those down. At 120 across and 180 down, a radius
  // of 60 dots, half an inch, becomes 60 / (120/180) = 90 dots down, also half an inch.
  page_->Ellipse(x, y, radius, static_cast<int>(std::lround(radius / textStyle_.aspect)));
}

// Stays in force across pages, through PrnClose and PrnOpen; an empty function removes it.
void PrinterGraphics::PrnSetAbortCheck(std::function<bool()> check) { abortCheck_ = std::move(check); }

void PrinterGraphics::PrnPrintPage(int copies) {
  // Cleared before the checks, so a print refused by them does not look like one that was stopped.
  stopped_ = false;
  if (!Ready()) return;
  if (copies < 1) {
    result_ = PrnInvalidSetting;
    return;
  }
  PrinterPort& port = port_ != nullptr ? *port_ : ThePrinterPort();
  // Asked before the page is turned and encoded, so that work is not done for a printer that is
  // not ready.
  if (!port.Ready()) {
    result_ = PrnNotResponding;
    return;
  }
  // Only a landscape page needs a second raster; it is declared out here because `paper` refers to
  // it.
  std::optional<Raster> turned;
  if (landscape_) turned.emplace(TurnedOntoPaper(*page_));
  const Raster& paper = turned ? *turned : *page_;
  // Encoded once, and the same head, pieces and tail go out for each copy.
  const EncodedPage encoded =
      EncodePage(printer_->commands, {paper.Pixels().data(), paper.Width(), paper.Height()});
  for (int copy = 0; copy < copies && !stopped_; ++copy) {
    Sending sending = SendAsTaken(port, encoded.head, abortCheck_);
    for (const std::string& piece : encoded.pieces) {
      if (sending != Sending::Sent) break;
      // A stop here leaves `sending` at Sent, so the tail still follows and no error is recorded;
      // the loop over the copies then ends as well.
      if (abortCheck_ && abortCheck_()) {
        stopped_ = true;
        break;
      }
      sending = SendAsTaken(port, piece, abortCheck_);
    }
    // The page is ended whatever happened, so the paper comes out and the printer's settings
    // are put back; but not after bytes given up halfway, as the printer would read the end
    // as the rest of them.
    const Sending ending = sending == Sending::GivenUp ? sending : SendAsTaken(port, encoded.tail, abortCheck_);
    // Covers bytes given up in the head, in a piece or in the tail itself; it counts both as a
    // stop and as an error.
    if (ending == Sending::GivenUp) {
      stopped_ = true;
      result_ = PrnNotResponding;
      return;
    }
    // After a failed send the tail was still tried, but its success does not hide the failure, and
    // the remaining copies are dropped.
    if (sending == Sending::Failed || ending == Sending::Failed) {
      result_ = PrnPrinterProblem;
      return;
    }
  }
}

}  // namespace lcnet
