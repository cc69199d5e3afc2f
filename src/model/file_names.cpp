/*
 * Edits file names purely as text, in place except for the companion name, which is built as a new
 * string. A default name is cleaned, extended and then cut, so the cut can take away part of the
 * extension just added.
 */
#include "model/file_names.h"

namespace lcnet {

void CleanFileName(std::string& name) {
  while (!name.empty() && name.back() == '\r') name.pop_back();
  const std::size_t first = name.find_first_not_of(' ');
  // A name of blanks alone has no first character to find, so the whole string is erased.
  name.erase(0, first == std::string::npos ? name.size() : first);
  const std::size_t blank = name.find(' ');
  if (blank != std::string::npos) name.erase(blank);
}

void AppendMissingExtension(std::string& name, std::string_view extension) {
  const std::size_t slash = name.rfind('/');
  const std::size_t lastStart = slash == std::string::npos ? 0 : slash + 1;
  if (lastStart < name.size() && name.find('.', lastStart) == std::string::npos) {
    name += '.';
    name += extension;
  }
}

void AddDefaultExtension(std::string& name, std::string_view extension) {
  // Cleaning comes first so that a dot behind a blank does not count: "a b.c" becomes "a" and
  // still gets the extension.
  CleanFileName(name);
  AppendMissingExtension(name, extension);
  if (name.size() > FileNameLength) name.erase(FileNameLength);
}

std::string CompanionFileName(std::string_view ladderFileName, std::string_view extension) {
  const std::size_t nameStart = ladderFileName.rfind('/');
  const std::size_t searchFrom = nameStart == std::string_view::npos ? 0 : nameStart + 1;
  // Only the last extension goes: filter.v1.lad and filter.v2.lad keep notes and settings of
  // their own. A leading dot starts a hidden name, not an extension.
  std::size_t dot = ladderFileName.rfind('.');
  // In "my.dir/BAND" the last dot, at 2, lies before the component start at 7, so the whole name
  // is kept.
  if (dot == std::string_view::npos || dot <= searchFrom) dot = std::string_view::npos;
  std::string companion = std::string(ladderFileName.substr(0, dot));
  companion += '.';
  companion += extension;
  if (companion == ladderFileName) {
    companion += '.';
    companion += extension;
  }
  return companion;
}

}  // namespace lcnet
