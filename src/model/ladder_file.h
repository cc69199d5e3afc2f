// The ladder file (.lad): CR LF text lines, a head line with the branch count and Rin, Rout and
// Q freq as 23-column reals, then for each branch a "SERIES "/"SHUNT " line with the structure
// letter and a line of its values. The reader and the writer return an error state; the
// screen that called them shows the message.
#pragma once

#include <cstdint>
#include <string>

#include "model/ladder.h"

namespace lcnet {

enum class LadderLoadError : std::uint8_t {
  None,
  CannotOpen,  // systemError tells why
  NotAFile,    // a directory, a named pipe or a device: never opened, so nothing can hang
  ReadFailed,  // systemError tells why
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

// Fills Rin, Rout, Q freq, count and lines 1..count of the ladder from the file named by its
// fileName. The caller resets the lines first. After an error the reads that follow yield 0
// or an empty text, so the ladder holds what was read before it. Lines end with CR LF, LF or
// CR alone; a file that ends before the values and lines its count promises, or that holds
// more branches than its count, is corrupted: it is never taken for a smaller ladder.
LadderLoadResult LoadLadder(Ladder& ladder);
LadderLoadResult LoadLadder();  // TheLadder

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

// Writes the ladder to the file named by its fileName, through a temporary file beside it
// that replaces the file only when it is complete. The flags are not touched.
LadderSaveResult SaveLadder(const Ladder& ladder);
// Sets LadderSaved (also when the save fails), then saves TheLadder.
LadderSaveResult SaveLadder();

// A real in 23 columns: sign position, one digit, point, 14 digits, "E", exponent sign and
// four exponent digits, the value rounded to 15 significant digits.
std::string TwentyThreeColumnText(long double value);

}  // namespace lcnet
