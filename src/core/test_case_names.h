// Names of parameterised test cases, which may hold letters, digits and underscores only, so
// that a failing case says what it checks instead of its place in the table.
#pragma once

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace lcnet::testing_support {

// Words as one name, each word capitalised: "xterm app Home" and "Ctrl+F10" become
// "XtermAppHome" and "CtrlF10".
inline std::string CaseName(std::string_view words) {
  std::string name;
  bool wordStart = true;
  for (const char c : words) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (!std::isalnum(u)) {
      wordStart = true;
      continue;
    }
    name += wordStart ? static_cast<char>(std::toupper(u)) : c;
    wordStart = false;
  }
  return name.empty() ? "Empty" : name;
}

// Typed keys as a name: letters and digits as they are, every other key by its name between
// underscores ("rvn12\b\r" is "rvn12_Backspace_Enter"); nothing typed is "NothingTyped".
inline std::string TypedName(std::string_view typed) {
  if (typed.empty()) return "NothingTyped";
  std::vector<std::string> parts;
  bool inRun = false;
  for (const char c : typed) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalnum(u)) {
      if (!inRun) parts.emplace_back();
      parts.back() += c;
      inRun = true;
      continue;
    }
    inRun = false;
    switch (c) {
      case '\r': parts.emplace_back("Enter"); break;
      case '\n': parts.emplace_back("LineFeed"); break;
      case '\b': parts.emplace_back("Backspace"); break;
      case '\x1b': parts.emplace_back("Esc"); break;
      case ' ': parts.emplace_back("Space"); break;
      case '.': parts.emplace_back("Point"); break;
      case '-': parts.emplace_back("Minus"); break;
      default: {
        static constexpr char Hex[] = "0123456789ABCDEF";
        parts.push_back(std::string("x") + Hex[u >> 4] + Hex[u & 15]);
      }
    }
  }
  std::string name = parts.front();
  for (std::size_t i = 1; i < parts.size(); ++i) name += "_" + parts[i];
  return name;
}

}  // namespace lcnet::testing_support
