/*
 * Checks how CommandLineFileName turns a command line word into TheLadder.fileName, and that a
 * missing or empty word leaves the name alone. Both tests clear the shared ladder state
 * themselves.
 */
#include "shell/command_line_file.h"

#include <gtest/gtest.h>

#include "ladder/ladder.h"

namespace lcnet {
namespace {

TEST(CommandLineFileName, CutsTo27AndAddsTheDefaultExtension) {
  struct Case {
    const char* word;
    const char* name;
  };
  // With the limit of 27, the 23-letter word just fits its ".lad", the 25-letter one keeps only
  // ".l", and the 30-character one has no room for any of it.
  const Case cases[] = {
      {"lowpass", "lowpass.lad"},
      {"Filter.LAD", "Filter.LAD"},
      {"notes.txt", "notes.txt"},
      {"../filters/bandpass", "../filters/bandpass.lad"},
      {"./old.v2/bp", "./old.v2/bp.lad"},
      {"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvwxyz0"},
      {"abcdefghijklmnopqrstuvw", "abcdefghijklmnopqrstuvw.lad"},
      {"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrstuvwxy.l"},
  };
  for (const Case& c : cases) {
    ResetLadderState();
    const std::string word = c.word;
    CommandLineFileName(&word);
    EXPECT_EQ(TheLadder.fileName, c.name) << c.word;
  }
}

TEST(CommandLineFileName, NoWordOrAnEmptyWordKeepsTheName) {
  ResetLadderState();
  TheLadder.fileName = "kept.lad";
  CommandLineFileName(nullptr);
  const std::string empty;
  CommandLineFileName(&empty);
  EXPECT_EQ(TheLadder.fileName, "kept.lad");
  ResetLadderState();
}

}  // namespace
}  // namespace lcnet
