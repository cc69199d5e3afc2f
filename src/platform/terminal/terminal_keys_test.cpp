/*
 * Checks the key decoder from raw bytes to key presses and replies, without a terminal or a clock.
 * A table of sequences runs through one parameterized test, in which each entry must give exactly
 * one press. The separate tests cover what a single entry cannot: input that yields no key, keys
 * run together, sequences split between reads, Esc as a key of its own, and replies kept or
 * dropped. Where the escape delay matters, a call to FlushPartial stands for its passing.
 */
#include "platform/terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/test_case_names.h"

namespace lcnet {
namespace {

// Feeds everything as one read and then flushes, so the result is what the user gets once the
// escape delay has passed. Tests about the state before that moment drive a decoder of their own.
std::vector<KeyPress> Decode(std::string_view bytes) {
  TerminalKeyDecoder decoder;
  decoder.Feed(bytes);
  decoder.FlushPartial();
  std::vector<KeyPress> presses;
  while (decoder.HasPress()) presses.push_back(decoder.TakePress());
  return presses;
}

// One table entry. `bytes` is made from a literal, so its length ends at the first NUL; a sequence
// holding a NUL would need an explicit length.
struct SequenceCase {
  const char* name;
  std::string_view bytes;
  KeyPress expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label for a failed
// case instead of a dump of the object's bytes.
void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.name; }

constexpr KeyPress P(KeyCode k) { return KeyPress::Plain(k); }
constexpr KeyPress H(KeyCode k) { return KeyPress::HookOnly(k); }

class KeySequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(KeySequence, GivesOnePress) {
  const auto& c = GetParam();
  const auto presses = Decode(c.bytes);
  // The assertion ends the test on a wrong count, which keeps presses[0] from being read out of an
  // empty vector.
  ASSERT_EQ(presses.size(), 1u) << c.name;
  EXPECT_EQ(presses[0].code, c.expected.code) << c.name;
  // Comparing `hooked` as well as `code` tells a key reported to the hooked reader alone from a
  // plain one.
  EXPECT_EQ(presses[0].hooked, c.expected.hooked) << c.name;
}

// Bytes as xterm (normal and application cursor mode), tmux, screen, rxvt and the Linux
// console send them.
const SequenceCase Sequences[] = {
    {"xterm Up", "\x1b[A", P(Key::Up)},
    {"xterm app Up", "\x1bOA", P(Key::Up)},
    {"xterm Down", "\x1b[B", P(Key::Down)},
    {"xterm Right", "\x1b[C", P(Key::Right)},
    {"xterm Left", "\x1b[D", P(Key::Left)},
    {"xterm Home", "\x1b[H", P(Key::Home)},
    {"xterm app Home", "\x1bOH", P(Key::Home)},
    {"xterm End", "\x1b[F", P(Key::End)},
    {"xterm app End", "\x1bOF", P(Key::End)},
    {"tmux Home", "\x1b[1~", P(Key::Home)},
    {"tmux End", "\x1b[4~", P(Key::End)},
    {"rxvt Home", "\x1b[7~", P(Key::Home)},
    {"rxvt End", "\x1b[8~", P(Key::End)},
    {"Ins", "\x1b[2~", P(Key::Ins)},
    {"Del", "\x1b[3~", P(Key::Del)},
    {"PgUp", "\x1b[5~", P(Key::PgUp)},
    {"PgDn", "\x1b[6~", P(Key::PgDn)},
    {"xterm F1", "\x1bOP", P(Key::F1)},
    {"xterm F4", "\x1bOS", P(Key::F4)},
    {"rxvt F1", "\x1b[11~", P(Key::F1)},
    {"F5", "\x1b[15~", P(Key::F5)},
    {"F6", "\x1b[17~", P(Key::F6)},
    {"F9", "\x1b[20~", P(Key::F9)},
    {"F10", "\x1b[21~", P(Key::F10)},
    {"linux F1", "\x1b[[A", P(Key::F1)},
    {"linux F5", "\x1b[[E", P(Key::F5)},
    {"Shift+F1", "\x1b[1;2P", P(212)},
    {"Ctrl+F10", "\x1b[21;5~", P(231)},
    {"Alt+F2", "\x1b[1;3Q", P(233)},
    {"Ctrl+Left", "\x1b[1;5D", P(Key::CtrlLeft)},
    {"Ctrl+Right", "\x1b[1;5C", P(Key::CtrlRight)},
    {"Ctrl+Shift+Right", "\x1b[1;6C", P(Key::CtrlRight)},
    {"Ctrl+Home", "\x1b[1;5H", P(Key::CtrlHome)},
    {"tmux Ctrl+Home", "\x1b[1;5~", P(Key::CtrlHome)},
    {"Ctrl+End", "\x1b[1;5F", P(Key::CtrlEnd)},
    {"tmux Ctrl+End", "\x1b[4;5~", P(Key::CtrlEnd)},
    {"Ctrl+PgUp", "\x1b[5;5~", P(Key::CtrlPgUp)},
    {"Ctrl+PgDn", "\x1b[6;5~", P(Key::CtrlPgDn)},
    {"Shift+Home", "\x1b[1;2H", P(Key::Home)},
    {"Ctrl+Up", "\x1b[1;5A", H(Key::CtrlUp)},
    {"Ctrl+Down", "\x1b[1;5B", H(Key::CtrlDown)},
    {"old xterm Ctrl+Up", "\x1bO5A", H(Key::CtrlUp)},
    {"rxvt Ctrl+Up", "\x1bOa", H(Key::CtrlUp)},
    {"Ctrl+Shift+Up", "\x1b[1;6A", H(Key::CtrlShiftUp)},
    {"Ctrl+Shift+Down", "\x1b[1;6B", H(Key::CtrlShiftDown)},
    {"Shift+Up", "\x1b[1;2A", KeyPress{Key::Up, '8'}},
    {"Shift+Down", "\x1b[1;2B", KeyPress{Key::Down, '2'}},
    {"rxvt Shift+Up", "\x1b[a", KeyPress{Key::Up, '8'}},
    {"Ctrl+Ins", "\x1b[2;5~", H(Key::CtrlIns)},
    {"Ctrl+Del", "\x1b[3;5~", H(Key::CtrlDel)},
    {"rxvt Ctrl+Del", "\x1b[3^", H(Key::CtrlDel)},
    {"keypad 5", "\x1b[E", H(Key::Pad5)},
    {"xterm app keypad 5 (Num Lock on)", "\x1bOu", P('5')},
    {"linux keypad 5", "\x1b[G", H(Key::Pad5)},
    {"Ctrl+keypad 5", "\x1b[1;5E", H(Key::CtrlPad5)},
    {"Ctrl+Shift+keypad 5", "\x1b[1;6E", H(Key::CtrlShiftPad5)},
    {"Shift+keypad 5", "\x1b[1;2E", P('5')},
    {"app keypad 7", "\x1bOw", P('7')},
    {"app keypad Enter", "\x1bOM", P(Key::Enter)},
    {"Enter", "\r", P(Key::Enter)},
    {"keypad Enter as a line feed", "\n", P(Key::Enter)},
    {"Backspace DEL", "\x7f", P(Key::Backspace)},
    {"Backspace ^H", "\x08", P(Key::Backspace)},
    {"Esc", "\x1b", P(Key::Esc)},
    {"Ctrl+A", "\x01", P(1)},
    {"Ctrl+C", "\x03", P(3)},
    {"Ctrl+S", "\x13", P(19)},
    {"Ctrl+Y", "\x19", P(Key::CtrlY)},
    {"Ctrl+Z", "\x1a", P(26)},
    {"Space", " ", P(Key::Space)},
    {"letter", "q", P('q')},
    {"micro sign", "\xc2\xb5", P(0xE6)},
    {"omega", "\xce\xa9", P(0xEA)},
    {"u umlaut", "\xc3\xbc", P(0x81)},
};

// Labels such as "Ctrl+F10" hold characters that GoogleTest does not accept in test names, hence
// the CaseName step. The numeric codes in the table follow from the decoder's sums: for Ctrl+F10,
// "21" is function key 21 - 11 = 10, modifier 5 - 1 = 4 is Ctrl, and 128 + 0x5E + 9 = 231.
INSTANTIATE_TEST_SUITE_P(Terminals, KeySequence, ::testing::ValuesIn(Sequences),
                         [](const auto& info) { return testing_support::CaseName(info.param.name); });

// Two paths lead to no key here: most entries are decoded as Ignored, while the device and mouse
// reports are decoded as Reply and discarded because this decoder was not told to keep replies.
TEST(KeyDecoder, SequencesWithoutAKeyGiveNothing) {
  const std::string_view nothing[] = {
      "\x1b[1;3A",     // Alt+Up: the PC reports no such key
      "\x1b[9~",       // a tilde code that names no key
      "\x1b[3;6~",     // Ctrl+Shift+Del
      "\x1b[23~",      // F11
      "\x1b[?1;2c",    // a device report
      "\x1b[<0;3;4M",  // a mouse report
      "\xe2\x82\xac",  // euro sign
      std::string_view("\0", 1),
  };
  // The message leaves out the first byte, which is Esc in the escape sequences, and so prints the
  // readable rest.
  for (auto bytes : nothing) EXPECT_TRUE(Decode(bytes).empty()) << bytes.substr(1);
}

TEST(KeyDecoder, KeysRunTogetherAreSplit) {
  // Each step must consume exactly its own bytes, here 1, 3, 6, 1, 3 and 1; a wrong length would
  // swallow the next key or leave stray characters behind.
  const auto presses = Decode("a\x1b[A\x1b[1;5A\r\x1bOPz");
  const std::vector<KeyPress> expected = {P('a'), P(Key::Up), H(Key::CtrlUp), P(Key::Enter),
                                          P(Key::F1), P('z')};
  ASSERT_EQ(presses.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(presses[i].code, expected[i].code) << i;
    EXPECT_EQ(presses[i].hooked, expected[i].hooked) << i;
  }
}

// Nothing is flushed here: the unfinished bytes stay pending and are decoded again from their Esc
// with each Feed, until the final letter completes them.
TEST(KeyDecoder, SequenceSplitAcrossReadsWaitsForItsEnd) {
  TerminalKeyDecoder decoder;
  decoder.Feed("\x1b");
  EXPECT_TRUE(decoder.HasPartial());
  EXPECT_FALSE(decoder.HasPress());
  decoder.Feed("[1;");
  EXPECT_FALSE(decoder.HasPress());
  decoder.Feed("5B");
  EXPECT_FALSE(decoder.HasPartial());
  ASSERT_TRUE(decoder.HasPress());
  EXPECT_EQ(decoder.TakePress().hooked, Key::CtrlDown);

  // The lead byte CE announces two bytes and gives 0E; with A9 that makes (0E << 6) | 29 = 3A9 in
  // hex, the omega, whose screen byte is EA.
  decoder.Feed("\xce");  // half of an omega
  EXPECT_FALSE(decoder.HasPress());
  decoder.Feed("\xa9");
  ASSERT_TRUE(decoder.HasPress());
  EXPECT_EQ(decoder.TakePress().code, 0xEA);
}

TEST(KeyDecoder, EscFollowedByOrdinaryKeysIsEscThenThoseKeys) {
  // No sequence starts with Esc y, so the Esc is settled without the flush.
  const auto quick = Decode("\x1by");  // Esc, then Y typed at once
  ASSERT_EQ(quick.size(), 2u);
  EXPECT_EQ(quick[0].code, Key::Esc);
  EXPECT_EQ(quick[1].code, 'y');

  // This one depends on the flush: the cut sequence gives up its Esc alone, and "[" is then
  // decoded afresh as a character.
  const auto cut = Decode("\x1b[");  // Esc, then "[", with nothing after within the delay
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[0].code, Key::Esc);
  EXPECT_EQ(cut[1].code, '[');

  // The second Esc settles the first but then waits itself, until the flush makes it a key.
  const auto twice = Decode("\x1b\x1b");
  ASSERT_EQ(twice.size(), 2u);
  EXPECT_EQ(twice[1].code, Key::Esc);
}

TEST(KeyDecoder, LoneEscWaitsForTheDelay) {
  TerminalKeyDecoder decoder;
  decoder.Feed("\x1b");
  EXPECT_FALSE(decoder.HasPress());
  decoder.FlushPartial();
  ASSERT_TRUE(decoder.HasPress());
  EXPECT_EQ(decoder.TakePress().code, Key::Esc);
  // The flush must also consume the byte, or the same Esc would be reported again later.
  EXPECT_FALSE(decoder.HasPartial());
}

TEST(KeyDecoder, RepliesAreNoKeysAndAreKeptOnlyWhileAskedFor) {
  const std::string_view replies[] = {
      "\x1b[?62;4c",                 // device attributes
      "\x1b[4;480;640t",             // the text area in pixels
      "\x1b_Gi=31;OK\x1b\\",          // a kitty graphics answer
      "\x1bP1$r0m\x1b\\",             // a device control string
      "\x1b]11;rgb:0000/0000/0000\a",  // an operating system command ended by BEL
  };
  // Both settings must yield the same keys; they differ in whether the replies can be taken
  // afterwards.
  for (const bool keep : {false, true}) {
    TerminalKeyDecoder decoder;
    decoder.KeepReplies(keep);
    std::string bytes = "a";
    // The "b" after each reply shows that the reply ended at the right byte: one cut short would
    // leak characters into the keys, one too long would eat the "b".
    for (auto reply : replies) bytes += std::string(reply) + "b";
    // Fed in pieces of three bytes, as slow reads would bring them.
    for (std::size_t i = 0; i < bytes.size(); i += 3) decoder.Feed(std::string_view(bytes).substr(i, 3));
    EXPECT_FALSE(decoder.HasPartial());
    std::string keys;
    while (decoder.HasPress()) keys += static_cast<char>(decoder.TakePress().code);
    EXPECT_EQ(keys, "abbbbb");
    for (auto reply : replies) {
      // Without keeping there is nothing to take, and the check after this loop confirms that no
      // reply was stored.
      if (!keep) break;
      ASSERT_TRUE(decoder.HasReply());
      EXPECT_EQ(decoder.TakeReply(), reply);
    }
    EXPECT_FALSE(decoder.HasReply());
  }
}

TEST(KeyDecoder, StringThatBreaksOffWasEscAndKeys) {
  // Alt+Shift+P sends Esc P: once nothing more comes, it is Esc, then P.
  const auto alone = Decode("\x1bP");
  // Esc P may open a device control string, so it stays pending until the flush.
  ASSERT_EQ(alone.size(), 2u);
  EXPECT_EQ(alone[0].code, Key::Esc);
  EXPECT_EQ(alone[1].code, 'P');
  // Inside a string, an Esc must be followed by a backslash to end it. Here "[" follows, so the
  // first Esc becomes a key, "_" and "x" are decoded as characters, and the second Esc starts the
  // Up sequence.
  const auto followed = Decode("\x1b_x\x1b[A");  // a key sequence does not end a string
  ASSERT_EQ(followed.size(), 4u);
  EXPECT_EQ(followed[0].code, Key::Esc);
  EXPECT_EQ(followed[1].code, '_');
  EXPECT_EQ(followed[2].code, 'x');
  EXPECT_EQ(followed[3].code, Key::Up);
}

}  // namespace
}  // namespace lcnet
