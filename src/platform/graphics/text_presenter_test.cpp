#include "platform/graphics/text_presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/graphics/presenter_test_pictures.h"

namespace lcnet {
namespace {

std::string TestdataFile(const std::string& name) {
  std::ifstream file(std::string(LCNET_SOURCE_DIR) + "/src/platform/graphics/testdata/" + name);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The cells a terminal shows after the bytes: cursor positions, colours (SGR 30..37, 90..97
// on 40) and UTF-8 characters, on a screen of blanks.
class CellTerminal {
 public:
  CellTerminal(int columns, int rows) : grid_{columns, rows, std::vector<TextCell>(static_cast<std::size_t>(columns) * rows)} {}

  void Apply(const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
      if (bytes[at] == '\x1b' && at + 1 < bytes.size() && bytes[at + 1] == '[') {
        std::size_t end = at + 2;
        while (end < bytes.size() && !(bytes[end] >= '@' && bytes[end] <= '~')) ++end;
        const std::string parameters = bytes.substr(at + 2, end - at - 2);
        Control(parameters, bytes[end]);
        at = end + 1;
        continue;
      }
      const auto lead = static_cast<unsigned char>(bytes[at]);
      const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      char32_t ch = length == 1 ? lead : lead & (0xFF >> (length + 1));
      for (int i = 1; i < length; ++i) ch = ch << 6 | (static_cast<unsigned char>(bytes[at + i]) & 0x3F);
      at += static_cast<std::size_t>(length);
      if (column_ < grid_.columns && row_ < grid_.rows) {
        grid_.cells[static_cast<std::size_t>(row_) * grid_.columns + column_] = TextCell{ch, colour_};
      }
      ++column_;
    }
  }
  const TextCellGrid& Grid() const { return grid_; }

 private:
  void Control(const std::string& parameters, char final) {
    std::vector<int> numbers;
    std::istringstream in(parameters);
    for (std::string part; std::getline(in, part, ';');) numbers.push_back(part.empty() ? 0 : std::stoi(part));
    if (final == 'H') {
      row_ = numbers.size() > 0 ? numbers[0] - 1 : 0;
      column_ = numbers.size() > 1 ? numbers[1] - 1 : 0;
    } else if (final == 'J') {
      std::fill(grid_.cells.begin(), grid_.cells.end(), TextCell{});
    } else if (final == 'm') {
      for (const int n : numbers) {
        const int pc = [](int t) { return (t & 1) << 2 | (t & 2) | (t & 4) >> 2; }(n % 10);
        if (n >= 30 && n <= 37) colour_ = static_cast<std::uint8_t>(pc);
        if (n >= 90 && n <= 97) colour_ = static_cast<std::uint8_t>(pc + 8);
      }
    }
  }
  TextCellGrid grid_;
  int column_ = 0, row_ = 0;
  std::uint8_t colour_ = 7;
};

// The cells as text with the colour of each non-blank cell (a blank looks alike in any colour).
std::string Shown(const TextCellGrid& grid) {
  std::string colours;
  for (const TextCell& cell : grid.cells) colours += cell.ch == U' ' ? '.' : "0123456789ABCDEF"[cell.colour & 15];
  return TextCellLines(grid) + colours;
}

bool IsBraille(char32_t ch) { return ch >= U'\u2800' && ch <= U'\u28FF'; }

// True when the nearest non-blank cells left and right of the cell are text characters.
bool BetweenWords(const TextCellGrid& grid, int column, int row) {
  int left = column, right = column;
  while (left >= 0 && grid.At(left, row).ch == U' ') --left;
  while (right < grid.columns && grid.At(right, row).ch == U' ') ++right;
  return left >= 0 && right < grid.columns && !IsBraille(grid.At(left, row).ch) &&
         !IsBraille(grid.At(right, row).ch);
}

struct LayoutCase {
  const char* file;
  TerminalSize size;
};

// The graph screen as cells: braille for the lines, the texts as characters where they
// begin; at 80 x 25 every text has a row of its own, on a small window the top fields meet
// and one moves down a row.
TEST(TextPresenter, GraphScreenCellsAsInTheFile) {
  const LayoutCase cases[] = {{"text_presenter_graph_80x25.txt", {80, 25, 0, 0}},
                              {"text_presenter_graph_30x12.txt", {30, 12, 0, 0}}};
  Raster raster;
  test::DrawGraphScreen(raster);
  for (const LayoutCase& layout : cases) {
    TextPresenter presenter;
    const TextCellGrid& grid = presenter.Compose(raster, layout.size);
    EXPECT_EQ(TextCellLines(grid), TestdataFile(layout.file)) << layout.file;
  }
}

// Every lit pixel outside the texts lights the braille dot that covers it.
TEST(TextPresenter, NoLitPixelIsLost) {
  Raster raster;
  test::DrawGraphScreen(raster);
  for (const TerminalSize size : {TerminalSize{80, 25}, TerminalSize{47, 19}, TerminalSize{200, 60}}) {
    TextPresenter presenter;
    const TextCellGrid& grid = presenter.Compose(raster, size);
    const RasterScaling dots(640, 480, 2 * size.columns, 4 * size.rows);
    static constexpr unsigned Bit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (raster.PixelAt(x, y) == 0) continue;
        bool inText = false;
        for (const DrawnText& text : raster.Texts()) {
          const RasterRect cells = TextCells(text);
          inText = inText || (x >= cells.left && x <= cells.right && y >= cells.top && y <= cells.bottom);
        }
        if (inText) continue;
        const RasterRect dot = dots.TargetOf(RasterRect{x, y, x, y});
        const int column = dot.left / 2, row = dot.top / 4;
        const TextCell& cell = grid.At(column, row);
        if (cell.ch == U' ') {
          // Only the blank between two words of a text hides dots.
          ASSERT_TRUE(BetweenWords(grid, column, row)) << x << "," << y;
          continue;
        }
        ASSERT_EQ(cell.colour, 15);
        // A cell that holds a character of a text shows the text instead.
        if (!IsBraille(cell.ch)) continue;
        ASSERT_NE((cell.ch - U'\u2800') & Bit[dot.top % 4][dot.left % 2], 0u) << x << "," << y;
      }
    }
  }
}

// The side label runs a character a row: it stays within the rows between the top line and
// the prompt line, centred where it is drawn, and loses its first words only where those rows
// are too few.
TEST(TextPresenter, AVerticalLabelKeepsWithinThePlotRows) {
  const struct {
    const char* label;
    TerminalSize size;
    const char* shown;
  } cases[] = {
      {"Scale : 10dB/div", {80, 24, 0, 0}, "Scale : 10dB/div"},
      {"Scale : 10dB/div", {80, 25, 0, 0}, "Scale : 10dB/div"},
      {"Scale : 1234567Sec/div", {80, 24, 0, 0}, "Scale : 1234567Sec/div"},
      {"Scale : 10dB/div", {80, 12, 0, 0}, "10dB/div"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " in " + std::to_string(c.size.rows) + " rows");
    Raster raster;
    raster.SetColor(15);
    raster.SetViewPort(11, 9, 633, 479, true);
    raster.Rectangle(0, 0, 622, 470);
    raster.SetViewPort(8, 0, 128, 8, true);
    raster.OutTextXY(0, 0, "Start 100.0kHz");
    raster.SetViewPort(12, 468, 628, 478, true);
    raster.OutTextXY(1, 1, "Esc to abort");
    raster.SetViewPort(0, 9, 9, 479, true);
    raster.SetTextStyle(DefaultFont, VertDir, 1);
    raster.SetTextJustify(CenterText, CenterText);
    raster.OutTextXY(4, 235, c.label);
    TextPresenter presenter;
    const TextCellGrid& grid = presenter.Compose(raster, c.size);
    std::string upwards;
    int top = -1, bottom = -1;
    for (int row = grid.rows - 1; row >= 0; --row) {
      const char32_t ch = grid.At(0, row).ch;
      if (ch == U' ' || IsBraille(ch)) continue;
      upwards += static_cast<char>(ch);
      if (bottom < 0) bottom = row;
      top = row;
    }
    // The blanks of the label show what lies under them.
    std::string wanted = c.shown;
    wanted.erase(std::remove(wanted.begin(), wanted.end(), ' '), wanted.end());
    EXPECT_EQ(upwards, wanted);
    EXPECT_GE(top, 1);
    EXPECT_LE(bottom, grid.rows - 2);
    const int middle = 244 * grid.rows / 480;
    EXPECT_LE(std::abs((top + bottom) / 2 - middle), 1) << top << ".." << bottom;
    EXPECT_EQ(grid.At(1, 0).ch, U'S');  // the top line keeps its own text
  }
}

// The help and printer boxes begin their lines with a blank on the box's left border: the
// border stays whole, on every row between the box's top and bottom edges.
TEST(TextPresenter, ABoxBorderUnderTheBlanksOfItsLinesStaysWhole) {
  for (const TerminalSize size : {TerminalSize{80, 24}, TerminalSize{80, 25}, TerminalSize{120, 40}}) {
    SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows));
    Raster raster;
    raster.SetColor(15);
    raster.SetViewPort(155, 46, 155 + 352, 46 + 391, true);
    raster.ClearViewPort();
    raster.Rectangle(0, 0, 352, 391);
    raster.OutTextXY(0, 11, " Help ");
    for (int k = 3; k <= 16; ++k) raster.OutTextXY(0, k * 23, " The bandwidth used here should be the    ");
    TextPresenter presenter;
    const TextCellGrid& grid = presenter.Compose(raster, size);
    const RasterScaling dots(640, 480, 2 * size.columns, 4 * size.rows);
    const RasterRect left = dots.TargetOf(RasterRect{155, 46, 155, 46 + 391});
    const RasterRect right = dots.TargetOf(RasterRect{155 + 352, 46, 155 + 352, 46 + 391});
    for (int row = left.top / 4 + 1; row < left.bottom / 4; ++row) {
      EXPECT_TRUE(IsBraille(grid.At(left.left / 2, row).ch)) << "left, row " << row;
      EXPECT_TRUE(IsBraille(grid.At(right.left / 2, row).ch)) << "right, row " << row;
    }
  }
}

// The bytes give the terminal the composed cells; a marker move sends only the few cells
// that differ.
TEST(TextPresenter, BytesShowTheCellsAndAChangeSendsOnlyWhatDiffers) {
  const TerminalSize size{80, 25};
  Raster raster;
  test::DrawGraphScreen(raster, 100);
  TextPresenter presenter;
  CellTerminal terminal(80, 25);
  const std::string whole = presenter.PresentAll(raster, size);
  terminal.Apply(whole);
  TextPresenter reference;
  EXPECT_EQ(Shown(terminal.Grid()), Shown(reference.Compose(raster, size)));

  test::DrawGraphScreen(raster, 104);
  const std::string change = presenter.PresentChange(raster, raster.TakeChanged(), size);
  terminal.Apply(change);
  EXPECT_EQ(Shown(terminal.Grid()), Shown(reference.Compose(raster, size)));
  EXPECT_EQ(change.find("\x1b[2J"), std::string::npos);
  EXPECT_LT(change.size() * 20, whole.size()) << change.size() << " of " << whole.size();
  EXPECT_EQ(presenter.PresentChange(raster, RasterRect{0, 0, 639, 479}, size), "");
}

TEST(TextPresenter, ResizeSendsTheWholeScreenAgain) {
  Raster raster;
  test::DrawGraphScreen(raster);
  TextPresenter presenter;
  presenter.PresentAll(raster, TerminalSize{80, 25});
  CellTerminal terminal(100, 30);
  terminal.Apply(presenter.PresentChange(raster, RasterRect{0, 0, 1, 1}, TerminalSize{100, 30}));
  TextPresenter reference;
  EXPECT_EQ(Shown(terminal.Grid()), Shown(reference.Compose(raster, TerminalSize{100, 30})));
}

}  // namespace
}  // namespace lcnet
