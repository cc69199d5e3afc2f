// The files a batch command writes, written together: every file's bytes go to a temporary
// file beside it and to the disk first, and only when all of them are written do they take
// their places, each keeping what its target held until all have theirs; so a command that
// fails on any of its files leaves none of them behind and every file that was there before
// as it was.
#pragma once

#include <string>
#include <vector>

namespace lcnet {

struct BatchOutputFile {
  std::string path;
  std::string bytes;
};

// True when the two names would take one place: "a.png", "./a.png" and a link to a.png all
// end in the same file, so that one output would replace the other.
bool NameTheSameFile(const std::string& first, const std::string& second);

// Throws BatchUsageError ("lcnet: cannot write PATH: reason") for the first file that cannot
// be written.
void WriteBatchOutputFiles(const std::vector<BatchOutputFile>& files);

}  // namespace lcnet
