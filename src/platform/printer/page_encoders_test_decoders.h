// Decoders of printer streams for the tests: each plays the printer, reading the bytes as its
// command set defines them and putting dots on a sheet of paper, so that a test can compare
// the sheet with the page that was printed. They know the printers' commands, not the
// encoders: a position the printer would reach is worked out from line spacings and dot
// pitches in inches.
#pragma once

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer/page_encoders.h"

namespace lcnet::testing {

// The sheet: dots at the given resolution, counted from where the stream began to print.
struct PrintedSheet {
  int dotsPerInchX = 0, dotsPerInchY = 0;
  int width = 0, height = 0;
  std::vector<std::uint8_t> dots;  // row by row, 1 a dot
  std::string error;               // empty when every byte was understood
  int formFeeds = 0;
  bool endsWithFormFeed = false;
  // Settings at the end of the stream, to see what the stream left behind.
  long lineSpacingAtEnd = 0;  // in 1/1080 inch
  bool unidirectionalAtEnd = false;

  bool At(int x, int y) const { return dots[static_cast<std::size_t>(y) * width + x] != 0; }
};

enum class PrinterDialect { Epson9Pin, Epson24Pin, Ibm };

namespace detail {

// Positions are kept in 1/1080 inch down and 1/360 inch across, units that every line spacing
// and dot pitch used here divides.
constexpr long UnitsDown = 1080;
constexpr long UnitsAcross = 360;

inline void PutDot(PrintedSheet& sheet, long across, long down) {
  if (sheet.error.size()) return;
  if ((across * sheet.dotsPerInchX) % UnitsAcross != 0 || (down * sheet.dotsPerInchY) % UnitsDown != 0) {
    sheet.error = "a dot between the dots of the resolution";
    return;
  }
  const long x = across * sheet.dotsPerInchX / UnitsAcross;
  const long y = down * sheet.dotsPerInchY / UnitsDown;
  if (x < 0 || y < 0 || x >= sheet.width || y >= sheet.height) {
    sheet.error = "a dot beyond the sheet at " + std::to_string(x) + "," + std::to_string(y);
    return;
  }
  sheet.dots[static_cast<std::size_t>(y) * sheet.width + x] = 1;
}

}  // namespace detail

inline PrintedSheet NewSheet(int dpiX, int dpiY, int width, int height) {
  PrintedSheet sheet;
  sheet.dotsPerInchX = dpiX;
  sheet.dotsPerInchY = dpiY;
  sheet.width = width;
  sheet.height = height;
  sheet.dots.assign(static_cast<std::size_t>(width) * height, 0);
  return sheet;
}

// A dot-matrix printer of the Epson or IBM command sets. Bit images print their columns from
// the head position; pin pitch 1/72 inch for the 8-dot images, 1/180 inch for the 24-dot
// images of the Epson set and 1/120 inch for the 24-dot QuietWriter image (mode 12).
inline PrintedSheet DecodeDotMatrix(std::string_view bytes, PrinterDialect dialect, int dpiX, int dpiY,
                                    int width, int height) {
  using namespace detail;
  PrintedSheet sheet = NewSheet(dpiX, dpiY, width, height);
  long across = 0, down = 0;
  long spacing = UnitsDown / 6;
  long ibmPending = UnitsDown / 6;  // ESC A on the IBM set waits for ESC 2
  const long fine = dialect == PrinterDialect::Epson24Pin ? 180 : 216;  // ESC 3 and ESC J unit
  std::size_t i = 0;
  auto need = [&](std::size_t n) {
    if (i + n > bytes.size()) {
      sheet.error = "stream ends inside a command";
      return false;
    }
    return true;
  };
  auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[k]); };
  auto image = [&](int pins, long pinPitch, long columnPitch, std::size_t columns) {
    const int perColumn = pins / 8;
    if (!need(columns * perColumn)) return;
    for (std::size_t c = 0; c < columns; ++c) {
      for (int pin = 0; pin < pins; ++pin)
        if (byte(i + c * perColumn + pin / 8) & (0x80 >> (pin % 8)))
          PutDot(sheet, across, down + pin * (UnitsDown / pinPitch));
      across += UnitsAcross / columnPitch;
    }
    i += columns * perColumn;
  };
  while (i < bytes.size() && sheet.error.empty()) {
    const std::uint8_t b = byte(i++);
    sheet.endsWithFormFeed = false;
    if (b == '\r') {
      across = 0;
    } else if (b == '\n') {
      down += spacing;
    } else if (b == '\f') {
      ++sheet.formFeeds;
      sheet.endsWithFormFeed = true;
      across = 0;
    } else if (b == 0x1b) {
      if (!need(1)) break;
      const char command = bytes[i++];
      if (command == 'U') {
        if (!need(1)) break;
        sheet.unidirectionalAtEnd = byte(i++) & 1;
      } else if (command == 'A') {
        if (!need(1)) break;
        if (dialect == PrinterDialect::Ibm) ibmPending = byte(i++) * (UnitsDown / 72);
        else spacing = byte(i++) * (UnitsDown / (dialect == PrinterDialect::Epson24Pin ? 60 : 72));
      } else if (command == '2') {
        spacing = dialect == PrinterDialect::Ibm ? ibmPending : UnitsDown / 6;
      } else if (command == '3' && dialect != PrinterDialect::Ibm) {
        if (!need(1)) break;
        spacing = byte(i++) * (UnitsDown / fine);
      } else if (command == 'J') {
        if (!need(1)) break;
        down += byte(i++) * (UnitsDown / (dialect == PrinterDialect::Ibm ? 180 : fine));
      } else if (command == 'L' && dialect != PrinterDialect::Epson24Pin) {
        if (!need(2)) break;
        const std::size_t n = byte(i) | byte(i + 1) << 8;
        i += 2;
        image(8, 72, 120, n);
      } else if (command == '*' && dialect == PrinterDialect::Epson24Pin) {
        if (!need(3)) break;
        const int m = byte(i);
        const std::size_t n = byte(i + 1) | byte(i + 2) << 8;
        i += 3;
        if (m == 33) image(24, 180, 120, n);
        else if (m == 39) image(24, 180, 180, n);
        else sheet.error = "unknown bit image density " + std::to_string(m);
      } else if (command == '[' && dialect == PrinterDialect::Ibm) {
        if (!need(4)) break;
        if (bytes[i] != 'g') {
          sheet.error = "unknown ESC [ command";
          break;
        }
        const std::size_t n = byte(i + 1) | byte(i + 2) << 8;
        const int m = byte(i + 3);
        i += 4;
        if (m != 12 || n < 1 || (n - 1) % 3 != 0) sheet.error = "unknown ESC [ g image";
        else image(24, 120, 120, (n - 1) / 3);
      } else {
        sheet.error = std::string("unknown command ESC ") + command;
      }
    } else {
      sheet.error = "a printable byte " + std::to_string(b) + " outside a command";
    }
  }
  sheet.lineSpacingAtEnd = spacing;
  return sheet;
}

// A PCL printer: raster rows at the set resolution from the cursor where raster graphics
// began, one row down each, the left dot in the high bit.
inline PrintedSheet DecodePcl(std::string_view bytes, int width, int height) {
  PrintedSheet sheet = NewSheet(150, 150, width, height);
  int resolution = 75;
  bool raster = false;
  int row = 0;
  std::size_t i = 0;
  while (i < bytes.size() && sheet.error.empty()) {
    const char b = bytes[i++];
    sheet.endsWithFormFeed = false;
    if (b == '\f') {
      if (raster) sheet.error = "form feed inside raster graphics";
      ++sheet.formFeeds;
      sheet.endsWithFormFeed = true;
      continue;
    }
    if (b != '\x1b') {
      sheet.error = "a byte outside a command";
      break;
    }
    if (i >= bytes.size()) break;
    if (bytes[i] == 'E') {
      ++i;
      raster = false;
      continue;
    }
    // A parameterised command: ESC, a group character, a family letter, then values each
    // ended by a letter, lower case when another value of the group follows.
    if (i + 1 >= bytes.size()) break;
    const char group = bytes[i], family = bytes[i + 1];
    i += 2;
    for (;;) {
      std::string digits;
      while (i < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[i])) || bytes[i] == '-')) digits += bytes[i++];
      if (i >= bytes.size()) {
        sheet.error = "stream ends inside a command";
        break;
      }
      const char end = bytes[i++];
      const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(end)));
      const int value = digits.empty() ? 0 : std::stoi(digits);
      const std::string key{group, family, letter};
      if (key == "*tR") {
        resolution = value;
      } else if (key == "*pX" || key == "*pY") {
        if (raster) sheet.error = "cursor moved inside raster graphics";
      } else if (key == "*rA") {
        raster = true;
        row = 0;
      } else if (key == "*rB") {
        raster = false;
      } else if (key == "*bW") {
        if (!raster) sheet.error = "raster row outside raster graphics";
        else if (resolution != 150) sheet.error = "raster resolution " + std::to_string(resolution);
        else if (i + value > bytes.size()) sheet.error = "stream ends inside a row";
        else if (value * 8 > ((width + 7) / 8) * 8 || row >= height) sheet.error = "row beyond the sheet";
        else {
          for (int x = 0; x < value * 8; ++x)
            if (static_cast<std::uint8_t>(bytes[i + x / 8]) & (0x80 >> (x % 8))) {
              if (x >= width) sheet.error = "a dot beyond the sheet";
              else sheet.dots[static_cast<std::size_t>(row) * width + x] = 1;
            }
          i += value;
          ++row;
        }
      } else {
        sheet.error = "unknown command " + key;
      }
      if (!sheet.error.empty() || std::isupper(static_cast<unsigned char>(end))) break;
    }
  }
  return sheet;
}

// Plays the printer that takes `commands` on the bytes, on a sheet of the given size at its
// resolution.
inline PrintedSheet PlayPrinter(PageCommandSet commands, int dpiX, int dpiY, std::string_view bytes,
                                int width, int height) {
  switch (commands) {
    case PageCommandSet::Epson9Pin:
      return DecodeDotMatrix(bytes, PrinterDialect::Epson9Pin, dpiX, dpiY, width, height);
    case PageCommandSet::IbmProPrinter:
    case PageCommandSet::IbmQuietWriter:
      return DecodeDotMatrix(bytes, PrinterDialect::Ibm, dpiX, dpiY, width, height);
    case PageCommandSet::EpsonLq:
    case PageCommandSet::Nec24Pin:
    case PageCommandSet::Toshiba24Pin:
      return DecodeDotMatrix(bytes, PrinterDialect::Epson24Pin, dpiX, dpiY, width, height);
    case PageCommandSet::HpPcl:
      return DecodePcl(bytes, width, height);
  }
  return {};
}

}  // namespace lcnet::testing
