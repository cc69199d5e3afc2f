// The ladder file (.lad): CR LF text lines, a head line with the branch count and Rin, Rout and
// Q freq as 23-column reals, then for each branch a "SERIES "/"SHUNT " line with the structure
// letter and a line of its values. The reader parses the file's bytes and the writer makes
// them; both return an error state, and the screen that called them shows the message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/ladder.h"

namespace lcnet {

enum class LadderLoadError : std::uint8_t {
  None,
  CannotOpen,  // systemError tells why (reading a file by name)
  NotAFile,    // a directory, a named pipe or a device: never opened, so nothing can hang
  ReadFailed,  // systemError tells why (reading a file by name)
  BadNumber,   // a token that is not a number or longer than any number written, or a count below 0
  Inconsistent,     // the text ends inside a value or a line, or its branches are not its count
  TooManyBranches,  // a count above MaxBranches: the first MaxBranches branches are read
};

struct LadderLoadResult {
  LadderLoadError error = LadderLoadError::None;
  int systemError = 0;  // errno of CannotOpen and ReadFailed
  std::string fileName;

  bool Ok() const { return error == LadderLoadError::None; }
  // The file name followed by " File corrupted" (and, for too many branches, the limit).
  std::string Message() const;
};

// Fills Rin, Rout, Q freq, count and lines 1..count of the ladder from the file's bytes; the
// result names the ladder's fileName. The caller resets the lines first. After an error the
// reads that follow yield 0 or an empty text, so the ladder holds what was read before it.
// Lines end with CR LF, LF or CR alone; a file that ends before the values and lines its count
// promises, or that holds more branches than its count, is corrupted: it is never taken for a
// smaller ladder.
LadderLoadResult ParseLadderFile(std::string_view bytes, Ladder& ladder);
// What a file that cannot be read gives: every value 0, no branch.
void EmptyLadderRead(Ladder& ladder);

enum class LadderSaveError : std::uint8_t {
  None,
  CannotCreate,  // nothing was written
  WriteFailed,   // the stored file, if any, is unchanged
};

struct LadderSaveResult {
  LadderSaveError error = LadderSaveError::None;
  int systemError = 0;

  bool Ok() const { return error == LadderSaveError::None; }
};

// The file's bytes for the ladder: every line with a structure; lines without one (the entry
// line, lines a file cut short left empty) are left out.
std::string LadderFileText(const Ladder& ladder);

// A real in 23 columns: sign position, one digit, point, 14 digits, "E", exponent sign and
// four exponent digits, the value rounded to 15 significant digits.
std::string TwentyThreeColumnText(long double value);

}  // namespace lcnet
