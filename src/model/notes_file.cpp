#include "model/notes_file.h"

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
  buffer.Clear();
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(fileName.c_str(), "rb"));
  if (!file) return false;
  std::string bytes(NotesLoadLimit, '\0');
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
  buffer.Assign(bytes);
  return true;
}

bool WriteNotes(SaveFile& file, const NotesBuffer& buffer) {
  return file.Write(buffer.Text()) && file.Commit();
}

std::string NotesPrintout(const NotesBuffer& buffer) {
  std::string bytes(buffer.Text().substr(0, PrintLimit - 1));
  bytes += "\r\r\n";
  return bytes;
}

}  // namespace lcnet
