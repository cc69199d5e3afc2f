#include "model/file_names.h"

#include <sys/stat.h>

#include <cerrno>

#include <filesystem>

#include "screens/file_test_fixture.h"
#include "model/named_pipe_test_support.h"
#include "model/ladder.h"
#include "platform/key_code.h"
#include "platform/terminal/scripted_console.h"

namespace lcnet {
namespace {

namespace fs = std::filesystem;

TEST(CleanFileName, DropsEndCarriageReturnsLeadingBlanksAndAllFromTheFirstBlank) {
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
  std::string longest(FileNameLength - 2, 'x');
  AddDefaultExtension(longest, "lad");
  EXPECT_EQ(longest, std::string(FileNameLength - 2, 'x') + ".l");
}

using FileServicesTest = FileTest;

TEST_F(FileServicesTest, FileExistsOnlyForAFileThatOpens) {
  MakeFile("empty.lad");
  MakeFile("full.lad", "2\r\n");
  fs::create_directory("folder.lad");
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists("missing.lad"));
  EXPECT_FALSE(FileExists("folder.lad"));
  EXPECT_TRUE(FileExists("empty.lad"));
  EXPECT_TRUE(FileExists(directory_ + "/full.lad"));
}

TEST_F(FileServicesTest, ANamedPipeOrADeviceIsNeitherAFileNorUsableAndIsNeverWaitedOn) {
  const NamedPipeForTest pipe("pipe.lad");
  ASSERT_TRUE(pipe.Made());
  fs::create_symlink("/dev/zero", "zero.lad");
  for (const std::string name : {"pipe.lad", "zero.lad", "/dev/null"}) {
    EXPECT_FALSE(FileExists(name)) << name;
    EXPECT_FALSE(IsUsableFileName(name)) << name;
    bool notPlain = false;
    EXPECT_EQ(OpenPlainFileForReading(name, notPlain), nullptr) << name;
    EXPECT_TRUE(notPlain) << name;
  }
  EXPECT_FALSE(pipe.WasOpened());
  MakeFile("plain.lad", "2\r\n");
  fs::create_symlink("plain.lad", "link.lad");
  bool notPlain = true;
  std::FILE* file = OpenPlainFileForReading("link.lad", notPlain);
  ASSERT_NE(file, nullptr);
  EXPECT_FALSE(notPlain);
  EXPECT_EQ(std::fgetc(file), '2');
  std::fclose(file);
}

TEST_F(FileServicesTest, UsableNameTestLeavesNothingBehindAndNeverTouchesAFile) {
  MakeFile("kept.lad", "stored bytes");
  fs::create_directory("folder.lad");
  EXPECT_TRUE(IsUsableFileName("new.lad"));
  EXPECT_TRUE(IsUsableFileName("kept.lad"));
  EXPECT_FALSE(IsUsableFileName(""));
  EXPECT_FALSE(IsUsableFileName("missing/new.lad"));
  EXPECT_FALSE(IsUsableFileName("folder.lad"));
  EXPECT_FALSE(IsUsableFileName("kept.lad/inside.lad"));
  EXPECT_EQ(FileText("kept.lad"), "stored bytes");
  EXPECT_TRUE(fs::is_directory("folder.lad"));
  EXPECT_EQ(EntryCount(), 2u);
}

TEST(CompanionFileName, ReplacesTheLastExtensionAndNeverGivesTheLadderItself) {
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

TEST_F(FileServicesTest, ReadPlainFileReadsOnlyPlainFilesAndNeverWaitsOnAPipe) {
  MakeFile("bytes.bin", std::string("a\0b\xff", 4));
  fs::create_directory("folder");
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  std::string bytes = "old";
  int error = 0;
  EXPECT_EQ(ReadPlainFile("bytes.bin", bytes, error), PlainFileRead::Read);
  EXPECT_EQ(bytes, std::string("a\0b\xff", 4));
  EXPECT_EQ(ReadPlainFile("missing", bytes, error), PlainFileRead::Missing);
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(ReadPlainFile("folder", bytes, error), PlainFileRead::Failed);
  EXPECT_EQ(error, EISDIR);
  error = 0;
  EXPECT_EQ(ReadPlainFile("pipe", bytes, error), PlainFileRead::Failed);
  EXPECT_EQ(error, EINVAL);
  error = 0;
  EXPECT_EQ(ReadPlainFile("/dev/zero", bytes, error), PlainFileRead::Failed);
  EXPECT_EQ(error, EINVAL);
  EXPECT_EQ(ReadPlainFile("bytes.bin/inside", bytes, error), PlainFileRead::Missing);
}

}  // namespace
}  // namespace lcnet
