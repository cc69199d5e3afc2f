#include "platform/graphics/text_presenter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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
