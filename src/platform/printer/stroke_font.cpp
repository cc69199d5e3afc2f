/*
 * Reads a font of pen strokes from text and draws strings with it on a raster, scaled and, if
 * asked, running upwards. LoadStrokeFont hands the first file it can read to ParseStrokeFont,
 * which accepts it whole or not at all; measuring and drawing then work from the parsed glyphs and
 * metrics. Both use the same unit, size / 40, so the box that is measured is the box the text is
 * placed in.
 */
#include "platform/printer/stroke_font.h"

#include <unistd.h>

#include <charconv>
#include <climits>
#include <cmath>

#include "platform/file_layer.h"

namespace lcnet {

namespace {

constexpr int CoordinateLimit = 127;

// The whole token must be a number in int range: "12x", "+5" and an empty token all fail.
bool ReadInt(std::string_view token, int& value) {
  const char* end = token.data() + token.size();
  const auto [stop, error] = std::from_chars(token.data(), end, value);
  return error == std::errc() && stop == end;
}

bool ReadPoint(std::string_view token, std::pair<int, int>& point) {
  const std::size_t comma = token.find(',');
  if (comma == std::string_view::npos) return false;
  return ReadInt(token.substr(0, comma), point.first) && ReadInt(token.substr(comma + 1), point.second) &&
         std::abs(point.first) <= CoordinateLimit && std::abs(point.second) <= CoordinateLimit;
}

// The tokens are views into the caller's text and must not outlive it. Only blanks separate them;
// a tab stays inside its token.
std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && line[at] == ' ') ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ') ++at;
    if (at > start) tokens.push_back(line.substr(start, at - start));
  }
  return tokens;
}

// A line holds a code, the left and right edges, then points, with ";" lifting the pen: "45 -9 9
// -5,0 5,0" is code 45, 18 units wide, with one stroke. The font is changed only when the whole
// line is good.
bool ReadGlyph(const std::vector<std::string_view>& tokens, StrokeFont& font) {
  int code = 0;
  StrokeGlyph glyph;
  // The code's range is tested before it is used as an index at the end of the condition, and a
  // code given twice is refused there.
  if (tokens.size() < 3 || !ReadInt(tokens[0], code) || code < 0 || code > 255 ||
      !ReadInt(tokens[1], glyph.left) || !ReadInt(tokens[2], glyph.right) ||
      glyph.right < glyph.left || std::abs(glyph.left) > CoordinateLimit ||
      std::abs(glyph.right) > CoordinateLimit || font.glyphs[code].present) {
    return false;
  }
  glyph.strokes.emplace_back();
  for (std::size_t i = 3; i < tokens.size(); ++i) {
    if (tokens[i] == ";") {
      if (glyph.strokes.back().empty()) return false;
      glyph.strokes.emplace_back();
      continue;
    }
    std::pair<int, int> point;
    if (!ReadPoint(tokens[i], point)) return false;
    glyph.strokes.back().push_back(point);
  }
  // No empty stroke may be kept, because drawing reads the first point of each. A glyph with no
  // points at all is allowed: "32 -8 8" draws nothing and advances 16.
  if (glyph.strokes.back().empty()) {
    if (glyph.strokes.size() > 1) return false;  // a ";" with nothing after it
    glyph.strokes.clear();
  }
  glyph.present = true;
  font.glyphs[code] = std::move(glyph);
  return true;
}

// A character missing from the font takes the width of a space, which ParseStrokeFont makes sure
// is there.
int Advance(const StrokeFont& font, unsigned char ch) {
  const StrokeGlyph& glyph = font.glyphs[ch].present ? font.glyphs[ch] : font.glyphs[' '];
  return glyph.right - glyph.left;
}

double TotalAdvance(const StrokeFont& font, std::string_view text) {
  double total = 0;
  for (char ch : text) total += Advance(font, static_cast<unsigned char>(ch));
  return total;
}

std::string ProgramDirectory() {
  char path[PATH_MAX];
  // readlink adds no closing zero, so the string is built from the length it returns.
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  const std::string program(path, static_cast<std::size_t>(length));
  const std::size_t slash = program.rfind('/');
  return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

}  // namespace

std::optional<StrokeFont> ParseStrokeFont(std::string_view text) {
  StrokeFont font;
  enum { Magic, Metrics, Glyphs, Done } stage = Magic;
  int glyphCount = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    // A last line without a newline is still read; at then lies past the end and the loop stops.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() == '#') continue;
    const std::vector<std::string_view> tokens = Tokens(line);
    if (tokens.empty()) continue;
    switch (stage) {
      case Magic:
        if (tokens.size() != 2 || tokens[0] != "GLF" || tokens[1] != "1") return std::nullopt;
        stage = Metrics;
        break;
      // Rows grow downwards, so top lies above the baseline and bottom on or below it: "metrics
      // -12 9 16" gives a height of 28 units.
      case Metrics:
        if (tokens.size() != 4 || tokens[0] != "metrics" || !ReadInt(tokens[1], font.top) ||
            !ReadInt(tokens[2], font.baseline) || !ReadInt(tokens[3], font.bottom) ||
            font.top >= font.baseline || font.baseline > font.bottom ||
            std::abs(font.top) > CoordinateLimit || std::abs(font.bottom) > CoordinateLimit) {
          return std::nullopt;
        }
        stage = Glyphs;
        break;
      case Glyphs:
        // The end line repeats the number of glyphs, so a file with lines lost in the middle is
        // refused.
        if (tokens[0] == "end") {
          int count = 0;
          if (tokens.size() != 2 || !ReadInt(tokens[1], count) || count != glyphCount) return std::nullopt;
          stage = Done;
          break;
        }
        if (!ReadGlyph(tokens, font)) return std::nullopt;
        ++glyphCount;
        break;
      case Done:
        return std::nullopt;  // nothing may follow the end
    }
  }
  // A file cut off before its end line never reaches Done.
  if (stage != Done || !font.glyphs[' '].present) return std::nullopt;
  return font;
}

FontLoad LoadStrokeFont(const std::vector<std::string>& directories, StrokeFont& font) {
  for (const std::string& directory : directories) {
    // An empty name would otherwise turn into a path at the root directory.
    if (directory.empty()) continue;
    const WholeFile file = ReadWholeFile(directory + "/" + StrokeFontFileName);
    // A named pipe or a device is never opened (it would wait for a writer or act on the device).
    if (file.result == FileRead::NotPlain || file.result == FileRead::TooLarge) return FontLoad::Invalid;
    // An unreadable file sends the search on to the next directory, but a damaged one ends it
    // below. The caller's font is replaced only on Loaded.
    if (!file.Ok()) continue;
    std::optional<StrokeFont> parsed = ParseStrokeFont(file.bytes);
    if (!parsed) return FontLoad::Invalid;
    font = std::move(*parsed);
    return FontLoad::Loaded;
  }
  return FontLoad::NotFound;
}

std::vector<std::string> StrokeFontFallbackDirectories() {
  // An installed program finds the font under its own prefix even when it was installed
  // elsewhere than the build configured (make install PREFIX=..., or staged by DESTDIR).
  const std::string program = ProgramDirectory();
  return {program, program.empty() ? std::string() : program + "/../share/lcnet", LCNET_SHARE_DIR};
}

// With a height of 28 units and size 14, a line is 28 * 14 / 40 = 9.8 dots high. The aspect
// stretches what lies across the page: the length of level text, the height of upward text.
std::pair<double, double> StrokeTextExtent(const StrokeFont& font, const StrokeTextStyle& style,
                                           std::string_view text) {
  const double unit = style.size / 40.0;
  const double along = TotalAdvance(font, text) * unit;
  const double across = (font.bottom - font.top) * unit;
  if (style.direction == VertDir) return {along, across * style.aspect};
  return {along * style.aspect, across};
}

void DrawStrokeText(Raster& raster, const StrokeFont& font, const StrokeTextStyle& style, int x,
                    int y, std::string_view text) {
  const double unit = style.size / 40.0;
  const bool vertical = style.direction == VertDir;
  const auto [along, across] = StrokeTextExtent(font, style, text);
  const double boxWidth = vertical ? across : along;
  const double boxHeight = vertical ? along : across;
  // The given point is the box's top left corner unless the justification moves the box left or up
  // from it.
  double left = x, top = y;
  if (style.horiz == CenterText) left -= boxWidth / 2;
  if (style.horiz == RightText) left -= boxWidth;
  if (style.vert == CenterText) top -= boxHeight / 2;
  if (style.vert == BottomText) top -= boxHeight;
  // A point of the font, `pen` units along the text: across the page it is stretched by the
  // aspect; an upward text turns the glyph a quarter counter-clockwise.
  auto place = [&](double pen, int gx, int gy) {
    const double a = (pen + gx) * unit, b = (gy - font.top) * unit;
    // Upward text starts at the bottom of the box, so the row falls as the pen moves along.
    if (vertical) {
      return std::pair<int, int>{static_cast<int>(std::lround(left + b * style.aspect)),
                                 static_cast<int>(std::lround(top + boxHeight - a))};
    }
    return std::pair<int, int>{static_cast<int>(std::lround(left + a * style.aspect)),
                               static_cast<int>(std::lround(top + b))};
  };
  raster.BeginFigure();
  double pen = 0;
  for (char ch : text) {
    const StrokeGlyph& glyph = font.glyphs[static_cast<unsigned char>(ch)];
    if (glyph.present) {
      for (const auto& stroke : glyph.strokes) {
        // Subtracting glyph.left puts the glyph's left edge at the pen, whatever its own
        // coordinates start from.
        const auto [firstX, firstY] = place(pen - glyph.left, stroke[0].first, stroke[0].second);
        // A stroke of one point has nothing for the loop below to draw, so its dot is made as a
        // line of no length.
        if (stroke.size() == 1) raster.Line(firstX, firstY, firstX, firstY);
        raster.MoveTo(firstX, firstY);
        for (std::size_t i = 1; i < stroke.size(); ++i) {
          const auto [px, py] = place(pen - glyph.left, stroke[i].first, stroke[i].second);
          raster.LineTo(px, py);
        }
      }
    }
    // Done for missing glyphs too, which leaves a gap and keeps the text as long as it was
    // measured.
    pen += Advance(font, static_cast<unsigned char>(ch));
  }
  raster.EndFigure();
}

}  // namespace lcnet
