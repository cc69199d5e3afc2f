// Page encoders: turn a page of dots into the bytes a printer needs to print it, one dot of the
// page on one dot of the paper. Dot-matrix printers get the page in bands of bit-image columns
// (8 pins on the 9-pin printers, 24 on the others), laser and ink-jet printers row by row as
// raster graphics. Each encoder sends what a page needs and nothing of the printer's other
// settings that it does not put back at the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lcnet {

// A page of dots, row by row, one byte a dot: any value but 0 is a dot.
struct PageDots {
  const std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  bool At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] != 0; }
};

// How a printer is spoken to.
enum class PageCommandSet {
  Epson9Pin,       // Epson 9-pin printers: generic NLQ, MX, RX, FX, EX, LX
  IbmProPrinter,   // IBM ProPrinter
  EpsonLq,         // Epson LQ 24-pin
  Nec24Pin,        // NEC 24-pin
  Toshiba24Pin,    // Toshiba 24-pin
  IbmQuietWriter,  // IBM QuietWriter
  HpPcl,           // HP LaserJet and DeskJet
};

// A printer as the page printers know it: its code, the code of its graphics mode and the
// dots per inch across and down in that mode.
struct PrinterModel {
  int code;
  int mode;
  int dotsPerInchX;
  int dotsPerInchY;
  PageCommandSet commands;
};

// The printer of a code, or nullptr when there is none.
const PrinterModel* FindPrinterModel(int code);

// A page ready to send: `head` first, then the pieces in order (one band or raster row each,
// so that sending can stop between two of them), then `tail`, which ends the page with a form
// feed and puts back what `head` changed. A stopped page still gets its tail.
struct EncodedPage {
  std::string head;
  std::vector<std::string> pieces;
  std::string tail;
};

EncodedPage EncodePage(PageCommandSet commands, const PageDots& page);

}  // namespace lcnet
