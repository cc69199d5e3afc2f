#include "model/notes_file.h"

#include <algorithm>

#include "model/file_names.h"

namespace lcnet {

namespace {

constexpr int PrintLimit = 1600;  // the character at this position is no longer printed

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

void ParseNotes(std::string_view bytes, NotesBuffer& buffer, std::string& unread) {
  buffer.Clear();
  // A file from a Linux editor ends its lines with LF alone: each becomes the CR LF the
  // editor and the saves use.
  const std::size_t looked = std::min<std::size_t>(bytes.size(), NotesLoadLimit);
  std::string text;
  std::size_t taken = 0;
  for (; taken < looked && text.size() < NotesLoadLimit && bytes[taken] != '\0'; ++taken) {
    if (bytes[taken] == '\n' && (taken == 0 || bytes[taken - 1] != '\r')) text += '\r';
    text += bytes[taken];
  }
  if (text.size() > NotesLoadLimit) {  // the CR made for a last LF fills the text; the LF stays unread
    text.resize(NotesLoadLimit);
    --taken;
  }
  buffer.Assign(text);
  unread.assign(bytes.substr(taken));
}

std::string NotesFileBytes(const NotesBuffer& buffer, std::string_view unread) {
  std::string bytes(buffer.Text());
  bytes += unread;
  return bytes;
}

std::string NotesPrintout(const NotesBuffer& buffer) {
  std::string bytes(buffer.Text().substr(0, PrintLimit - 1));
  bytes += "\r\r\n";
  return bytes;
}

}  // namespace lcnet
