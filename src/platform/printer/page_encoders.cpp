#include "platform/printer/page_encoders.h"

#include <algorithm>
#include <array>

namespace lcnet {

namespace {

// Codes as the printout numbers the printers; modes name the resolution (11: 120 x 72,
// 13: 120 x 120, 14: 120 x 180, 15: 150 x 150, 16: 180 x 180).
constexpr std::array<PrinterModel, 12> Printers{{
    {0, 11, 120, 72, PageCommandSet::Epson9Pin},        // generic Epson NLQ type
    {1, 11, 120, 72, PageCommandSet::Epson9Pin},        // Epson MX
    {2, 11, 120, 72, PageCommandSet::Epson9Pin},        // Epson RX
    {3, 11, 120, 72, PageCommandSet::Epson9Pin},        // Epson FX
    {4, 11, 120, 72, PageCommandSet::Epson9Pin},        // Epson EX
    {5, 11, 120, 72, PageCommandSet::Epson9Pin},        // Epson LX
    {6, 14, 120, 180, PageCommandSet::EpsonLq},         // Epson LQ
    {7, 11, 120, 72, PageCommandSet::IbmProPrinter},    // IBM ProPrinter
    {8, 13, 120, 120, PageCommandSet::IbmQuietWriter},  // IBM QuietWriter
    {9, 14, 120, 180, PageCommandSet::Nec24Pin},        // NEC 24-pin
    {10, 16, 180, 180, PageCommandSet::Toshiba24Pin},   // Toshiba 24-pin
    {100, 15, 150, 150, PageCommandSet::HpPcl},         // HP LaserJet or DeskJet
}};

constexpr char Esc = '\x1b';
constexpr char FormFeed = '\f';

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes += static_cast<char>(v);
  return bytes;
}

// How a dot-matrix printer takes a band: `pins` rows a band, each column `pins` / 8 bytes with
// the top row in the high bit of the first byte.
struct BandCommands {
  int pins;
  std::string head;
  std::string imageCommand;  // followed by the count and the column bytes
  bool countIncludesMode;    // the count covers one mode byte sent after it
  int modeByte;              // -1: none
  std::string feed;          // to the next band
  std::string tail;
};

// The command sequences, chosen so that every printer of a family takes them:
//
// Epson 9-pin (generic, MX, RX, FX, EX, LX), 120 x 72:
//   head  ESC U 1 (one direction, so the columns of neighbouring bands line up),
//         ESC A 8 (line spacing 8/72 inch: one band of 8 pins; the MX knows no finer unit)
//   band  ESC L nL nH and n column bytes (double density, 120 dots an inch), CR LF
//   tail  ESC 2 (line spacing 1/6 inch again), ESC U 0, FF
// IBM ProPrinter, 120 x 72:
//   head  ESC U 1, ESC A 8 ESC 2 (the ProPrinter takes ESC A as a setting that ESC 2 brings
//         into force)
//   band  ESC L nL nH and n column bytes, CR LF
//   tail  ESC A 12 ESC 2 (1/6 inch again), ESC U 0, FF
// Epson LQ, 120 x 180:
//   head  ESC U 1, ESC 3 24 (line spacing 24/180 inch: one band of 24 pins)
//   band  ESC * 33 nL nH and 3n bytes (24-pin double density, 120 dots an inch), CR LF
//   tail  ESC 2, ESC U 0, FF
// NEC 24-pin, 120 x 180:
//   head  ESC U 1
//   band  ESC * 33 nL nH and 3n bytes, CR, ESC J 24 (an immediate feed of 24/180 inch, which
//         leaves the printer's line spacing as it was)
//   tail  ESC U 0, FF
// Toshiba 24-pin, 180 x 180, in its LQ-compatible command set:
//   head  ESC U 1, ESC 3 24
//   band  ESC * 39 nL nH and 3n bytes (24-pin triple density, 180 dots an inch), CR LF
//   tail  ESC 2, ESC U 0, FF
// IBM QuietWriter, 120 x 120:
//   head  nothing
//   band  ESC [ g nL nH 12 and 3k bytes for k columns, the count n = 3k + 1 taking in the
//         mode byte 12 (24-dot columns at 120 dots an inch); CR, ESC J 36 (36/180 inch: the
//         24 rows of 1/120 inch of one band)
//   tail  FF
// A band without a dot is only fed; a band's blank columns on the right are not sent.
BandCommands CommandsFor(PageCommandSet commands) {
  const std::string crlf = "\r\n";
  switch (commands) {
    case PageCommandSet::Epson9Pin:
      return {8, Bytes({Esc, 'U', 1, Esc, 'A', 8}), Bytes({Esc, 'L'}), false, -1, crlf,
              Bytes({Esc, '2', Esc, 'U', 0, FormFeed})};
    case PageCommandSet::IbmProPrinter:
      return {8, Bytes({Esc, 'U', 1, Esc, 'A', 8, Esc, '2'}), Bytes({Esc, 'L'}), false, -1, crlf,
              Bytes({Esc, 'A', 12, Esc, '2', Esc, 'U', 0, FormFeed})};
    case PageCommandSet::EpsonLq:
      return {24, Bytes({Esc, 'U', 1, Esc, '3', 24}), Bytes({Esc, '*', 33}), false, -1, crlf,
              Bytes({Esc, '2', Esc, 'U', 0, FormFeed})};
    case PageCommandSet::Nec24Pin:
      return {24, Bytes({Esc, 'U', 1}), Bytes({Esc, '*', 33}), false, -1, Bytes({'\r', Esc, 'J', 24}),
              Bytes({Esc, 'U', 0, FormFeed})};
    case PageCommandSet::Toshiba24Pin:
      return {24, Bytes({Esc, 'U', 1, Esc, '3', 24}), Bytes({Esc, '*', 39}), false, -1, crlf,
              Bytes({Esc, '2', Esc, 'U', 0, FormFeed})};
    case PageCommandSet::IbmQuietWriter:
      return {24, "", Bytes({Esc, '[', 'g'}), true, 12, Bytes({'\r', Esc, 'J', 36}),
              Bytes({FormFeed})};
    case PageCommandSet::HpPcl:
      break;
  }
  return {};
}

EncodedPage EncodeBands(const BandCommands& c, const PageDots& page) {
  EncodedPage out;
  out.head = c.head;
  out.tail = c.tail;
  const int bytesPerColumn = c.pins / 8;
  std::vector<std::uint8_t> columns(static_cast<std::size_t>(page.width) * bytesPerColumn);
  for (int top = 0; top < page.height; top += c.pins) {
    std::fill(columns.begin(), columns.end(), 0);
    for (int pin = 0; pin < c.pins && top + pin < page.height; ++pin) {
      const std::uint8_t* row = page.pixels + static_cast<std::size_t>(top + pin) * page.width;
      const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (pin % 8));  // the top pin in the high bit
      std::uint8_t* slot = columns.data() + pin / 8;
      for (int x = 0; x < page.width; ++x, slot += bytesPerColumn)
        if (row[x] != 0) *slot |= bit;
    }
    int used = page.width;
    while (used > 0) {
      bool blank = true;
      for (int k = 0; k < bytesPerColumn; ++k)
        if (columns[static_cast<std::size_t>(used - 1) * bytesPerColumn + k] != 0) blank = false;
      if (!blank) break;
      --used;
    }
    std::string piece;
    if (used > 0) {
      const std::size_t dataBytes = static_cast<std::size_t>(used) * bytesPerColumn;
      const std::size_t count = c.countIncludesMode ? dataBytes + 1 : static_cast<std::size_t>(used);
      piece.reserve(c.imageCommand.size() + 3 + dataBytes + c.feed.size());
      piece += c.imageCommand;
      piece += static_cast<char>(count & 0xff);
      piece += static_cast<char>((count >> 8) & 0xff);
      if (c.modeByte >= 0) piece += static_cast<char>(c.modeByte);
      piece.append(reinterpret_cast<const char*>(columns.data()), dataBytes);
    }
    piece += c.feed;
    out.pieces.push_back(std::move(piece));
  }
  return out;
}

// HP LaserJet and DeskJet, PCL raster graphics at 150 dots an inch:
//   head  ESC E (reset, which also ends an earlier page), ESC * t 150 R (raster resolution),
//         ESC * p 0 x 150 Y (cursor to the left edge, half an inch down, clear of the
//         margin the printer cannot print), ESC * r 1 A (raster graphics from the cursor)
//   row   ESC * b n W and n bytes, eight dots a byte, the left dot in the high bit; a row's
//         blank bytes on the right are not sent (a blank row is ESC * b 0 W)
//   tail  ESC * r B (end of raster graphics), FF
// Rows are sent uncompressed, which every LaserJet and DeskJet takes.
EncodedPage EncodePcl(const PageDots& page) {
  EncodedPage out;
  out.head = std::string{Esc, 'E'} + Esc + "*t150R" + Esc + "*p0x150Y" + Esc + "*r1A";
  out.tail = std::string{Esc} + "*rB" + FormFeed;
  const int rowBytes = (page.width + 7) / 8;
  std::string packed(static_cast<std::size_t>(rowBytes), '\0');
  for (int y = 0; y < page.height; ++y) {
    std::fill(packed.begin(), packed.end(), '\0');
    const std::uint8_t* row = page.pixels + static_cast<std::size_t>(y) * page.width;
    for (int x = 0; x < page.width; ++x)
      if (row[x] != 0) packed[x / 8] = static_cast<char>(packed[x / 8] | (0x80 >> (x % 8)));
    int used = rowBytes;
    while (used > 0 && packed[used - 1] == '\0') --used;
    std::string piece = std::string{Esc} + "*b" + std::to_string(used) + "W";
    piece.append(packed, 0, static_cast<std::size_t>(used));
    out.pieces.push_back(std::move(piece));
  }
  return out;
}

}  // namespace

const PrinterModel* FindPrinterModel(int code) {
  for (const PrinterModel& printer : Printers)
    if (printer.code == code) return &printer;
  return nullptr;
}

EncodedPage EncodePage(PageCommandSet commands, const PageDots& page) {
  if (commands == PageCommandSet::HpPcl) return EncodePcl(page);
  return EncodeBands(CommandsFor(commands), page);
}

}  // namespace lcnet
