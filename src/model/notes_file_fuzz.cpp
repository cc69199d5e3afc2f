// Fuzz target of the notes file loader. Any bytes are a notes file beside some ladder: the
// loader takes at most its first 1600 characters, up to a 0 byte, a line feed alone read as
// CR LF; what it loaded is saved byte for byte and loads again to the same text, with no
// temporary file left over.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/notes_file.h"
#include "model/save_file.h"
#include "fuzz_check.h"

namespace lcnet {
namespace {

const FuzzFiles& Files() {
  static const FuzzFiles files = MakeFuzzFiles("lcnet-notes-fuzz", "INPUT.DOC", "SAVED.DOC");
  return files;
}

void CheckOnlyNotesFiles() { CheckDirectoryHoldsOnly(Files().directory, {"INPUT.DOC", "SAVED.DOC"}); }

}  // namespace
}  // namespace lcnet

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lcnet;
  const FuzzFiles& files = Files();
  const std::string_view bytes = WriteFuzzInput(files, data, size);

  NotesBuffer loaded;
  FUZZ_CHECK(LoadNotes(files.input, loaded));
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

  SaveFile file;
  FUZZ_CHECK(file.Open(files.saved));
  FUZZ_CHECK(WriteNotes(file, loaded));
  FUZZ_CHECK(ReadWholeFile(files.saved) == loaded.Text());
  CheckOnlyNotesFiles();

  NotesBuffer reloaded;
  FUZZ_CHECK(LoadNotes(files.saved, reloaded));
  FUZZ_CHECK(reloaded.Text() == loaded.Text());

  const std::string printed = NotesPrintout(loaded);
  FUZZ_CHECK(printed.size() >= 3 && printed.compare(printed.size() - 3, 3, "\r\r\n") == 0);
  FUZZ_CHECK(std::string_view(printed).substr(0, printed.size() - 3) == loaded.Text().substr(0, 1599));
  return 0;
}
