#include "screens/graph/graph_entry.h"

#include <algorithm>
#include <string>

#include "model/complex.h"
#include "model/eng_number.h"
#include "platform/key_code.h"
#include "screens/graph/graph_help.h"
#include "ui/graph_text_fields.h"
#include "ui/keyboard.h"

namespace lcnet {

namespace {

constexpr std::size_t PromptLength = 80;

struct EntryRules {
  std::string_view hint;      // after the current value
  std::string_view prefixes;  // the keys, upper case, of the prefix letters
  std::string_view letters;   // the letters they become
  bool help = false;          // F1 allowed
  GraphHelpTopic helpTopic = GraphHelpTopic::Carrier;
};

// The hint after the value, as much of it as the prompt line shows after `used` characters:
// its leading blanks shrink to one and then its first parts go, so that "- Esc exit" is seen
// after the longest prompt.
std::string FittedHint(const Raster& screen, std::size_t used, std::string_view hint) {
  const auto room = static_cast<std::size_t>(std::max(GraphPromptLength(screen), 0));
  if (used + hint.size() <= room) return std::string(hint);
  std::string_view rest = hint.substr(std::min(hint.find_first_not_of(' '), hint.size()));
  for (std::size_t next; used + 1 + rest.size() > room && (next = rest.find(" - ")) != std::string_view::npos;) {
    rest.remove_prefix(next + 1);
  }
  return " " + std::string(rest);
}

// The typed text, or nothing when the value is to stay (Enter on an empty entry, or a lone
// blank, which is no number) or the entry was cancelled.
bool ReadEntry(GraphSession& session, std::string_view prompt, const std::string& shown,
               const EntryRules& rules, std::string& entry, bool& cancelled) {
  Raster& screen = session.Screen();
  const std::string head(prompt.substr(0, PromptLength));
  cancelled = false;
  entry.clear();
  ShowGraphPrompt(screen, head + shown + FittedHint(screen, head.size() + shown.size(), rules.hint));
  for (;;) {
    KeySet keys = KeySet{Key::Backspace, Key::Enter, Key::Esc, Key::Space}.AddRange('0', '9');
    keys.Add(rules.prefixes);
    if (entry.find('.') == std::string::npos) keys.Add('.');
    if (rules.help) keys.Add(Key::F1);
    KeyCode key = ReadKeyInQuiet(keys);
    if (key == Key::Esc) {
      cancelled = true;
      return false;
    }
    if (key == Key::F1) {
      GraphHelp(session, rules.helpTopic);
      continue;
    }
    bool keep = false;
    if (key == Key::Enter) {
      if (entry.empty()) {
        keep = true;
      } else {
        key = Key::Space;
      }
    }
    if (key == Key::Backspace) {
      if (!entry.empty()) entry.pop_back();
    } else if (key != Key::Enter) {
      char typed = static_cast<char>(key);
      const std::size_t prefix = rules.prefixes.find(typed);
      if (prefix != std::string_view::npos) typed = rules.letters[prefix];
      if (entry.size() < GraphEntryLength) entry += typed;
      key = static_cast<KeyCode>(typed);
    }
    if (!entry.empty() &&
        (entry.front() == '.' || rules.letters.find(entry.front()) != std::string_view::npos)) {
      entry = "0" + entry;
    }
    ShowGraphPrompt(screen, head + (keep ? std::string("Esc") : entry));
    if (keep) return false;
    const bool ends = key == Key::Space || (key != Key::Backspace &&
                                            rules.letters.find(static_cast<char>(key)) != std::string_view::npos);
    if (ends) {
      long double ignored = 0;
      // A blank alone is no number: the value stays, as for Enter on an empty entry.
      return TryParseEngValue(entry, ignored);
    }
  }
}

}  // namespace

void FrequencyEntry(GraphSession& session, std::string_view prompt, float& value, bool& cancelled) {
  EntryRules rules{"             - Use k, M, G etc, - Esc exit", "KMG", "kMG"};
  rules.help = session.transientMode;
  rules.helpTopic = prompt.substr(0, PromptLength).find("Bandwidth") != std::string_view::npos
                        ? GraphHelpTopic::Bandwidth
                        : GraphHelpTopic::Carrier;
  std::string entry;
  if (!ReadEntry(session, prompt, FormatFrequency(value, session.useRadians), rules, entry, cancelled)) return;
  long double w = ParseEngValue(entry);
  if (!session.useRadians) w = w * 2 * ExtendedPi;
  value = static_cast<float>(w);
}

void TimeEntry(GraphSession& session, std::string_view prompt, float& value, bool& cancelled) {
  const EntryRules rules{"                - Use u, m, n, p etc, - Esc exit", "UMNP", "umnp"};
  std::string entry;
  if (!ReadEntry(session, prompt, FormatEngValue(value), rules, entry, cancelled)) return;
  value = static_cast<float>(ParseEngValue(entry));
}

bool NumberEntry(GraphSession& session, std::string_view prompt, const std::string& shown, std::string_view hint,
                 std::string_view prefixes, std::string_view letters, long double& value, bool& cancelled) {
  const EntryRules rules{hint, prefixes, letters};
  std::string entry;
  if (!ReadEntry(session, prompt, shown, rules, entry, cancelled)) return false;
  value = ParseEngValue(entry);
  return true;
}

}  // namespace lcnet
