/*
 * Runs tables of names through the cleaning, the default extension and the companion name, and
 * compares each result exactly. The input is printed on failure, so that a failing row can be told
 * from its neighbours.
 */
#include "model/file_names.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace lcnet {
namespace {

TEST(CleanFileName, DropsEndCarriageReturnsLeadingBlanksAndAllFromTheFirstBlank) {
  // The inner carriage return of "a\rb\r" stays, because only those at the end are dropped. In the
  // last row the end is stripped first, then the blanks in front, then everything from the inner
  // blank.
  const std::pair<const char*, const char*> cases[] = {
      {"filter.lad", "filter.lad"},   {"  filter.lad\r\r", "filter.lad"},
      {"MixedCase.Lad", "MixedCase.Lad"}, {"one two", "one"},
      {"   ", ""},                    {"\r", ""},
      {"a\rb\r", "a\rb"},             {"  dir/name x\r", "dir/name"},
  };
  for (const auto& [given, cleaned] : cases) {
    std::string name = given;
    CleanFileName(name);
    EXPECT_EQ(name, cleaned) << '"' << given << '"';
  }
}

TEST(AddDefaultExtension, AddsTheExtensionWhenTheLastComponentHasNoneAndCutsToTheLongestPath) {
  struct Case {
    const char* given;
    const char* extension;
    const char* result;
  };
  // "dir/" and the empty name have an empty last component and so stay as they are. The dot in
  // "old.v2/bp" belongs to the directory and does not stop the extension, while "Filter.LAD"
  // already has one, whatever its case.
  const Case cases[] = {
      {"filter", "lad", "filter.lad"},
      {"Filter.LAD", "lad", "Filter.LAD"},
      {"notes", "DOC", "notes.DOC"},
      {"../filters/bandpass", "lad", "../filters/bandpass.lad"},
      {"old.v2/bp", "lad", "old.v2/bp.lad"},
      {" low pass", "lad", "low.lad"},
      {"dir/", "lad", "dir/"},
      {"", "lad", ""},
      {"abcdefghijklmnopqrstuvw", "lad", "abcdefghijklmnopqrstuvw.lad"},
      {"abcdefghijklmnopqrstuvwxy", "lad", "abcdefghijklmnopqrstuvwxy.lad"},
      {"projects/filters/lowpass/butterworth/fifth-order-50-ohm", "lad",
       "projects/filters/lowpass/butterworth/fifth-order-50-ohm.lad"},
  };
  for (const Case& c : cases) {
    std::string name = c.given;
    AddDefaultExtension(name, c.extension);
    EXPECT_EQ(name, c.result) << '"' << c.given << '"';
  }
  // With ".lad" this name is two characters over the limit, so the cut takes "ad" and leaves ".l".
  std::string longest(FileNameLength - 2, 'x');
  AddDefaultExtension(longest, "lad");
  EXPECT_EQ(longest, std::string(FileNameLength - 2, 'x') + ".l");
}

TEST(CompanionFileName, ReplacesTheLastExtensionAndNeverGivesTheLadderItself) {
  // In "./.hidden" the last dot starts the component and the name is kept whole; "./.hidden.lad"
  // has a later dot, and only what follows that one is replaced.
  const struct {
    const char* ladder;
    const char* companion;
  } cases[] = {
      {"LOWPASS.LAD", "LOWPASS.GRF"},
      {"filters/lowpass.lad", "filters/lowpass.GRF"},
      {"LOWPASS", "LOWPASS.GRF"},
      {"my.dir/BAND.X.lad", "my.dir/BAND.X.GRF"},
      {"filter.v1.lad", "filter.v1.GRF"},
      {"my.dir/BAND", "my.dir/BAND.GRF"},
      {"./.hidden", "./.hidden.GRF"},
      {"./.hidden.lad", "./.hidden.GRF"},
      // Not cut to 27 characters, or the extension could be lost.
      {"ABCDEFGHIJKLMNOPQRSTUVWXY.G", "ABCDEFGHIJKLMNOPQRSTUVWXY.GRF"},
      {"FILTER.GRF", "FILTER.GRF.GRF"},
  };
  for (const auto& c : cases) EXPECT_EQ(CompanionFileName(c.ladder, "GRF"), c.companion) << c.ladder;
}

}  // namespace
}  // namespace lcnet
