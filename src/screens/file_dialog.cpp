#include "screens/file_dialog.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/file_names.h"
#include "model/ladder.h"
#include "platform/terminal/cp437.h"
#include "platform/current_directory.h"
#include "platform/key_code.h"
#include "screens/parts_prompt.h"
#include "ui/keyboard.h"
#include "ui/prompt_line.h"
#include "ui/screen_state.h"
#include "ui/text_window.h"
#include "ui/window_layout.h"
#include "platform/file_layer.h"

namespace lcnet {

namespace {

constexpr std::string_view FilePrompt =
    "Enter [Path] Filename[.ext]  F3 - Directory  F8 - Change Directory  Esc - Quit";
constexpr std::string_view DirectoryPrompt = "Enter [Drive] Path              Esc-Quit.";

constexpr std::string_view DefaultExtension = ".lad";
constexpr std::string_view FileNameError = "File Name error, try again  ";

// Reported by ReportUnusableFileName, shown by the next entry.
std::string unusableName;

// The listing: eight names to a row, ten columns apart, on panel rows 4 to 22.
constexpr std::size_t MaxListedNames = 512;
constexpr int NamesPerRow = 8;
constexpr int ListRows = 19;
constexpr int FirstListRow = 4;
constexpr int ColumnStep = 10;
constexpr int FirstListColumn = 3;
constexpr std::size_t ShownNameLength = 8;
// The title line ends at column 50; the cursor needs the column after the text.
constexpr std::size_t TitleRoom = 48;
constexpr int MarkColour = 2;
constexpr int NameColour = 4;
// The header stands on the top frame line from column 5 up to the clock.
constexpr int HeaderColumn = 5;
constexpr std::size_t HeaderLength = ClockArea.left - HeaderColumn;

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

std::string_view LastComponent(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Letters, digits, "-", "_" and the separator ("\" is taken as "/", never twice in a row).
KeySet PathKeys(const std::string& entry) {
  KeySet keys{Key::Enter, Key::Esc};
  keys.AddRange('0', '9').AddRange('A', 'Z').AddRange('a', 'z').Add("-_");
  if (!entry.empty()) keys.Add(Key::Backspace);
  if (entry.empty() || entry.back() != '/') keys.Add("/\\");
  return keys;
}

// One "." in the name itself, after its first character.
KeySet NameKeys(const std::string& entry) {
  KeySet keys = PathKeys(entry);
  keys.Add(Key::F3).Add(Key::F8);
  const std::string_view name = LastComponent(entry);
  if ((name.size() == 1 && IsLetter(name[0])) ||
      (name.size() > 1 && name.find('.') == std::string_view::npos)) {
    keys.Add('.');
  }
  return keys;
}

void AppendTyped(std::string& entry, KeyCode key) {
  if (entry.size() < FileNameLength) entry += key == '\\' ? '/' : static_cast<char>(key);
}

// A name longer than its field shows its end, where it differs from its neighbours; the whole
// name is kept.
std::string_view EndOf(std::string_view text, std::size_t room) {
  return text.size() > room ? text.substr(text.size() - room) : text;
}

void ShowTitle(std::string_view label, std::string_view text) {
  ClearWindow();
  const std::string shown = Cp437FromUtf8(text);
  WriteXY(std::string(label) + std::string(EndOf(shown, TitleRoom - label.size())), 2, 1);
}

bool EndsWithExtension(std::string_view name) {
  if (name.size() <= DefaultExtension.size()) return false;
  return std::equal(DefaultExtension.begin(), DefaultExtension.end(),
                    name.end() - static_cast<std::ptrdiff_t>(DefaultExtension.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}

// Plain files and, as the directory search gives them, directories; a named pipe or a device
// is no ladder and would only hang the program when opened.
bool IsListable(const std::string& name) {
  const FileKind kind = FileKindOf(name);
  return kind == FileKind::Plain || kind == FileKind::Directory;
}

// A file of the listing: the name shown (without its extension) and the name that opens it,
// which keeps the extension in the case the directory holds it.
struct ListedFile {
  std::string shown;
  std::string name;
};

// Names in the order of their letters, whatever their case; the same letters in byte order.
bool ListedBefore(const ListedFile& a, const ListedFile& b) {
  const auto folded = [](const std::string& name) {
    std::string stem = name.substr(0, name.size() - DefaultExtension.size());
    for (char& c : stem) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return stem;
  };
  const std::string x = folded(a.name), y = folded(b.name);
  return x != y ? x < y : a.name < b.name;
}

// The *.lad entries of the current directory in the order of their names, whatever order the
// file system keeps them in; hidden entries, names with a blank and names longer than a ladder
// file name can hold are left out. The names show in code page 437.
std::vector<ListedFile> ReadListedFiles() {
  std::vector<ListedFile> files;
  for (const std::string& name : ListDirectory(".")) {
    if (name.front() == '.' || name.size() > FileNameLength || !EndsWithExtension(name)) continue;
    // The name is cleaned when it is taken, which cuts it at a blank: it would open another file.
    if (name.find(' ') != std::string::npos || !IsListable(name)) continue;
    const std::string_view stem(name.data(), name.size() - DefaultExtension.size());
    files.push_back({std::string(EndOf(Cp437FromUtf8(stem), ShownNameLength)), name});
  }
  std::sort(files.begin(), files.end(), ListedBefore);
  if (files.size() > MaxListedNames) files.resize(MaxListedNames);
  return files;
}

class DirectoryListing {
 public:
  explicit DirectoryListing(std::string directory)
      : directory_(std::move(directory)), files_(ReadListedFiles()) {}

  // Runs the selection; true with the chosen file's name on Enter at a name.
  bool Select(std::string& selected) {
    Draw();
    if (files_.empty()) {
      ReadKeyIn({Key::Enter, Key::Esc});
      return false;
    }
    for (;;) {
      const KeyCode key =
          ReadKeyIn({Key::Enter, Key::Esc, Key::Up, Key::Down, Key::Left, Key::Right});
      if (key == Key::Esc) return false;
      if (key == Key::Enter) {
        selected = files_[mark_].name;
        return true;
      }
      MoveMark(key);
    }
  }

 private:
  int Count() const { return static_cast<int>(files_.size()); }
  static int RowOf(int index) { return index / NamesPerRow; }

  void Draw() {
    ShowWindow(PanelFrame);
    std::string pattern = directory_.back() == '/' ? "*.lad " : "/*.lad ";
    const std::string_view label = " DIRECTORY of ";
    WriteXY(std::string(label) +
                std::string(EndOf(Cp437FromUtf8(directory_), HeaderLength - label.size() - pattern.size())) +
                pattern,
            HeaderColumn, 1);
    WriteXY("\x1B\x18\x19\x1A \x11\xC4\xD9 - Select file.          Esc - exit", 4, 23);
    if (files_.empty()) {
      WriteAt("No *.Lad files in this directory", 6, 10, 15);
      return;
    }
    const int last = std::min(Count(), (topRow_ + ListRows) * NamesPerRow);
    for (int index = topRow_ * NamesPerRow; index < last; ++index) {
      DrawName(index, index == mark_ ? MarkColour : NameColour);
    }
  }

  void DrawName(int index, int colour) {
    WriteAt(files_[index].shown, colour, (index % NamesPerRow) * ColumnStep + FirstListColumn,
            RowOf(index) - topRow_ + FirstListRow);
  }

  void MoveMark(KeyCode key) {
    int next = mark_;
    if (key == Key::Left && mark_ > 0) next = mark_ - 1;
    if (key == Key::Right && mark_ < Count() - 1) next = mark_ + 1;
    if (key == Key::Up && mark_ >= NamesPerRow) next = mark_ - NamesPerRow;
    if (key == Key::Down && RowOf(mark_) != RowOf(Count() - 1)) {
      next = std::min(mark_ + NamesPerRow, Count() - 1);
    }
    if (next == mark_) return;
    const int previous = mark_;
    mark_ = next;
    // The panel shows ListRows rows of names; the rows scroll to keep the mark in sight.
    const int row = RowOf(mark_);
    const int top = std::clamp(topRow_, row - ListRows + 1, row);
    if (top != topRow_) {
      topRow_ = top;
      Draw();
      return;
    }
    DrawName(previous, NameColour);
    DrawName(mark_, MarkColour);
  }

  std::string directory_;
  std::vector<ListedFile> files_;
  int mark_ = 0;
  int topRow_ = 0;
};

// The listing overlays the whole screen and gives it back as it was.
bool ChooseFromListing(std::string& selected) {
  ScreenState saved;
  SaveScreenState(saved);
  ShowWindow(PanelFrame);
  SetCursorShape(HiddenCursor);
  const std::string directory = CurrentDirectory();
  bool chosen = false;
  if (!directory.empty()) {
    chosen = DirectoryListing(directory).Select(selected);
  } else {
    ShowMessage("Directory not found");
    ShowPrompt(FilePrompt);
  }
  RestoreScreenState(saved);
  return chosen;
}

void ChangeDirectoryEntry() {
  const std::string start = CurrentDirectory();
  for (;;) {
    ShowPrompt(DirectoryPrompt);
    ShowTitle("DIRECTORY ", start);
    SetCursorShape(InsertCursor);
    GotoXY(12, 1);
    std::string entry;
    for (;;) {
      // "." too: the parent directory and directory names with dots are common here.
      const KeyCode key = ReadKeyInExact(PathKeys(entry).Add('.'));
      const bool ends = key == Key::Enter || key == Key::Esc;
      if (key == Key::Esc || (key == Key::Enter && entry.empty())) {
        entry = start;
      } else if (key == Key::Backspace) {
        entry.pop_back();
      } else if (!ends) {
        AppendTyped(entry, key);
      }
      ShowTitle("DIRECTORY ", entry);
      if (ends) break;
    }
    if (entry == start || ::chdir(entry.c_str()) == 0) break;
    ShowMessage("Directory not found");
    ShowPrompt(DirectoryPrompt);
    // A failed change leaves the directory as it was; this only makes sure of it.
    [[maybe_unused]] const int back = ::chdir(start.c_str());
  }
  ShowPrompt(FilePrompt);
  ClearWindow();
}

// The name offered by the dialog: the ladder's file name with the default extension left
// out. `withDirectory` keeps the directory part, so that accepting the offer reopens the
// same file.
std::string DefaultName(const std::string& fileName, bool withDirectory) {
  const std::string_view name = LastComponent(fileName);
  const std::string directory = fileName.substr(0, fileName.size() - name.size());
  const std::size_t dot = name.rfind('.');
  std::string shown(name);
  // Without its extension, a name with another dot (filter.v2.lad) would be taken as it
  // stands: the extension stays so that Enter opens the file named.
  if (dot != std::string_view::npos && name.substr(dot) == DefaultExtension &&
      name.find('.') == dot) {
    shown.erase(dot);
  }
  return withDirectory ? directory + shown : shown;
}

void FileNameEntry() {
  if (!unusableName.empty()) {
    ShowTitle("FILENAME ", unusableName);
    unusableName.clear();
    ShowMessage(FileNameError);
    ShowPrompt(FilePrompt);
  }
  const std::string offered = DefaultName(TheLadder.fileName, true);
  const std::string offeredHere = DefaultName(TheLadder.fileName, false);
  std::string entry;
  for (;;) {
    entry.clear();
    ShowTitle("FILENAME ", offered);
    SetCursorShape(InsertCursor);
    GotoXY(11, 1);
    bool accepted = false;
    while (!accepted) {
      const KeyCode key = ReadKeyInExact(NameKeys(entry));
      switch (key) {
        case Key::F3: {
          std::string selected;
          if (ChooseFromListing(selected)) {
            entry = selected;
            accepted = true;
          }
          break;
        }
        case Key::F8:
          ChangeDirectoryEntry();
          // The directory has just changed: the offered name now stands for a file there.
          entry = offeredHere;
          break;
        case Key::Esc:
          ConfirmExit("");
          break;
        case Key::Backspace:
          entry.pop_back();
          break;
        case Key::Enter:
          if (entry.empty()) entry = offered;
          accepted = !entry.empty();
          break;
        default:
          AppendTyped(entry, key);
      }
      ShowTitle("FILENAME ", entry);
    }
    AddDefaultExtension(entry, DefaultExtension.substr(1));
    if (IsUsableFileName(entry)) break;
    ShowMessage(FileNameError);
    ShowPrompt(FilePrompt);
  }
  TheLadder.fileName = entry;
}

}  // namespace

void FileDialog() {
  ShowPrompt(FilePrompt);
  WindowState saved;
  SaveWindowState(saved);
  ShowWindow(TitleLine);
  FileNameEntry();
  ShowPrompt(PartsPrompt);
  RestoreWindowState(saved);
}

void ReportUnusableFileName(std::string name) { unusableName = std::move(name); }

void ResetFileDialog() { unusableName.clear(); }

void RenameFileDialog() {
  for (;;) {
    FileDialog();
    if (!FileExists(TheLadder.fileName) ||
        AskYesNo("This File Name Exists,Continue?") == 'Y') {
      return;
    }
  }
}

}  // namespace lcnet
