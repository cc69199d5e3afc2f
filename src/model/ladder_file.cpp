#include "model/ladder_file.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "model/eng_number.h"

namespace lcnet {

namespace {

constexpr int CtrlZ = 0x1A;
constexpr std::size_t IntegerTokenLength = 32;
constexpr std::size_t RealTokenLength = 64;
constexpr std::size_t HeadLength = 12;

bool IsSeparator(int c) { return c <= ' '; }

// Reads the file as a stream of tokens and heads. The first error is kept; from then on every
// read yields 0 or an empty text. A Ctrl+Z ends the text like the end of the bytes.
class LadderReader {
 public:
  explicit LadderReader(std::string_view bytes) : bytes_(bytes) {}

  LadderLoadError Error() const { return error_; }

  long ReadInteger() {
    const std::string token = ReadToken(IntegerTokenLength);
    if (token.empty()) return 0;
    std::size_t i = token[0] == '+' || token[0] == '-' ? 1 : 0;
    if (i == token.size()) return Fail();
    long value = 0;
    for (; i < token.size(); ++i) {
      if (token[i] < '0' || token[i] > '9') return Fail();
      // Any count beyond the ladder's size is cut to it later; saturate instead of wrapping.
      value = value > (LONG_MAX - 9) / 10 ? LONG_MAX : value * 10 + (token[i] - '0');
    }
    return token[0] == '-' ? -value : value;
  }

  long double ReadReal() {
    const std::string token = ReadToken(RealTokenLength);
    long double value = 0;
    if (token.empty()) return 0;
    if (!TryParseDecimal(token, value)) return Fail();
    return value;
  }

  // From the current position up to the line end, which stays unread; blanks are kept.
  std::string ReadHead() {
    std::string head;
    if (error_ != LadderLoadError::None) return head;
    while (head.size() < HeadLength) {
      const int c = Peek();
      if (c == EOF) {
        Cut();  // a head the end of the text cuts off may have been any other head
        head.clear();
      }
      if (c == EOF || c == '\r' || c == '\n') break;
      head += static_cast<char>(Take());
    }
    return head;
  }

  // Up to and with the line end: CR LF, LF, or a CR alone (as old Macintosh editors end lines).
  // A line that the end of the text leaves without its line end is the line of a cut file.
  void SkipLine() {
    if (error_ != LadderLoadError::None) return;
    for (int c = Peek(); c != EOF; c = Peek()) {
      Take();
      if (c == '\n') return;
      if (c == '\r') {
        if (Peek() == '\n') Take();
        return;
      }
    }
    Cut();
  }

  // True when nothing but blanks and line ends is left before the end of the text.
  bool AtEndOfText() {
    if (error_ != LadderLoadError::None) return true;
    while (Peek() != EOF && IsSeparator(Peek())) Take();
    return Peek() == EOF;
  }

  // Keeps a bad number unless an error is kept already; yields the 0 of a failed read.
  int Fail() { return Keep(LadderLoadError::BadNumber); }
  // The text ends before what it has begun: a value, a line, or the branches of its count.
  int Cut() { return Keep(LadderLoadError::Inconsistent); }
  void Replace(LadderLoadError error) { error_ = error; }
  int Keep(LadderLoadError error) {
    if (error_ == LadderLoadError::None) error_ = error;
    return 0;
  }

 private:
  int Peek() {
    if (at_ >= bytes_.size() || bytes_[at_] == CtrlZ) return EOF;
    return static_cast<unsigned char>(bytes_[at_]);
  }

  int Take() {
    const int c = Peek();
    if (c != EOF) ++at_;
    return c;
  }

  // A token runs from the first character above the blank to the next one at or below it.
  // A sign inside a token, other than the one after an exponent letter, starts the next
  // token: the writer puts a negative value's "-" directly after the number before it.
  std::string ReadToken(std::size_t keep) {
    std::string token;
    if (error_ != LadderLoadError::None) return token;
    while (Peek() != EOF && IsSeparator(Peek())) Take();
    std::size_t length = 0;
    char previous = 0;
    for (int c = Peek(); c != EOF && !IsSeparator(c); c = Peek()) {
      if ((c == '-' || c == '+') && length > 0 && previous != 'E' && previous != 'e') break;
      Take();
      if (length++ < keep) token += static_cast<char>(c);
      previous = static_cast<char>(c);
    }
    // A missing number, or one the end of the text cuts off, may have been any other number;
    // one longer than any the writer makes is not a number of this file (a million digits
    // would be read as their first 64).
    if (Peek() == EOF) Cut();
    if (length > keep) Fail();
    if (error_ != LadderLoadError::None) token.clear();
    return token;
  }

  std::string_view bytes_;
  std::size_t at_ = 0;
  LadderLoadError error_ = LadderLoadError::None;
};

void ReadValue(LadderReader& reader, ComponentValue& slot) {
  // A zero read becomes ZeroSubstitute as an entered zero does, so no analysis divides by it.
  slot.value = reader.ReadReal();
  if (slot.value == 0) slot.value = ZeroSubstitute;
  slot.text = FormatEngValue(slot.value).substr(0, EngTextLength);
}

void ReadLadder(LadderReader& reader, Ladder& ladder) {
  long n = reader.ReadInteger();
  if (n < 0) {
    reader.Fail();
    n = 0;
  }
  // The branches the ladder holds are read, so that the editor shows them after the notice.
  const bool tooMany = n > MaxBranches;
  if (tooMany) n = MaxBranches;
  ReadValue(reader, ladder.rin);
  ReadValue(reader, ladder.rout);
  ReadValue(reader, ladder.qFreq);
  reader.SkipLine();
  ladder.count = static_cast<std::uint8_t>(n);
  for (int i = 1; i <= n; ++i) {
    Branch& line = ladder.Line(i);
    // A hand-written head may be in any case ("series b"), as a prefix letter may.
    std::string head = reader.ReadHead();
    // The writer never writes a head without a word: a blank line there (blanks, tabs, 0 bytes)
    // is no branch of the count.
    if (std::all_of(head.begin(), head.end(), [](char c) { return IsSeparator(static_cast<unsigned char>(c)); }))
      reader.Cut();
    for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    line.arm = head.find("SERIES") != std::string::npos ? ArmType::Series : ArmType::Shunt;
    line.structure = head.empty() ? 0 : static_cast<StructureCode>(head.back());
    if (!IsStructureLetter(line.structure)) {
      // Such a line holds no values, but it still takes its two lines of the file, as the
      // writer stores it: going on right after the head would read every later head as empty
      // (or the rest of a long head as the next line), and a save would lose those lines.
      reader.SkipLine();
      reader.SkipLine();
      continue;
    }
    for (int slot = 0; slot < ValueCount(line.structure); ++slot) ReadValue(reader, line.values[slot]);
    reader.SkipLine();
  }
  if (tooMany) {
    // The limit tells more than the cut that a count beyond it is bound to meet.
    if (reader.Error() == LadderLoadError::Inconsistent) reader.Replace(LadderLoadError::TooManyBranches);
    reader.Keep(LadderLoadError::TooManyBranches);
  } else if (!reader.AtEndOfText()) {
    reader.Cut();  // branches beyond the count: the count or the file is not the one written
  }
}

}  // namespace

std::string LadderLoadResult::Message() const {
  if (error == LadderLoadError::TooManyBranches)
    return fileName + " File corrupted: more than " + std::to_string(MaxBranches) + " branches";
  return fileName + " File corrupted";
}

LadderLoadResult ParseLadderFile(std::string_view bytes, Ladder& ladder) {
  LadderLoadResult result;
  result.fileName = ladder.fileName;
  LadderReader reader(bytes);
  ReadLadder(reader, ladder);
  result.error = reader.Error();
  return result;
}

void EmptyLadderRead(Ladder& ladder) {
  ladder.rin = ladder.rout = ladder.qFreq = {ZeroSubstitute, "0"};
  ladder.count = 0;
}

std::string TwentyThreeColumnText(long double value) {
  if (value == 0) return " 0.00000000000000E+0000";
  char mantissa[64];
  std::snprintf(mantissa, sizeof mantissa, "%.14Le", std::fabs(value));
  const char* e = std::strchr(mantissa, 'e');
  if (!std::isfinite(value) || e == nullptr) return mantissa;
  const int exponent = std::atoi(e + 1);
  char text[64];
  std::snprintf(text, sizeof text, "%c%.*sE%c%04d", value < 0 ? '-' : ' ', static_cast<int>(e - mantissa),
                mantissa, exponent < 0 ? '-' : '+', std::abs(exponent));
  return text;
}

std::string LadderFileText(const Ladder& ladder) {
  // Besides the entry line, a file cut short leaves lines without structure: they hold
  // nothing, and a structure byte of 0 is no text.
  const int count = std::min<int>(ladder.count, MaxBranches);
  int n = 0;
  for (int i = 1; i <= count; ++i) n += ladder.Line(i).structure != 0;
  std::string text = std::to_string(n) + TwentyThreeColumnText(ladder.rin.value) +
                     TwentyThreeColumnText(ladder.rout.value) +
                     TwentyThreeColumnText(ladder.qFreq.value) + "\r\n";
  for (int i = 1; i <= count; ++i) {
    const Branch& line = ladder.Line(i);
    if (line.structure == 0) continue;
    text += IsSeries(line) ? "SERIES " : "SHUNT ";
    text += static_cast<char>(line.structure);
    text += "\r\n";
    for (int slot = 0; slot < ValueCount(line.structure); ++slot)
      text += TwentyThreeColumnText(line.values[slot].value);
    text += "\r\n";
  }
  return text;
}

}  // namespace lcnet
