#include "platform/graphics/text_presenter.h"

#include <algorithm>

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
      const RasterRect cells = ClipToPicture(TextCells(text), picture.width, picture.height);
      for (int y = cells.top; y <= cells.bottom && !cells.Empty(); ++y) {
        std::uint8_t* row = unlettered_.data() + static_cast<std::size_t>(y) * picture.width;
        for (int x = cells.left; x <= cells.right; ++x) {
          if (row[x] == text.colour) row[x] = 0;
        }
      }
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
  for (const DrawnText& text : *picture.texts) {
    const int length = static_cast<int>(text.text.size());
    if (length == 0) continue;
    const bool vertical = text.direction == VertDir;
    const int half = 4 * std::max(text.size, 1);
    // The cell under the middle of the first character; the others follow one a cell, to
    // the right (upwards for a vertical text), moved back inside the window when the
    // scaling would push the end out of it.
    int column = std::clamp((text.x + half) * columns / picture.width, 0, columns - 1);
    int row = std::clamp((text.y + half) * rows / picture.height, 0, rows - 1);
    if (vertical) {
      row = std::clamp(row, std::min(length - 1, rows - 1), rows - 1);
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
      wanted_.cells[static_cast<std::size_t>(at)] =
          TextCell{Cp437ToUnicode(static_cast<std::uint8_t>(text.text[static_cast<std::size_t>(i)])),
                   text.colour};
      taken_[static_cast<std::size_t>(at)] = true;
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
