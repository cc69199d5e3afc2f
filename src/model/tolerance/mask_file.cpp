/*
 * Reads a mask text into limits, one per line, or into a single error with its line number.
 * ParseMask cuts the lines and strips comments, Fields splits what is left, and ReadLimit checks
 * the five fields in order. An empty string stands for success between the helpers.
 */
#include "model/tolerance/mask_file.h"

#include <cmath>

#include "model/eng_number.h"

namespace lcnet::tolerance {

namespace {

// The fields are views into the line, so they hold only as long as its text does. Runs of blanks
// yield no empty fields.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

// A field as it may stand in the one line of an error: control characters become "?".
std::string Quoted(std::string_view field) {
  std::string text = "'";
  // Without the cast, bytes above 0x7F would be negative where char is signed and turn into "?",
  // breaking UTF-8 text.
  for (const char c : field) text += static_cast<unsigned char>(c) < ' ' || c == '\x7F' ? '?' : c;
  return text + "'";
}

// The number of a field, or an error text.
std::string ReadNumber(std::string_view field, std::string_view what, long double& value) {
  if (!TryParseEngNumber(field, value) || !std::isfinite(value))
    return std::string(what) + " is no number: " + Quoted(field);
  return {};
}

std::string ReadLimit(std::string_view line, MaskLimit& limit) {
  const std::vector<std::string_view> f = Fields(line);
  if (f.size() != 5) return "a limit has five fields (FUNCTION FROM TO BOUND VALUE), not " + std::to_string(f.size());
  if (!TryParseResponseFunction(f[0], limit.function))
    return "unknown function " + Quoted(f[0]) + " (A, P, G, R or V)";
  if (std::string e = ReadNumber(f[1], "FROM", limit.fromHz); !e.empty()) return e;
  if (std::string e = ReadNumber(f[2], "TO", limit.toHz); !e.empty()) return e;
  if (limit.fromHz < 0 || limit.toHz < 0) return "a frequency must not be negative";
  // Equal ends pass, so a limit may cover a single frequency.
  if (limit.fromHz > limit.toHz) return "FROM lies above TO";
  if (f[3] == "max") {
    limit.bound = MaskBound::Max;
  } else if (f[3] == "min") {
    limit.bound = MaskBound::Min;
  } else if (f[3] == "spread") {
    limit.bound = MaskBound::Spread;
  } else {
    return "unknown bound " + Quoted(f[3]) + " (max, min or spread)";
  }
  if (std::string e = ReadNumber(f[4], "VALUE", limit.value); !e.empty()) return e;
  if (limit.bound == MaskBound::Spread && limit.value < 0) return "a spread must not be negative";
  // Rejoining the fields with single spaces evens out tabs and runs of blanks.
  limit.text = std::string(f[0]);
  for (std::size_t i = 1; i < f.size(); ++i) limit.text += " " + std::string(f[i]);
  return {};
}

}  // namespace

MaskParseResult ParseMask(std::string_view bytes) {
  MaskParseResult result;
  int number = 0;
  while (!bytes.empty()) {
    ++number;
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    // Fields does not split at a carriage return, so one left from a CRLF ending would stick to
    // the last field.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    // Blank and comment lines are skipped after being counted, so error numbers match the text.
    if (Fields(line).empty()) continue;
    MaskLimit limit;
    limit.line = number;
    if (std::string error = ReadLimit(line, limit); !error.empty()) {
      // One bad line discards the limits already read, so a caller never gets half a mask.
      result.limits.clear();
      result.errorLine = number;
      result.error = std::move(error);
      return result;
    }
    result.limits.push_back(std::move(limit));
  }
  // This error belongs to no line, so errorLine keeps its initial value.
  if (result.limits.empty()) result.error = "holds no limit";
  return result;
}

}  // namespace lcnet::tolerance
