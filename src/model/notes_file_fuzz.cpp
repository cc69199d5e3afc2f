// Fuzz target of the notes file parser. Any bytes are a notes file beside some ladder: the
// parser takes at most its first 1600 characters, up to a 0 byte, a line feed alone read as
// CR LF, and keeps the rest as it stands; the bytes of a save are the text byte for byte and
// parse again to the same text.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/notes_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lcnet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  NotesBuffer loaded;
  std::string unread;
  ParseNotes(bytes, loaded, unread);
  // The first 1600 characters up to a 0 byte, a line feed alone read as CR LF.
  std::string expected;
  for (std::size_t i = 0; i < bytes.size() && expected.size() < NotesLoadLimit; ++i) {
    if (bytes[i] == '\n' && (expected.empty() || expected.back() != '\r')) expected += '\r';
    expected += bytes[i];
  }
  if (expected.size() > NotesLoadLimit) expected.resize(NotesLoadLimit);
  expected.resize(std::min(expected.size(), expected.find('\0')));
  FUZZ_CHECK(loaded.Text() == expected);
  FUZZ_CHECK(loaded.Length() <= NotesLoadLimit);
  FUZZ_CHECK(loaded.At(loaded.Length() + 1) == '\0');
  FUZZ_CHECK(loaded.Empty() || loaded.At(1) == expected.front());
  // What the text left unread is the end of the file as it stands.
  FUZZ_CHECK(unread.size() <= bytes.size() && bytes.ends_with(unread));
  if (loaded.Text() == bytes.substr(0, loaded.Length())) FUZZ_CHECK(NotesFileBytes(loaded, unread) == bytes);

  // The bytes of a save are the text exactly, and read again give the same text.
  const std::string saved = NotesFileBytes(loaded);
  FUZZ_CHECK(saved == loaded.Text());
  NotesBuffer reloaded;
  std::string reloadedUnread;
  ParseNotes(saved, reloaded, reloadedUnread);
  FUZZ_CHECK(reloaded.Text() == loaded.Text());
  FUZZ_CHECK(reloadedUnread.empty());

  const std::string printed = NotesPrintout(loaded);
  FUZZ_CHECK(printed.size() >= 3 && printed.compare(printed.size() - 3, 3, "\r\r\n") == 0);
  FUZZ_CHECK(std::string_view(printed).substr(0, printed.size() - 3) == loaded.Text().substr(0, 1599));
  return 0;
}
