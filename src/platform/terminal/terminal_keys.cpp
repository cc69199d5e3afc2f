#include "platform/terminal/terminal_keys.h"

#include <optional>
#include <utility>

#include "platform/terminal/cp437.h"

namespace lcnet {

namespace {

constexpr char EscByte = '\x1b';

enum class NamedKey { Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del, Pad5, F1 };

// The modifier bits of an xterm sequence parameter (the parameter is 1 + these bits).
constexpr int ShiftBit = 1, AltBit = 2, CtrlBit = 4, MetaBit = 8;

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

Modifiers ModifiersOf(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return {(bits & ShiftBit) != 0, (bits & CtrlBit) != 0, (bits & (AltBit | MetaBit)) != 0};
}

struct KeyCodes {
  KeyPress plain, shift, ctrl, ctrlShift;
};

// What the PC reports for a key of the cursor block: the grey keys keep their code under
// Shift; the combinations that only an enhanced keyboard reports reach the hooked reader alone;
// Shift+Up/Down and Shift+keypad 5 are the keypad digits there, as Num Lock inverted by Shift.
std::optional<KeyCodes> CursorBlockCodes(NamedKey key) {
  using P = KeyPress;
  constexpr P none{0, 0};
  switch (key) {
    case NamedKey::Up:
      return KeyCodes{P::Plain(Key::Up), {Key::Up, '8'}, P::HookOnly(Key::CtrlUp),
                      P::HookOnly(Key::CtrlShiftUp)};
    case NamedKey::Down:
      return KeyCodes{P::Plain(Key::Down), {Key::Down, '2'}, P::HookOnly(Key::CtrlDown),
                      P::HookOnly(Key::CtrlShiftDown)};
    case NamedKey::Pad5:
      return KeyCodes{P::HookOnly(Key::Pad5), P::Plain('5'), P::HookOnly(Key::CtrlPad5),
                      P::HookOnly(Key::CtrlShiftPad5)};
    case NamedKey::Left:
      return KeyCodes{P::Plain(Key::Left), P::Plain(Key::Left), P::Plain(Key::CtrlLeft),
                      P::Plain(Key::CtrlLeft)};
    case NamedKey::Right:
      return KeyCodes{P::Plain(Key::Right), P::Plain(Key::Right), P::Plain(Key::CtrlRight),
                      P::Plain(Key::CtrlRight)};
    case NamedKey::Home:
      return KeyCodes{P::Plain(Key::Home), P::Plain(Key::Home), P::Plain(Key::CtrlHome),
                      P::Plain(Key::CtrlHome)};
    case NamedKey::End:
      return KeyCodes{P::Plain(Key::End), P::Plain(Key::End), P::Plain(Key::CtrlEnd),
                      P::Plain(Key::CtrlEnd)};
    case NamedKey::PgUp:
      return KeyCodes{P::Plain(Key::PgUp), P::Plain(Key::PgUp), P::Plain(Key::CtrlPgUp),
                      P::Plain(Key::CtrlPgUp)};
    case NamedKey::PgDn:
      return KeyCodes{P::Plain(Key::PgDn), P::Plain(Key::PgDn), P::Plain(Key::CtrlPgDn),
                      P::Plain(Key::CtrlPgDn)};
    case NamedKey::Ins:
      return KeyCodes{P::Plain(Key::Ins), P::Plain(Key::Ins), P::HookOnly(Key::CtrlIns), none};
    case NamedKey::Del:
      return KeyCodes{P::Plain(Key::Del), P::Plain(Key::Del), P::HookOnly(Key::CtrlDel), none};
    case NamedKey::F1:
      break;
  }
  return std::nullopt;
}

// F1..F10 alone and with Shift, Ctrl or Alt: 128 + the PC scan codes 3Bh.., 54h.., 5Eh.., 68h...
std::optional<KeyPress> FunctionKeyPress(int number, Modifiers mods) {
  if (number < 1 || number > 10) return std::nullopt;
  int first = Key::F1;
  if (mods.alt) {
    first = 128 + 0x68;
  } else if (mods.ctrl) {
    first = 128 + 0x5E;
  } else if (mods.shift) {
    first = 128 + 0x54;
  }
  return KeyPress::Plain(static_cast<KeyCode>(first + number - 1));
}

std::optional<KeyPress> PressOf(NamedKey key, int functionNumber, Modifiers mods) {
  if (key == NamedKey::F1) return FunctionKeyPress(functionNumber, mods);
  if (mods.alt) return std::nullopt;  // the PC reports no Alt combination of these keys
  const auto codes = CursorBlockCodes(key);
  if (!codes) return std::nullopt;
  const KeyPress press = mods.ctrl ? (mods.shift ? codes->ctrlShift : codes->ctrl)
                                   : (mods.shift ? codes->shift : codes->plain);
  if (press.code == 0 && press.hooked == 0) return std::nullopt;
  return press;
}

KeyDecodeStep Pressed(KeyPress press, std::size_t length) {
  return {KeyDecodeStep::Kind::Press, length, press};
}
KeyDecodeStep Ignored(std::size_t length) { return {KeyDecodeStep::Kind::Ignored, length, {}}; }
KeyDecodeStep Incomplete() { return {KeyDecodeStep::Kind::Incomplete, 0, {}}; }
KeyDecodeStep Reply(std::size_t length) { return {KeyDecodeStep::Kind::Reply, length, {}}; }

KeyDecodeStep FromOptional(std::optional<KeyPress> press, std::size_t length) {
  return press ? Pressed(*press, length) : Ignored(length);
}

// The parameters of a sequence: the first number (the key of a "~" sequence) and the
// modifier parameter that follows a ";".
struct Parameters {
  int first = 1;
  int modifier = 1;
  bool privateMarker = false;  // "<", "=", ">" or "?": reports and mouse events, not keys
};

Parameters ParametersOf(std::string_view text) {
  Parameters result;
  int field = 0;
  int value = -1;
  auto store = [&] {
    if (value < 0) return;
    if (field == 0) result.first = value;
    if (field == 1) result.modifier = value;
  };
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
      if (value > 9999) value = 9999;
    } else if (c == ';') {
      store();
      ++field;
      value = -1;
    } else if (c == ':') {
      // a sub-parameter: the rest of this field is not needed
    } else {
      result.privateMarker = true;
    }
  }
  store();
  return result;
}

std::optional<KeyPress> TildeKey(int number, Modifiers mods) {
  switch (number) {
    case 1: case 7: return PressOf(NamedKey::Home, 0, mods);
    case 2: return PressOf(NamedKey::Ins, 0, mods);
    case 3: return PressOf(NamedKey::Del, 0, mods);
    case 4: case 8: return PressOf(NamedKey::End, 0, mods);
    case 5: return PressOf(NamedKey::PgUp, 0, mods);
    case 6: return PressOf(NamedKey::PgDn, 0, mods);
    default: break;
  }
  if (number >= 11 && number <= 15) return FunctionKeyPress(number - 10, mods);
  if (number >= 17 && number <= 21) return FunctionKeyPress(number - 11, mods);
  return std::nullopt;
}

// The keys named by the final letter of a CSI or SS3 sequence, shared by both forms.
std::optional<NamedKey> LetterKey(char final) {
  switch (final) {
    case 'A': return NamedKey::Up;
    case 'B': return NamedKey::Down;
    case 'C': return NamedKey::Right;
    case 'D': return NamedKey::Left;
    case 'H': return NamedKey::Home;
    case 'F': return NamedKey::End;
    case 'E': return NamedKey::Pad5;
    default: return std::nullopt;
  }
}

std::optional<KeyPress> CsiKey(const Parameters& params, char final) {
  const Modifiers mods = ModifiersOf(params.modifier);
  if (auto key = LetterKey(final)) return PressOf(*key, 0, mods);
  switch (final) {
    case 'G': return PressOf(NamedKey::Pad5, 0, mods);  // the Linux console's keypad 5
    case 'P': case 'Q': case 'R': case 'S': return FunctionKeyPress(final - 'P' + 1, mods);
    case '~': return TildeKey(params.first, mods);
    // rxvt marks modifiers by the final byte instead of a parameter
    case '^': return TildeKey(params.first, {false, true, false});
    case '$': return TildeKey(params.first, {true, false, false});
    case '@': return TildeKey(params.first, {true, true, false});
    case 'a': return PressOf(NamedKey::Up, 0, {true, false, false});
    case 'b': return PressOf(NamedKey::Down, 0, {true, false, false});
    case 'c': return PressOf(NamedKey::Right, 0, {true, false, false});
    case 'd': return PressOf(NamedKey::Left, 0, {true, false, false});
    default: return std::nullopt;
  }
}

std::optional<KeyPress> Ss3Key(const Parameters& params, char final) {
  const Modifiers mods = ModifiersOf(params.modifier > 1 ? params.modifier : params.first);
  if (auto key = LetterKey(final)) return PressOf(*key, 0, mods);
  if (final >= 'P' && final <= 'S') return FunctionKeyPress(final - 'P' + 1, mods);
  if (final >= 'p' && final <= 'y') return KeyPress::Plain(static_cast<KeyCode>('0' + final - 'p'));
  switch (final) {
    case 'M': return KeyPress::Plain(Key::Enter);
    case 'j': return KeyPress::Plain('*');
    case 'k': return KeyPress::Plain('+');
    case 'l': return KeyPress::Plain(',');
    case 'm': return KeyPress::Plain('-');
    case 'n': return KeyPress::Plain('.');
    case 'o': return KeyPress::Plain('/');
    case 'X': return KeyPress::Plain('=');
    // rxvt's Ctrl with the arrows
    case 'a': return PressOf(NamedKey::Up, 0, {false, true, false});
    case 'b': return PressOf(NamedKey::Down, 0, {false, true, false});
    case 'c': return PressOf(NamedKey::Right, 0, {false, true, false});
    case 'd': return PressOf(NamedKey::Left, 0, {false, true, false});
    default: return std::nullopt;
  }
}

constexpr std::size_t LongestSequence = 32;
// The longest string reply waited for (a kitty-protocol answer is a few dozen bytes).
constexpr std::size_t LongestStringReply = 4096;

// bytes[0] is Esc and bytes[1] is '[' or 'O'.
KeyDecodeStep DecodeSequence(std::string_view bytes, bool final) {
  const bool csi = bytes[1] == '[';
  std::size_t i = 2;
  if (csi && i < bytes.size() && bytes[i] == '[') {  // the Linux console's F1..F5
    if (i + 1 >= bytes.size()) return final ? Ignored(bytes.size()) : Incomplete();
    const char letter = bytes[i + 1];
    if (letter >= 'A' && letter <= 'E') return FromOptional(FunctionKeyPress(letter - 'A' + 1, {}), 4);
    return Ignored(i + 1);
  }
  const std::size_t parametersStart = i;
  while (i < bytes.size()) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x20 && c <= 0x3F) {
      if (++i > LongestSequence) return Ignored(i);
      continue;
    }
    if (c >= 0x40 && c <= 0x7E) {
      const Parameters params = ParametersOf(bytes.substr(parametersStart, i - parametersStart));
      const char letter = static_cast<char>(c);
      // Reports carry a private marker ("?62;4c", the device attributes); "t" ends the
      // window-size reports. Mouse events come with a marker too and are no keys either.
      if (params.privateMarker || (csi && letter == 't')) return Reply(i + 1);
      return FromOptional(csi ? CsiKey(params, letter) : Ss3Key(params, letter), i + 1);
    }
    return Ignored(i);  // a byte that cannot be part of a sequence: drop what came before it
  }
  if (!final) return Incomplete();
  // Cut short: a report begun is dropped; anything else was Esc followed by ordinary keys.
  if (csi && bytes.size() > 2 && bytes[2] == '?') return Ignored(bytes.size());
  return Pressed(KeyPress::Plain(Key::Esc), 1);
}

// bytes[0] is Esc and bytes[1] opens a string: '_' (application program command, the kitty
// graphics answers), 'P' (device control string) or ']' (operating system command, which may
// also end with BEL). A string that breaks off is no reply: then it was Esc and ordinary keys
// (Alt+Shift+P sends Esc P).
KeyDecodeStep DecodeStringReply(std::string_view bytes, bool final) {
  const bool bellEnds = bytes[1] == ']';
  for (std::size_t i = 2; i < bytes.size() && i < LongestStringReply; ++i) {
    if (bellEnds && bytes[i] == '\a') return Reply(i + 1);
    if (bytes[i] != EscByte) continue;
    if (i + 1 >= bytes.size()) break;
    if (bytes[i + 1] == '\\') return Reply(i + 2);
    return Pressed(KeyPress::Plain(Key::Esc), 1);
  }
  if (!final && bytes.size() < LongestStringReply) return Incomplete();
  return Pressed(KeyPress::Plain(Key::Esc), 1);
}

KeyDecodeStep DecodeUtf8(std::string_view bytes, bool final) {
  const unsigned char lead = static_cast<unsigned char>(bytes[0]);
  std::size_t length = 0;
  char32_t ch = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    ch = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    ch = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    ch = lead & 0x07;
  } else {
    return Ignored(1);
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return final ? Ignored(bytes.size()) : Incomplete();
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if ((c & 0xC0) != 0x80) return Ignored(i);
    ch = (ch << 6) | (c & 0x3F);
  }
  const std::uint8_t screenByte = Cp437FromUnicode(ch);
  return screenByte ? Pressed(KeyPress::Plain(screenByte), length) : Ignored(length);
}

}  // namespace

KeyDecodeStep DecodeKeyBytes(std::string_view bytes, bool final) {
  const unsigned char first = static_cast<unsigned char>(bytes[0]);
  if (first == EscByte) {
    if (bytes.size() == 1) return final ? Pressed(KeyPress::Plain(Key::Esc), 1) : Incomplete();
    if (bytes[1] == '[' || bytes[1] == 'O') return DecodeSequence(bytes, final);
    if (bytes[1] == '_' || bytes[1] == 'P' || bytes[1] == ']') return DecodeStringReply(bytes, final);
    // Esc followed by anything else is the Esc key; the next byte is a key of its own.
    return Pressed(KeyPress::Plain(Key::Esc), 1);
  }
  if (first == 0x7F || first == 0x08) return Pressed(KeyPress::Plain(Key::Backspace), 1);
  // The keypad's Enter arrives as a line feed in tmux and some terminals.
  if (first == 0x0A) return Pressed(KeyPress::Plain(Key::Enter), 1);
  if (first == 0) return Ignored(1);
  if (first < 0x80) return Pressed(KeyPress::Plain(first), 1);
  return DecodeUtf8(bytes, final);
}

void TerminalKeyDecoder::Feed(std::string_view bytes) {
  pending_.append(bytes);
  DecodePending(false);
}

void TerminalKeyDecoder::FlushPartial() { DecodePending(true); }

KeyPress TerminalKeyDecoder::TakePress() {
  const KeyPress press = presses_.front();
  presses_.pop_front();
  return press;
}

void TerminalKeyDecoder::KeepReplies(bool keep) {
  keepReplies_ = keep;
  if (!keep) replies_.clear();
}

std::string TerminalKeyDecoder::TakeReply() {
  std::string reply = std::move(replies_.front());
  replies_.pop_front();
  return reply;
}

void TerminalKeyDecoder::Clear() {
  pending_.clear();
  presses_.clear();
  replies_.clear();
}

void TerminalKeyDecoder::DecodePending(bool final) {
  std::size_t start = 0;
  while (start < pending_.size()) {
    const KeyDecodeStep step = DecodeKeyBytes(std::string_view(pending_).substr(start), final);
    if (step.kind == KeyDecodeStep::Kind::Incomplete) break;
    if (step.kind == KeyDecodeStep::Kind::Press) presses_.push_back(step.press);
    if (step.kind == KeyDecodeStep::Kind::Reply && keepReplies_) replies_.emplace_back(pending_, start, step.length);
    start += step.length;
  }
  pending_.erase(0, start);
}

}  // namespace lcnet
