#include "platform/graphics/sixel_presenter.h"

#include <algorithm>
#include <charconv>

#include "platform/graphics/pc_colours.h"

namespace lcnet {
namespace {

constexpr int BandHeight = 6;

// Sixel display mode on: the image is drawn from the top-left corner of the window and the
// window does not scroll when it reaches the bottom. The cursor goes home too, for a terminal
// that draws sixels at the cursor regardless.
constexpr char ImageStart[] = "\x1b[?80h\x1b[H";
// Transparent background: pixels a sixel image does not paint keep what was shown, which
// lets a change paint only its own bands and columns.
constexpr char SixelStart[] = "\x1bP0;1;0q\"1;1";
constexpr char SixelEnd[] = "\x1b\\";

void AppendNumber(std::string& out, int n) {
  char digits[12];
  const auto result = std::to_chars(digits, digits + sizeof digits, n);
  out.append(digits, result.ptr);
}

// n equal sixels, as a repeat introducer when that is shorter.
void AppendRun(std::string& out, char sixel, int n) {
  if (n >= 4) {
    out += '!';
    AppendNumber(out, n);
    out += sixel;
  } else if (n > 0) {
    out.append(static_cast<std::size_t>(n), sixel);
  }
}

int Percent(std::uint8_t level) { return (level * 100 + 127) / 255; }

void AppendPalette(unsigned used, std::string& out) {
  for (int colour = 0; colour < 16; ++colour) {
    if ((used & (1u << colour)) == 0) continue;
    const RgbColour& rgb = PcPalette[static_cast<std::size_t>(colour)];
    out += '#';
    AppendNumber(out, colour);
    out += ";2;";
    AppendNumber(out, Percent(rgb.red));
    out += ';';
    AppendNumber(out, Percent(rgb.green));
    out += ';';
    AppendNumber(out, Percent(rgb.blue));
  }
}

}  // namespace

std::string SixelPresenter::ShowAll(const RasterView& view, const TerminalSize& size) {
  shown_.ShowAll(view, size, WindowPixels(size));
  spans_.assign(static_cast<std::size_t>((shown_.Height() + BandHeight - 1) / BandHeight),
                BandSpan{0, shown_.Width() - 1});
  // The rows below the picture black, as the graphics mode's screen was.
  std::string out = "\x1b[0;40m\x1b[H\x1b[2J\x1b[0m";
  AppendImage(0, spans_, true, out);
  return out;
}

std::string SixelPresenter::ShowChange(const RasterView& view, const RasterRect& changed,
                                       const TerminalSize& size) {
  if (!shown_.Shows(view, size)) return ShowAll(view, size);
  const std::vector<ShownPicture::RowChange>& rows = shown_.Update(view, changed);
  if (rows.empty()) return std::string();
  const int firstBand = rows.front().y / BandHeight;
  spans_.assign(static_cast<std::size_t>(rows.back().y / BandHeight - firstBand + 1), BandSpan{});
  for (const ShownPicture::RowChange& row : rows) {
    BandSpan& span = spans_[static_cast<std::size_t>(row.y / BandHeight - firstBand)];
    if (span.right < span.left) {
      span = BandSpan{row.left, row.right};
    } else {
      span.left = std::min(span.left, row.left);
      span.right = std::max(span.right, row.right);
    }
  }
  std::string out;
  AppendImage(firstBand, spans_, false, out);
  return out;
}

std::string SixelPresenter::Clear(const TerminalSize&) {
  shown_.Forget();
  // Erasing the screen removes the images on it; sixel display mode goes back to its default.
  return "\x1b[H\x1b[2J\x1b[?80l";
}

void SixelPresenter::AppendImage(int firstBand, const std::vector<BandSpan>& spans, bool sized,
                                 std::string& out) {
  const int height = shown_.Height();
  unsigned used = 0;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const int top = (firstBand + static_cast<int>(i)) * BandHeight;
    const int bottom = std::min(top + BandHeight, height);
    for (int y = top; y < bottom && spans[i].left <= spans[i].right; ++y) {
      const std::uint8_t* row = shown_.Row(y);
      for (int x = spans[i].left; x <= spans[i].right; ++x) used |= 1u << (row[x] & 15u);
    }
  }
  out += ImageStart;
  out += SixelStart;
  if (sized) {
    out += ';';
    AppendNumber(out, shown_.Width());
    out += ';';
    AppendNumber(out, height);
  }
  AppendPalette(used, out);
  out.append(static_cast<std::size_t>(firstBand), '-');
  masks_.assign(16 * static_cast<std::size_t>(shown_.Width()), 0);
  for (std::size_t i = 0; i < spans.size(); ++i) {
    if (i > 0) out += '-';
    AppendBand(firstBand + static_cast<int>(i), spans[i], out);
  }
  out += SixelEnd;
}

void SixelPresenter::AppendBand(int band, const BandSpan& span, std::string& out) {
  if (span.right < span.left) return;
  const int top = band * BandHeight;
  const int rows = std::min(BandHeight, shown_.Height() - top);
  const int width = span.right - span.left + 1;
  const std::size_t stride = static_cast<std::size_t>(width);
  int counts[16] = {};
  for (int k = 0; k < rows; ++k) {
    const std::uint8_t* row = shown_.Row(top + k) + span.left;
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << k);
    for (std::size_t x = 0; x < stride; ++x) {
      const unsigned colour = row[x] & 15u;
      masks_[colour * stride + x] |= bit;
      ++counts[colour];
    }
  }
  int fill = 0;
  for (int colour = 1; colour < 16; ++colour) {
    if (counts[colour] > counts[fill]) fill = colour;
  }
  // The band's most frequent colour first, over all of it; the others paint over it.
  out += '#';
  AppendNumber(out, fill);
  AppendRun(out, '?', span.left);
  AppendRun(out, static_cast<char>('?' + (1 << rows) - 1), width);
  std::fill_n(masks_.begin() + static_cast<std::ptrdiff_t>(fill * stride), stride, 0);
  for (int colour = 0; colour < 16; ++colour) {
    if (colour == fill || counts[colour] == 0) continue;
    out += "$#";
    AppendNumber(out, colour);
    std::uint8_t* bits = masks_.data() + static_cast<std::size_t>(colour) * stride;
    char run = '?';
    int length = span.left;
    for (std::size_t x = 0; x < stride; ++x) {
      const char sixel = static_cast<char>('?' + bits[x]);
      bits[x] = 0;
      if (sixel == run) {
        ++length;
      } else {
        AppendRun(out, run, length);
        run = sixel;
        length = 1;
      }
    }
    if (run != '?') AppendRun(out, run, length);
  }
}

}  // namespace lcnet
