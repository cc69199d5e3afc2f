#include "platform/graphics/text_presenter.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

#include "platform/terminal/cp437.h"
#include "platform/graphics/pc_colours.h"

namespace lcnet {
namespace {

constexpr char32_t BrailleBase = U'\u2800';
// The bit of each braille dot, by its place in the cell: column 0 or 1, row 0 to 3.
constexpr unsigned DotBit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

// The PC colour as a 16-colour terminal foreground on black. The PC counts blue as bit 0 and
// red as bit 2, the terminal the other way round.
void AppendColour(std::uint8_t colour, std::string& out) {
  const int terminal = (colour & 1) << 2 | (colour & 2) | (colour & 4) >> 2;
  out += "\x1b[0;40;";
  out += std::to_string(((colour & 8) != 0 ? 90 : 30) + terminal);
  out += 'm';
}

void AppendCursor(int column, int row, std::string& out) {
  out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
}

// The raster cell of character i of a text.
RasterRect CharacterCell(const DrawnText& text, std::size_t i) {
  const int cell = 8 * std::max(text.size, 1);
  const int step = cell * static_cast<int>(i);
  if (text.direction == VertDir) return {text.x, text.y - step, text.x + cell - 1, text.y - step + cell - 1};
  return {text.x + step, text.y, text.x + step + cell - 1, text.y + cell - 1};
}

// The characters from a text's first letter to its last: the blanks before and after draw
// nothing, so the pixels in their cells belong to what lies under them (the border of a box
// whose lines begin with a blank on it).
struct Lettered {
  std::size_t first = 0, last = 0;  // last is one past the end
  bool Holds(std::size_t i) const { return i >= first && i < last; }
};

Lettered LetteredPart(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return {first, text.find_last_not_of(' ') + 1};
}

template <typename Each>
void ForEachLetterCell(const DrawnText& text, Each each) {
  const Lettered lettered = LetteredPart(text.text);
  for (std::size_t i = lettered.first; i < lettered.last; ++i) each(CharacterCell(text, i));
}

bool AnyLit(const RasterView& picture, const RasterRect& area) {
  const RasterRect cells = ClipToPicture(area, picture.width, picture.height);
  for (int y = cells.top; y <= cells.bottom && !cells.Empty(); ++y) {
    const std::uint8_t* row = picture.pixels + static_cast<std::size_t>(y) * picture.width;
    for (int x = cells.left; x <= cells.right; ++x) {
      if (row[x] != 0) return true;
    }
  }
  return false;
}

// A vertical text is written a character a row, far longer than it is drawn: it keeps off the
// first and last rows, where the lines across the picture's top and bottom edges lie, and
// where the rows between are too few it loses its first words, then its first characters.
std::string_view FitVertically(std::string_view text, int rows) {
  const auto tooLong = [&] { return static_cast<int>(text.size()) > rows; };
  // A word of marks alone (the ":" after a name) goes with the word before it.
  const auto marksOnly = [&] {
    const std::size_t end = std::min(text.find(' '), text.size());
    return end > 0 && std::none_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end),
                                   [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
  };
  const bool shortened = tooLong();
  while (tooLong() || (shortened && marksOnly())) {
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos || blank + 1 >= text.size()) break;
    text.remove_prefix(blank + 1);
  }
  if (tooLong()) text.remove_prefix(text.size() - static_cast<std::size_t>(std::max(rows, 0)));
  return text;
}

}  // namespace

std::string TextPresenter::ShowAll(const RasterView& picture, const TerminalSize& size) {
  Compose(picture, size);
  shown_ = true;
  return SendCells(true);
}

std::string TextPresenter::ShowChange(const RasterView& picture, const RasterRect& changed,
                                      const TerminalSize& size) {
  if (!shown_ || size.columns != shownCells_.columns || size.rows != shownCells_.rows) {
    return ShowAll(picture, size);
  }
  if (changed.Empty()) return std::string();
  // The whole picture is composed again (a text that moved frees cells far from the change);
  // only the cells that differ are sent.
  Compose(picture, size);
  return SendCells(false);
}

std::string TextPresenter::Clear(const TerminalSize&) {
  shown_ = false;
  return "\x1b[0m\x1b[H\x1b[2J";
}

const TextCellGrid& TextPresenter::Compose(const RasterView& picture, const TerminalSize& size) {
  wanted_.columns = std::max(size.columns, 1);
  wanted_.rows = std::max(size.rows, 1);
  wanted_.cells.assign(static_cast<std::size_t>(wanted_.columns) * wanted_.rows, TextCell{});
  ComputeDots(picture);
  WriteTexts(picture);
  return wanted_;
}

void TextPresenter::ComputeDots(const RasterView& picture) {
  const std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
  unlettered_.assign(picture.pixels, picture.pixels + count);
  if (picture.texts != nullptr) {
    for (const DrawnText& text : *picture.texts) {
      ForEachLetterCell(text, [&](const RasterRect& letter) {
        const RasterRect cells = ClipToPicture(letter, picture.width, picture.height);
        for (int y = cells.top; y <= cells.bottom && !cells.Empty(); ++y) {
          std::uint8_t* row = unlettered_.data() + static_cast<std::size_t>(y) * picture.width;
          for (int x = cells.left; x <= cells.right; ++x) {
            if (row[x] == text.colour) row[x] = 0;
          }
        }
      });
    }
  }
  const int dotColumns = 2 * wanted_.columns;
  const int dotRows = 4 * wanted_.rows;
  if (scaling_.SourceWidth() != picture.width || scaling_.SourceHeight() != picture.height ||
      scaling_.TargetWidth() != dotColumns || scaling_.TargetHeight() != dotRows) {
    scaling_ = RasterScaling(picture.width, picture.height, dotColumns, dotRows);
  }
  const RasterView plain{picture.width, picture.height, unlettered_.data(), nullptr};
  scaling_.Scale(plain, RasterRect{0, 0, dotColumns - 1, dotRows - 1}, dots_);
  if (dots_.empty()) return;
  for (int row = 0; row < wanted_.rows; ++row) {
    for (int column = 0; column < wanted_.columns; ++column) {
      unsigned bits = 0;
      std::uint8_t colour = 0;
      for (int dy = 0; dy < 4; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          const std::uint8_t dot = dots_[static_cast<std::size_t>(4 * row + dy) * dotColumns +
                                         static_cast<std::size_t>(2 * column + dx)];
          if (dot == 0) continue;
          bits |= DotBit[dy][dx];
          colour = colour == 0 ? dot : Brighter(colour, dot);
        }
      }
      if (bits == 0) continue;
      TextCell& cell = wanted_.cells[static_cast<std::size_t>(row) * wanted_.columns + column];
      cell = TextCell{BrailleBase + bits, colour};
    }
  }
}

void TextPresenter::WriteTexts(const RasterView& picture) {
  taken_.assign(wanted_.cells.size(), false);
  if (picture.texts == nullptr || picture.width <= 0 || picture.height <= 0) return;
  const int columns = wanted_.columns;
  const int rows = wanted_.rows;
  for (const DrawnText& drawn : *picture.texts) {
    const bool vertical = drawn.direction == VertDir;
    const int firstRow = vertical && rows >= 3 ? 1 : 0;
    const int lastRow = vertical && rows >= 3 ? rows - 2 : rows - 1;
    const std::string_view letters =
        vertical ? FitVertically(drawn.text, lastRow - firstRow + 1) : std::string_view(drawn.text);
    const int length = static_cast<int>(letters.size());
    if (length == 0) continue;
    const Lettered lettered = LetteredPart(letters);
    const int half = 4 * std::max(drawn.size, 1);
    // The cell under the middle of the first character; the others follow one a cell, to
    // the right, moved back inside the window when the scaling would push the end out of it.
    // A vertical text runs upwards from the row that centres it where it is drawn.
    int column = std::clamp((drawn.x + half) * columns / picture.width, 0, columns - 1);
    int row = std::clamp((drawn.y + half) * rows / picture.height, 0, rows - 1);
    if (vertical) {
      const RasterRect extent = TextCells(drawn);
      const int middle = (extent.top + extent.bottom + 1) / 2 * rows / picture.height;
      row = std::clamp(middle + length / 2, std::min(firstRow + length - 1, lastRow), lastRow);
    } else {
      column = std::clamp(column, 0, std::max(columns - length, 0));
    }
    auto cellOf = [&](int i, int shift) -> int {
      const int c = vertical ? column + shift : column + i;
      const int r = vertical ? row - i : row + shift;
      if (c < 0 || c >= columns || r < 0 || r >= rows) return -1;
      return r * columns + c;
    };
    auto isFree = [&](int shift) {
      bool inside = false;
      for (int i = 0; i < length; ++i) {
        const int at = cellOf(i, shift);
        if (at < 0) continue;
        if (taken_[static_cast<std::size_t>(at)]) return false;
        inside = true;
      }
      return inside;
    };
    // The nearest free place across the text's direction; where there is none, the text
    // keeps its own place and fills only the cells the others left free.
    const int across = vertical ? columns : rows;
    int shift = 0;
    for (int distance = 0; distance < across; ++distance) {
      if (isFree(distance)) {
        shift = distance;
        break;
      }
      if (isFree(-distance)) {
        shift = -distance;
        break;
      }
    }
    for (int i = 0; i < length; ++i) {
      const int at = cellOf(i, shift);
      if (at < 0 || taken_[static_cast<std::size_t>(at)]) continue;
      taken_[static_cast<std::size_t>(at)] = true;
      const char letter = letters[static_cast<std::size_t>(i)];
      TextCell& cell = wanted_.cells[static_cast<std::size_t>(at)];
      // A blank of a vertical text (whose column a line may share), or one before or after the
      // letters with something drawn in its own cell, leaves the dots of what lies under it.
      const auto index = static_cast<std::size_t>(i);
      const bool seeThrough =
          letter == ' ' && (vertical || (!lettered.Holds(index) && AnyLit(picture, CharacterCell(drawn, index))));
      if (seeThrough && cell.ch != U' ') continue;
      cell = TextCell{Cp437ToUnicode(static_cast<std::uint8_t>(letter)), drawn.colour};
    }
  }
}

std::string TextPresenter::SendCells(bool all) {
  std::string out;
  if (all) out = "\x1b[0;40m\x1b[H\x1b[2J";
  const bool sameGrid =
      shownCells_.columns == wanted_.columns && shownCells_.rows == wanted_.rows;
  int colour = -1;
  for (int row = 0; row < wanted_.rows; ++row) {
    int column = 0;
    while (column < wanted_.columns) {
      auto differs = [&](int c) {
        return all || !sameGrid || !(wanted_.At(c, row) == shownCells_.At(c, row));
      };
      if (!differs(column)) {
        ++column;
        continue;
      }
      AppendCursor(column, row, out);
      while (column < wanted_.columns && differs(column)) {
        const TextCell& cell = wanted_.At(column, row);
        // A blank looks the same in any colour.
        if (cell.colour != colour && (cell.ch != U' ' || colour < 0)) {
          colour = cell.colour;
          AppendColour(cell.colour, out);
        }
        AppendUtf8(cell.ch, out);
        ++column;
      }
    }
  }
  if (!out.empty()) out += "\x1b[0m";
  shownCells_ = wanted_;
  return out;
}

std::string TextCellLines(const TextCellGrid& grid) {
  std::string lines;
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < grid.columns; ++column) AppendUtf8(grid.At(column, row).ch, lines);
    lines += '\n';
  }
  return lines;
}

}  // namespace lcnet
