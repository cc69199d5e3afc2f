/*
 * Holds the notes text and moves it between file, buffer and printer bytes. Loading turns the
 * first part of a file into CR LF text for the buffer and hands back the remaining raw bytes;
 * saving writes the text, then those bytes, and commits last. A caller that wants to keep the tail
 * of a long file must pass the unread string from LoadNotes on to WriteNotes.
 */
#include "model/notes_file.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "model/file_names.h"

namespace lcnet {

namespace {

constexpr int PrintLimit = 1600;  // the character at this position is no longer printed

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string NotesFileName(std::string_view ladderFileName) {
  return CompanionFileName(ladderFileName, "DOC");
}

char NotesBuffer::At(int position) const {
  return position >= 1 && position <= Length() ? text_[position - 1] : '\0';
}

bool NotesBuffer::Insert(int position, char c) {
  if (!HasRoomFor(1) || position < 1 || position > Length() + 1) return false;
  text_.insert(text_.begin() + (position - 1), c);
  return true;
}

bool NotesBuffer::Put(int position, char c) {
  // Extending goes through Insert, so a full buffer refuses it, while replacing a character still
  // works.
  if (position == Length() + 1) return Insert(position, c);
  if (position < 1 || position > Length()) return false;
  text_[position - 1] = c;
  return true;
}

void NotesBuffer::Erase(int position, int count) {
  if (position < 1 || position > Length() || count <= 0) return;
  text_.erase(position - 1, static_cast<std::size_t>(count));
}

void NotesBuffer::Assign(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  text_.assign(text.substr(0, MaxLength));
}

bool LoadNotes(const std::string& fileName, NotesBuffer& buffer) {
  std::string unread;
  return LoadNotes(fileName, buffer, unread);
}

bool LoadNotes(const std::string& fileName, NotesBuffer& buffer, std::string& unread) {
  buffer.Clear();
  unread.clear();
  bool notPlain = false;
  std::unique_ptr<std::FILE, FileCloser> file(OpenPlainFileForReading(fileName, notPlain));
  if (!file) return false;
  std::string bytes(NotesLoadLimit, '\0');
  // Reading 1600 bytes is enough: the conversion below adds characters and never removes any.
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
  // A file from a Linux editor ends its lines with LF alone: each becomes the CR LF the
  // editor and the saves use.
  std::string text;
  std::size_t taken = 0;
  for (; taken < bytes.size() && text.size() < NotesLoadLimit && bytes[taken] != '\0'; ++taken) {
    if (bytes[taken] == '\n' && (taken == 0 || bytes[taken - 1] != '\r')) text += '\r';
    text += bytes[taken];
  }
  if (text.size() > NotesLoadLimit) {  // the CR made for a last LF fills the text; the LF stays unread
    // With 1599 letters and then LF, the text reaches 1601 characters; it is cut to 1600, and
    // taken steps back to 1599 so that unread begins with that LF.
    text.resize(NotesLoadLimit);
    --taken;
  }
  buffer.Assign(text);
  unread = bytes.substr(taken);
  char more[4096];
  for (std::size_t n; (n = std::fread(more, 1, sizeof more, file.get())) > 0;) unread.append(more, n);
  return true;
}

bool WriteNotes(SaveFile& file, const NotesBuffer& buffer) { return WriteNotes(file, buffer, {}); }

bool WriteNotes(SaveFile& file, const NotesBuffer& buffer, std::string_view unread) {
  // The && chain stops at the first failure, so Commit is reached only after the writes succeeded.
  return file.Write(buffer.Text()) && (unread.empty() || file.Write(unread)) && file.Commit();
}

std::string NotesPrintout(const NotesBuffer& buffer) {
  std::string bytes(buffer.Text().substr(0, PrintLimit - 1));
  bytes += "\r\r\n";
  return bytes;
}

}  // namespace lcnet
