// The notes file (.DOC) beside a ladder file, as held by the notes editor: a plain text of
// CR LF lines in a fixed-size buffer, its name derived from the ladder file name, the text
// taken from the file's bytes (at most 1600 characters), the bytes a save writes and the bytes
// of its printout.
#pragma once

#include <string>
#include <string_view>


namespace lcnet {

// CompanionFileName with the extension "DOC": filter.v2.lad gives filter.v2.DOC.
std::string NotesFileName(std::string_view ladderFileName);

// The text buffer: characters at positions 1, 2, ...; every position past the text reads 0.
// The buffer keeps one 0 after the text, so the text holds at most Size - 1 characters.
class NotesBuffer {
 public:
  static constexpr int Size = 1681;
  static constexpr int MaxLength = Size - 1;

  // The character at a position counted from 1; 0 at and after the end of the text.
  char At(int position) const;
  int Length() const { return static_cast<int>(text_.size()); }
  bool Empty() const { return text_.empty(); }
  std::string_view Text() const { return text_; }
  // True when `count` more characters fit.
  bool HasRoomFor(int count) const { return Length() + count <= MaxLength; }

  // Puts the character before the one at the position (at the end when position is
  // Length() + 1); false, and nothing changes, when the buffer is full.
  bool Insert(int position, char c);
  // The character at a position inside the text becomes c; at Length() + 1 it extends the text.
  bool Put(int position, char c);
  // Removes `count` characters from the position on (fewer at the end of the text).
  void Erase(int position, int count = 1);
  void Clear() { text_.clear(); }
  // The text becomes the bytes up to the first 0, cut to MaxLength.
  void Assign(std::string_view text);

 private:
  std::string text_;
};

// Loading stops after this many characters.
constexpr int NotesLoadLimit = 1600;

// Puts the file's text into the buffer: up to NotesLoadLimit characters, the text ending at
// the first 0 byte if there is one; a line end of LF alone becomes CR LF. `unread` receives the
// bytes of the file after those the text took (from a 0 byte or the load limit on, as they
// stand in the file), empty when the text took them all.
void ParseNotes(std::string_view bytes, NotesBuffer& buffer, std::string& unread);

// The file's bytes for the text: the text exactly (no framing, no line end added), then the
// bytes that loading left unread, so a file longer than the editor holds keeps what it did
// not show.
std::string NotesFileBytes(const NotesBuffer& buffer, std::string_view unread = {});

// The bytes printed for the text: the characters before position 1600, then 13 and a
// line end (13, 10).
std::string NotesPrintout(const NotesBuffer& buffer);

}  // namespace lcnet
