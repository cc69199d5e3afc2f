/*
 * Turns pictures of palette indices into sixel escape streams, remembering what was sent so that a
 * later call can send only the difference. PresentAll scales the whole raster into picture_, while
 * PresentChange scales the changed area into fresh_ and merges what differs into picture_. Both
 * describe the columns to paint as one span per band and hand them to AppendImage, which reads the
 * pixels back from picture_. As picture_ is updated before the string is returned, the strings
 * must reach the terminal complete and in order.
 */
#include "platform/sixel_presenter.h"

#include <algorithm>
#include <charconv>

#include "platform/pc_colours.h"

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

// Twelve characters hold the longest int, "-2147483648" with eleven, so the conversion cannot run
// out of room and its error is not checked.
void AppendNumber(std::string& out, int n) {
  char digits[12];
  const auto result = std::to_chars(digits, digits + sizeof digits, n);
  out.append(digits, result.ptr);
}

// n equal sixels, as a repeat introducer when that is shorter.
void AppendRun(std::string& out, char sixel, int n) {
  // From four on the introducer is shorter: "!4~" against "~~~~". At three both take three
  // characters. A count of zero or less writes nothing.
  if (n >= 4) {
    out += '!';
    AppendNumber(out, n);
    out += sixel;
  } else if (n > 0) {
    out.append(static_cast<std::size_t>(n), sixel);
  }
}

// Sixel colours are given in percent, so 0..255 becomes 0..100, rounded: 170 gives 17127 / 255 =
// 67.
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

std::string SixelPresenter::PresentAll(const RasterView& picture, const TerminalSize& size) {
  window_ = WindowPixels(size);
  scaling_ = RasterScaling(picture.width, picture.height, window_.width, window_.height);
  scaling_.Scale(picture, RasterRect{0, 0, window_.width - 1, window_.height - 1}, picture_);
  // Rounded up so that a partial last band counts: 251 rows give 256 / 6 = 42 bands, the last with
  // 5 rows.
  spans_.assign(static_cast<std::size_t>((window_.height + BandHeight - 1) / BandHeight),
                BandSpan{0, window_.width - 1});
  std::string out = "\x1b[H\x1b[2J";
  AppendImage(0, spans_, true, out);
  shown_ = true;
  shownSize_ = size;
  shownWidth_ = picture.width;
  shownHeight_ = picture.height;
  return out;
}

std::string SixelPresenter::PresentChange(const RasterView& picture, const RasterRect& changed,
                                          const TerminalSize& size) {
  // scaling_ and picture_ fit only the window and raster sizes of the last full picture; with any
  // other size, or after Clear, a comparison would be meaningless.
  if (!shown_ || !SameWindow(size, shownSize_) || picture.width != shownWidth_ ||
      picture.height != shownHeight_) {
    return PresentAll(picture, size);
  }
  const RasterRect target = scaling_.TargetOf(changed);
  if (target.Empty()) return std::string();
  scaling_.Scale(picture, target, fresh_);
  const int firstBand = target.top / BandHeight;
  // Spans are indexed from firstBand and start empty: target rows 10 to 20 touch bands 1 to 3, so
  // three spans.
  spans_.assign(static_cast<std::size_t>(target.bottom / BandHeight - firstBand + 1), BandSpan{});
  const int width = target.right - target.left + 1;
  bool any = false;
  for (int y = target.top; y <= target.bottom; ++y) {
    const std::uint8_t* fresh = fresh_.data() + static_cast<std::size_t>(y - target.top) * width;
    std::uint8_t* shown = picture_.data() + static_cast<std::size_t>(y) * window_.width + target.left;
    int first = 0;
    while (first < width && fresh[first] == shown[first]) ++first;
    if (first == width) continue;
    // This scan needs no lower bound, because the pixel at `first` is known to differ.
    int last = width - 1;
    while (fresh[last] == shown[last]) --last;
    // Must happen before AppendImage, which takes the pixels to paint from picture_.
    std::copy(fresh + first, fresh + last + 1, shown + first);
    BandSpan& span = spans_[static_cast<std::size_t>(y / BandHeight - firstBand)];
    // A band's span is the union over its rows: columns 40..45 in one row and 43..60 in another
    // give 40..60.
    if (span.right < span.left) {
      span = BandSpan{target.left + first, target.left + last};
    } else {
      span.left = std::min(span.left, target.left + first);
      span.right = std::max(span.right, target.left + last);
    }
    any = true;
  }
  // Past this point at least one span is not empty, so the trimming of empty bands at the end
  // stops before spans_ runs out.
  if (!any) return std::string();
  while (spans_.back().right < spans_.back().left) spans_.pop_back();
  std::string out;
  AppendImage(firstBand, spans_, false, out);
  return out;
}

std::string SixelPresenter::Clear(const TerminalSize&) {
  shown_ = false;
  // Erasing the screen removes the images on it; sixel display mode goes back to its default.
  return "\x1b[H\x1b[2J\x1b[?80l";
}

void SixelPresenter::AppendImage(int firstBand, const std::vector<BandSpan>& spans, bool sized,
                                 std::string& out) {
  // The palette precedes the pixel data, so the colours in the spans are gathered first, one bit
  // per colour.
  unsigned used = 0;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const int top = (firstBand + static_cast<int>(i)) * BandHeight;
    const int bottom = std::min(top + BandHeight, window_.height);
    for (int y = top; y < bottom && spans[i].left <= spans[i].right; ++y) {
      const std::uint8_t* row = picture_.data() + static_cast<std::size_t>(y) * window_.width;
      for (int x = spans[i].left; x <= spans[i].right; ++x) used |= 1u << (row[x] & 15u);
    }
  }
  out += ImageStart;
  out += SixelStart;
  // SixelStart ends inside the raster attributes, so the size must follow at once, before the
  // palette: "1;1;640;480.
  if (sized) {
    out += ';';
    AppendNumber(out, window_.width);
    out += ';';
    AppendNumber(out, window_.height);
  }
  AppendPalette(used, out);
  // Each '-' moves down one band, so these skip the bands above the change.
  out.append(static_cast<std::size_t>(firstBand), '-');
  masks_.assign(16 * static_cast<std::size_t>(window_.width), 0);
  for (std::size_t i = 0; i < spans.size(); ++i) {
    // Written for an empty span too, or the bands below it would land too high.
    if (i > 0) out += '-';
    AppendBand(firstBand + static_cast<int>(i), spans[i], out);
  }
  out += SixelEnd;
}

void SixelPresenter::AppendBand(int band, const BandSpan& span, std::string& out) {
  if (span.right < span.left) return;
  const int top = band * BandHeight;
  const int rows = std::min(BandHeight, window_.height - top);
  const int width = span.right - span.left + 1;
  const std::size_t stride = static_cast<std::size_t>(width);
  int counts[16] = {};
  for (int k = 0; k < rows; ++k) {
    const std::uint8_t* row =
        picture_.data() + static_cast<std::size_t>(top + k) * window_.width + span.left;
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << k);
    for (std::size_t x = 0; x < stride; ++x) {
      const unsigned colour = row[x] & 15u;
      // Rows of masks_ are as wide as this span, not the window. The layout changes from band to
      // band, so each call must leave the masks it used at zero.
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
  // '?' is a sixel with no bits set: it moves right without painting.
  AppendRun(out, '?', span.left);
  // All rows of the band set: six give '?' + 63 = '~', five give '?' + 31 = '^', which keeps the
  // paint inside the window.
  AppendRun(out, static_cast<char>('?' + (1 << rows) - 1), width);
  // The loop below passes over the fill colour, so its masks are zeroed here.
  std::fill_n(masks_.begin() + static_cast<std::ptrdiff_t>(fill * stride), stride, 0);
  for (int colour = 0; colour < 16; ++colour) {
    if (colour == fill || counts[colour] == 0) continue;
    out += "$#";
    AppendNumber(out, colour);
    std::uint8_t* bits = masks_.data() + static_cast<std::size_t>(colour) * stride;
    // The columns left of the span open the first run, so they join any blank columns at the start
    // of the span. '$' has returned to the left edge.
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
    // Blank columns at the end paint nothing and are dropped.
    if (run != '?') AppendRun(out, run, length);
  }
}

}  // namespace lcnet
