// Makes DefFont.GLF, the stroked font of the printed graph page, from a Hershey font in the
// .jhf form of Debian's hershey-fonts-data (futural.jhf: the simplex roman letters, one glyph a
// line for the characters 32 to 126 in order). Run by the build:
//
//   make_deffont /usr/share/hershey-fonts/futural.jhf build/DefFont.GLF
//
// A .jhf glyph is a 5-digit number, a 3-digit count of coordinate pairs, then the pairs, each
// coordinate a character whose distance from 'R' is the value: first the left and right edge,
// then the points, " R" lifting the pen. Long glyphs may continue on the next line.
//
// DefFont.GLF is text (see src/platform/printer/stroke_font.h for the reader):
//   GLF 1
//   # comment lines
//   metrics TOP BASELINE BOTTOM        font units, y growing downwards
//   CODE LEFT RIGHT X,Y X,Y ; X,Y ...  one glyph a line, strokes separated by ";"
//   end COUNT                          the number of glyph lines, so a cut file is noticed
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool ReadGlyphs(std::istream& in, std::vector<std::string>& glyphs) {
  std::string line, glyph;
  std::size_t expected = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (glyph.empty()) {
      if (line.size() < 8) continue;
      expected = std::stoul(line.substr(5, 3));
      glyph = line.substr(8);
    } else {
      glyph += line;
    }
    if (glyph.size() >= 2 * expected) {
      glyph.resize(2 * expected);
      glyphs.push_back(glyph);
      glyph.clear();
    }
  }
  return glyph.empty() && !glyphs.empty();
}

std::string GlyphLine(int code, const std::string& pairs) {
  std::ostringstream out;
  out << code << ' ' << (pairs[0] - 'R') << ' ' << (pairs[1] - 'R');
  bool penDown = false;
  for (std::size_t i = 2; i + 1 < pairs.size(); i += 2) {
    if (pairs[i] == ' ' && pairs[i + 1] == 'R') {
      penDown = false;
      continue;
    }
    if (!penDown && i > 2) out << " ;";
    out << ' ' << (pairs[i] - 'R') << ',' << (pairs[i + 1] - 'R');
    penDown = true;
  }
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_deffont FONT.jhf DefFont.GLF\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::vector<std::string> glyphs;
  if (!in || !ReadGlyphs(in, glyphs) || glyphs.size() < 95) {
    std::cerr << "make_deffont: " << argv[1] << " is not a Hershey font of the characters 32 to 126\n";
    return 1;
  }
  const std::string temporary = std::string(argv[2]) + ".part";
  {
    std::ofstream out(temporary, std::ios::binary);
    out << "GLF 1\n"
        << "# The stroked font of lcnet's printed graphs, made from the Hershey simplex roman font.\n"
        << "# The Hershey Fonts were originally created by Dr. A. V. Hershey while working at the\n"
        << "# U. S. National Bureau of Standards.\n"
        << "# The format of the Font data in this distribution was originally created by\n"
        << "# James Hurt, Cognition, Inc., 900 Technology Park Drive, Billerica, MA 01821.\n"
        << "metrics -12 9 16\n";
    for (int i = 0; i < 95; ++i) out << GlyphLine(32 + i, glyphs[i]) << '\n';
    out << "end 95\n";
    if (!out.flush()) {
      std::cerr << "make_deffont: cannot write " << temporary << '\n';
      std::remove(temporary.c_str());
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), argv[2]) != 0) {
    std::cerr << "make_deffont: cannot write " << argv[2] << '\n';
    std::remove(temporary.c_str());
    return 1;
  }
  return 0;
}
